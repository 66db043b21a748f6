// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QStyledItemDelegate>

namespace vorlix::ui {

class StringGridView;

/// Draws the cells of the Stats and Distinct Values grids: every second row grey, the "min", "max" and "mean"
/// rows of the Stats grid in their colours, the selection in the workspace's blue, and the text either right-
/// aligned 4 pixels from the right edge (Stats) or left-aligned (Distinct Values).
class SummaryGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    SummaryGridDelegate(const StringGridView& grid, bool statsColours, QObject* parent = nullptr);

    /// The background of grid row `gridRow` when it is not selected (invalid: the grid's own).
    QColor RowFill(int gridRow) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const StringGridView& grid_;
    bool statsColours_;
};

}  // namespace vorlix::ui
