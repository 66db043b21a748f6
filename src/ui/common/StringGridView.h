// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QPoint>
#include <QTableView>
#include <optional>

#include "core/table/StringGrid.h"
#include "ui/common/StringGridModel.h"

namespace vorlix::ui {

/// A grid cell in grid coordinates (row 0 is the header row when the grid has a fixed row).
struct GridCell {
    int col = -1;
    int row = -1;
};

/// The spreadsheet grid of the program's windows: a table view over a StringGridModel with a header row,
/// editable cells, rectangular selections kept in the grid, resizable columns and a right-click that the window
/// answers (usually by saving the grid to CSV).
class StringGridView : public QTableView {
    Q_OBJECT

public:
    explicit StringGridView(QWidget* parent = nullptr);

    StringGridModel* GridModel() const { return model_; }
    const StringGrid& Grid() const { return model_->grid(); }
    /// The grid for changes; call GridChanged() afterwards so the view shows them.
    StringGrid& Grid() { return model_->grid(); }
    void SetGrid(StringGrid grid);
    void GridChanged();

    /// The window's number for this grid (the tests of the database window ask for it).
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    /// Where the mouse was last pressed, in viewport coordinates.
    QPoint LastMouseDown() const { return lastMouseDown_; }
    /// The grid cell under a viewport point, if any.
    std::optional<GridCell> CellAt(const QPoint& viewportPoint) const;
    /// Selects one cell and makes it current (grid coordinates).
    void SelectCell(int col, int gridRow);

    /// Fits every column to its widest text (header included) in the view's font, plus the grid line and two
    /// blanks; `minimum` and `maximum` bound the width when they are positive.
    void AutoSizeColumns(int minimum = 0, int maximum = 0);

signals:
    /// A double-click on a cell (grid coordinates).
    void CellDoubleClicked(int col, int gridRow);
    /// The user asked for the grid's pop-up (right mouse button or the menu key).
    void ContextPopupRequested(const QPoint& globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void StoreSelectionInGrid();

    StringGridModel* model_;
    int tag_ = 0;
    QPoint lastMouseDown_;
};

}  // namespace vorlix::ui
