// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QTableView>
#include <optional>
#include <vector>

#include "core/table/StringGrid.h"

namespace vorlix::ui {

class ColumnRoles;
class DataGridDelegate;
class FileGridModel;

/// The workspace's data grid: a view of the document (FileGridModel) with uniform row heights, the labels as a
/// header in their role colours, and the grid's mouse and keyboard rules: Ctrl + wheel changes the font size,
/// Ctrl + Numpad 0 or Ctrl + Insert resets it, a double click on a header sizes that column, a hand cursor over
/// the link column.
class DataGridView : public QTableView {
    Q_OBJECT

public:
    DataGridView(FileGridModel& model, DataGridDelegate& delegate, const ColumnRoles& roles, QWidget* parent = nullptr);

    FileGridModel& GridModel() const { return model_; }
    DataGridDelegate& Delegate() const { return delegate_; }

    /// The selected rectangle in grid coordinates (empty without a selection).
    GridRect SelectionRect() const;
    /// Selects a rectangle of grid cells and makes its top-left cell current.
    void SelectRect(const GridRect& rect);

    /// Fits every column to its widest text (the longest texts by byte count are measured, not every cell),
    /// raised to `minimum` pixels, plus the grid line and the width of two blanks.
    void AutoSizeColumns(int minimum = 10);
    /// The same for one column.
    void SizeColumn(int col, int minimum = 10);
    /// The grid's font size in points (6 to 49); columns are sized and rows set to the height of "X" + 12.
    void SetFontSize(int points);
    int FontSize() const;
    /// Font size 10, rows 24 pixels high, every column sized (a double click off the role columns).
    void ResetLook();

signals:
    /// A double click on a cell (grid coordinates).
    void CellDoubleClicked(int col, int gridRow);
    /// The pop-up was asked for over a cell (grid coordinates; -1 off the cells).
    void ContextPopupRequested(const QPoint& globalPosition, int col, int gridRow);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// The width that fits the column's label and the widest of the texts in `longestRows`.
    int MeasureColumn(int col, const std::vector<int>& longestRows, int minimum) const;

    FileGridModel& model_;
    DataGridDelegate& delegate_;
    const ColumnRoles& roles_;
};

}  // namespace vorlix::ui
