// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/RowStore.h"

namespace vorlix {

/// A rectangle of grid cells, inclusive on all sides (left..right columns, top..bottom rows).
struct GridRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool operator==(const GridRect&) const = default;
    bool IsEmpty() const { return right < left || bottom < top; }
    bool Contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
};

/// The data side of a spreadsheet grid: ColCount x RowCount cells of 8-bit text (as the files hold it), fixed
/// header rows, a selection, and optional bytes attached to any cell. Every window command works on
/// one of these; the ui shows it through a model.
///
/// Copies are cheap: they share all cells until one side writes, and then only the rows written are copied.
/// Cells are stored row by row (a RowStore): rows filled from a loaded table share the table's packed text, and a
/// row written here keeps its cells in one buffer (no allocation per cell). Every accessor tolerates any index:
/// reads outside the grid give "" and writes outside it are ignored.
class StringGrid {
public:
    StringGrid();
    StringGrid(int colCount, int rowCount);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    /// Changes the size; cells inside the new size keep their text, cells outside it are dropped.
    void SetSize(int colCount, int rowCount);
    void SetColCount(int colCount) { SetSize(colCount, rowCount_); }
    void SetRowCount(int rowCount) { SetSize(colCount_, rowCount); }
    /// Empties every cell and attached object and sets the size to 0 x 0 (fixed row count and selection reset too).
    void Clear();

    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count) { fixedRows_ = count < 0 ? 0 : count; }

    bool IsCell(int col, int row) const { return col >= 0 && col < colCount_ && row >= 0 && row < rowCount_; }

    /// The cell's text; "" outside the grid. The view stays valid until this grid is next changed.
    std::string_view Cell(int col, int row) const;
    /// Replaces the cell's text; ignored outside the grid.
    void SetCell(int col, int row, std::string_view text);

    /// The cells of a row (ColCount entries; an empty list outside the grid).
    std::vector<std::string_view> RowCells(int row) const;
    /// The cells of a column from `firstRow` on (RowCount - firstRow entries).
    std::vector<std::string_view> ColumnCells(int col, int firstRow = 0) const;
    /// Replaces a whole row at once (the fast way to fill a grid); cells beyond ColCount are ignored and missing
    /// ones become "".
    void SetRowCells(int row, std::span<const std::string_view> cells);
    void SetRowCells(int row, std::span<const std::string> cells);

    /// Inserts an empty row before `row` (0..RowCount); moves rows and their attached bytes down.
    void InsertRow(int row);
    /// Removes a row; later rows and their attached bytes move up.
    void DeleteRow(int row);
    /// Inserts an empty column before `col` (0..ColCount).
    void InsertColumn(int col);
    /// Removes a column; later columns move left.
    void DeleteColumn(int col);
    /// Moves row `from` to position `to`, as a drag in the grid would.
    void MoveRow(int from, int to);

    /// Bytes attached to a cell, or null.
    CellBytes Object(int col, int row) const;
    /// Attaches bytes to a cell (null detaches); ignored outside the grid.
    void SetObject(int col, int row, CellBytes bytes);
    bool HasObjects() const;

    /// The rows behind the grid (rows may hold fewer cells than ColCount; the missing ones read "").
    const RowStore& Rows() const { return *store_; }
    /// Replaces every row at once by `rows` (shared, not copied) and sets the size; rows longer than `colCount`
    /// are cut. This is how a loaded table fills a grid of millions of cells without copying them.
    void AssignRows(const RowStore& rows, int colCount);

    GridRect Selection() const { return selection_; }
    void SetSelection(const GridRect& selection) { selection_ = selection; }

private:
    RowStore& MutableStore();

    int colCount_ = 0;
    int rowCount_ = 0;
    int fixedRows_ = 0;
    GridRect selection_;
    std::shared_ptr<const RowStore> store_;
};

}  // namespace vorlix
