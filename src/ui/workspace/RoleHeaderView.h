// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QHeaderView>
#include <functional>

namespace vorlix::ui {

/// A horizontal header drawn as the workspace draws its labels rows: each section filled with the colour
/// `fill` gives it (a role colour, silver, ...), its text bold at 2 pixels from the top-left corner.
class RoleHeaderView : public QHeaderView {
    Q_OBJECT

public:
    RoleHeaderView(std::function<QColor(int section)> fill, QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    std::function<QColor(int)> fill_;
};

}  // namespace vorlix::ui
