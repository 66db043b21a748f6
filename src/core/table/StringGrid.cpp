// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/StringGrid.h"

#include <algorithm>
#include <cstddef>

namespace vorlix {

// The store starts as an empty RowStore, so store_ is never null and every accessor can
// dereference it.
StringGrid::StringGrid() : store_(std::make_shared<RowStore>()) {}

StringGrid::StringGrid(int colCount, int rowCount) : StringGrid()
{
    SetSize(colCount, rowCount);
}

// Copy-on-write: while another grid still holds the store, it is cloned before any write, so
// copies never see each other's changes. The const_cast is sound because every store was created
// non-const through make_shared<RowStore>.
RowStore& StringGrid::MutableStore()
{
    if (store_.use_count() != 1) store_ = std::make_shared<RowStore>(*store_);
    return const_cast<RowStore&>(*store_);
}

void StringGrid::SetSize(int colCount, int rowCount)
{
    colCount = std::max(colCount, 0);
    rowCount = std::max(rowCount, 0);
    // Rows are resized only when the count changes, so a same-size call does not detach a store
    // shared with a copy.
    if (rowCount != rowCount_) MutableStore().Resize(rowCount);
    rowCount_ = rowCount;
    if (colCount < colCount_) {
        for (int r = 0; r < rowCount_; ++r) {
            // Only rows holding cells past the new width, or holding attached bytes, are cut;
            // shorter rows stay untouched and keep being shared. Growing the width writes nothing.
            if (store_->CellCount(r) > colCount || store_->RowHasObjects(r)) MutableStore().TruncateRow(r, colCount);
        }
    }
    colCount_ = colCount;
}

void StringGrid::AssignRows(const RowStore& rows, int colCount)
{
    auto store = std::make_shared<RowStore>(rows);
    store_ = std::move(store);
    // colCount_ is first set to the widest row so that the SetSize below sees a shrink and cuts
    // rows. With a widest row of 8 cells and colCount 5, rows over 5 cells are truncated; with
    // colCount 10 nothing is cut and the width becomes 10. rowCount_ already matches the store, so
    // no rows are resized.
    rowCount_ = store_->size();
    colCount_ = 0;
    int widest = 0;
    for (int r = 0; r < rowCount_; ++r) widest = std::max(widest, store_->CellCount(r));
    colCount_ = widest;
    SetSize(colCount, rowCount_);
}

void StringGrid::Clear()
{
    // A fresh store replaces the shared one instead of clearing it, so copies of this grid keep
    // their cells.
    store_ = std::make_shared<RowStore>();
    colCount_ = rowCount_ = fixedRows_ = 0;
    selection_ = GridRect();
}

std::string_view StringGrid::Cell(int col, int row) const
{
    if (!IsCell(col, row)) return {};
    return store_->Cell(row, col);
}

void StringGrid::SetCell(int col, int row, std::string_view text)
{
    if (!IsCell(col, row)) return;
    // An unchanged text returns before MutableStore, so a shared store is not cloned for a no-op.
    // Cells past a row's stored cells read "", so writing "" there is also skipped.
    if (text == store_->Cell(row, col) && (text.empty() || col < store_->CellCount(row))) return;  // keep sharing
    MutableStore().SetCell(row, col, text);
}

std::vector<std::string_view> StringGrid::RowCells(int row) const
{
    std::vector<std::string_view> cells;
    if (row < 0 || row >= rowCount_) return cells;
    cells.reserve(static_cast<std::size_t>(colCount_));
    // Exactly colCount_ views are returned even when the row stores fewer cells; the missing ones
    // read "".
    for (int c = 0; c < colCount_; ++c) cells.push_back(store_->Cell(row, c));
    return cells;
}

std::vector<std::string_view> StringGrid::ColumnCells(int col, int firstRow) const
{
    std::vector<std::string_view> cells;
    if (col < 0 || col >= colCount_) return cells;
    // A negative firstRow counts as 0, and a firstRow at or past RowCount gives an empty list; the
    // reserve is guarded so it never gets a negative size.
    firstRow = std::max(firstRow, 0);
    if (firstRow < rowCount_) cells.reserve(static_cast<std::size_t>(rowCount_ - firstRow));
    for (int r = firstRow; r < rowCount_; ++r) cells.push_back(store_->Cell(r, col));
    return cells;
}

void StringGrid::SetRowCells(int row, std::span<const std::string_view> cells)
{
    if (row < 0 || row >= rowCount_) return;
    // colCount_ is passed so that the store cuts or pads the row to the grid's width.
    MutableStore().SetRow(row, cells, colCount_);
}

void StringGrid::SetRowCells(int row, std::span<const std::string> cells)
{
    // The views point into `cells` and live only for this call, which
    // SetRowCells(span<string_view>) must not outlast.
    std::vector<std::string_view> views(cells.begin(), cells.end());
    SetRowCells(row, std::span<const std::string_view>(views));
}

void StringGrid::InsertRow(int row)
{
    // row == RowCount is allowed and appends a row at the end.
    if (row < 0 || row > rowCount_) return;
    MutableStore().Insert(row);
    ++rowCount_;
}

void StringGrid::DeleteRow(int row)
{
    if (row < 0 || row >= rowCount_) return;
    MutableStore().Erase(row);
    --rowCount_;
}

void StringGrid::MoveRow(int from, int to)
{
    // Moving a row onto itself returns before MutableStore, so the store stays shared.
    if (from < 0 || from >= rowCount_ || to < 0 || to >= rowCount_ || from == to) return;
    MutableStore().Move(from, to);
}

void StringGrid::InsertColumn(int col)
{
    if (col < 0 || col > colCount_) return;
    for (int r = 0; r < rowCount_; ++r) {
        // Rows whose stored cells end before `col` and that hold no bytes have nothing to shift,
        // so they are left unwritten and shared.
        if (col < store_->CellCount(r) || store_->RowHasObjects(r)) MutableStore().InsertCell(r, col);
    }
    ++colCount_;
}

void StringGrid::DeleteColumn(int col)
{
    if (col < 0 || col >= colCount_) return;
    for (int r = 0; r < rowCount_; ++r) {
        // As in InsertColumn, short rows without bytes already read "" in every column from `col`
        // on and need no change.
        if (col < store_->CellCount(r) || store_->RowHasObjects(r)) MutableStore().EraseCell(r, col);
    }
    --colCount_;
}

CellBytes StringGrid::Object(int col, int row) const
{
    if (!IsCell(col, row)) return nullptr;
    return store_->Object(row, col);
}

void StringGrid::SetObject(int col, int row, CellBytes bytes)
{
    if (!IsCell(col, row)) return;
    // Detaching from a cell that has no bytes changes nothing, so it returns without cloning the
    // store.
    if (!bytes && !store_->Object(row, col)) return;
    MutableStore().SetObject(row, col, std::move(bytes));
}

bool StringGrid::HasObjects() const
{
    // The scan is linear in the row count; no flag caches the answer.
    for (int r = 0; r < rowCount_; ++r) {
        if (store_->RowHasObjects(r)) return true;
    }
    return false;
}

}  // namespace vorlix
