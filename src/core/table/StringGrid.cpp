// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/StringGrid.h"

#include <algorithm>
#include <cstddef>

namespace vorlix {

// One row: the texts of its cells back to back in one buffer, with the end offset of each cell. A row may hold
// fewer cells than the grid has columns; the missing ones read as "".
class StringGrid::Row {
public:
    int Size() const { return static_cast<int>(ends_.size()); }

    std::string_view Cell(int i) const
    {
        if (i < 0 || i >= Size()) return {};
        const std::uint32_t start = i == 0 ? 0 : ends_[static_cast<std::size_t>(i) - 1];
        return std::string_view(text_).substr(start, ends_[static_cast<std::size_t>(i)] - start);
    }

    void Set(int i, std::string_view value)
    {
        if (i >= Size()) {
            if (value.empty()) return;  // absent and empty read the same
            ends_.resize(static_cast<std::size_t>(i), static_cast<std::uint32_t>(text_.size()));
            text_.append(value);
            ends_.push_back(static_cast<std::uint32_t>(text_.size()));
            return;
        }
        const auto index = static_cast<std::size_t>(i);
        const std::uint32_t start = i == 0 ? 0 : ends_[index - 1];
        const std::uint32_t oldLength = ends_[index] - start;
        text_.replace(start, oldLength, value);
        const auto delta = static_cast<std::int64_t>(value.size()) - static_cast<std::int64_t>(oldLength);
        for (std::size_t k = index; k < ends_.size(); ++k)
            ends_[k] = static_cast<std::uint32_t>(static_cast<std::int64_t>(ends_[k]) + delta);
    }

    void Assign(std::span<const std::string_view> cells, int limit)
    {
        const std::size_t n = std::min(cells.size(), static_cast<std::size_t>(std::max(limit, 0)));
        std::size_t total = 0;
        for (std::size_t i = 0; i < n; ++i) total += cells[i].size();
        text_.clear();
        text_.reserve(total);
        ends_.clear();
        ends_.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            text_.append(cells[i]);
            ends_.push_back(static_cast<std::uint32_t>(text_.size()));
        }
    }

    void Truncate(int count)
    {
        if (count < Size()) {
            const std::uint32_t end = count == 0 ? 0 : ends_[static_cast<std::size_t>(count) - 1];
            text_.resize(end);
            ends_.resize(static_cast<std::size_t>(count));
        }
        if (static_cast<int>(objects_.size()) > count) objects_.resize(static_cast<std::size_t>(count));
    }

    void InsertCell(int i)
    {
        if (i < Size()) {
            const std::uint32_t start = i == 0 ? 0 : ends_[static_cast<std::size_t>(i) - 1];
            ends_.insert(ends_.begin() + i, start);
        }
        if (i < static_cast<int>(objects_.size())) objects_.insert(objects_.begin() + i, nullptr);
    }

    void EraseCell(int i)
    {
        if (i < Size()) {
            Set(i, {});
            ends_.erase(ends_.begin() + i);
        }
        if (i < static_cast<int>(objects_.size())) objects_.erase(objects_.begin() + i);
    }

    CellBytes Object(int i) const
    {
        return i >= 0 && i < static_cast<int>(objects_.size()) ? objects_[static_cast<std::size_t>(i)] : nullptr;
    }

    void SetObject(int i, CellBytes bytes)
    {
        if (i >= static_cast<int>(objects_.size())) {
            if (!bytes) return;
            objects_.resize(static_cast<std::size_t>(i) + 1);
        }
        objects_[static_cast<std::size_t>(i)] = std::move(bytes);
    }

    bool HasObjects() const
    {
        return std::any_of(objects_.begin(), objects_.end(), [](const CellBytes& b) { return b != nullptr; });
    }

private:
    std::string text_;
    std::vector<std::uint32_t> ends_;
    std::vector<CellBytes> objects_;
};

struct StringGrid::Store {
    std::vector<RowPtr> rows;  // one entry per grid row; null for a row without cells
};

StringGrid::StringGrid() : store_(std::make_shared<Store>()) {}

StringGrid::StringGrid(int colCount, int rowCount) : StringGrid()
{
    SetSize(colCount, rowCount);
}

StringGrid::Store& StringGrid::MutableStore()
{
    if (store_.use_count() != 1) store_ = std::make_shared<Store>(*store_);
    return const_cast<Store&>(*store_);
}

StringGrid::Row& StringGrid::MutableRow(int row)
{
    RowPtr& slot = MutableStore().rows[static_cast<std::size_t>(row)];
    if (!slot) {
        slot = std::make_shared<Row>();
    } else if (slot.use_count() != 1) {
        slot = std::make_shared<Row>(*slot);
    }
    return const_cast<Row&>(*slot);
}

void StringGrid::SetSize(int colCount, int rowCount)
{
    colCount = std::max(colCount, 0);
    rowCount = std::max(rowCount, 0);
    if (rowCount != rowCount_) MutableStore().rows.resize(static_cast<std::size_t>(rowCount));
    rowCount_ = rowCount;
    if (colCount < colCount_) {
        for (int r = 0; r < rowCount_; ++r) {
            const RowPtr& row = store_->rows[static_cast<std::size_t>(r)];
            if (row && (row->Size() > colCount || row->HasObjects())) MutableRow(r).Truncate(colCount);
        }
    }
    colCount_ = colCount;
}

void StringGrid::Clear()
{
    store_ = std::make_shared<Store>();
    colCount_ = rowCount_ = fixedRows_ = fixedCols_ = 0;
    selection_ = GridRect();
}

std::string_view StringGrid::Cell(int col, int row) const
{
    if (!IsCell(col, row)) return {};
    const RowPtr& r = store_->rows[static_cast<std::size_t>(row)];
    return r ? r->Cell(col) : std::string_view();
}

void StringGrid::SetCell(int col, int row, std::string_view text)
{
    if (!IsCell(col, row)) return;
    if (text.empty() && Cell(col, row).empty()) return;  // nothing changes; keep sharing
    MutableRow(row).Set(col, text);
}

std::vector<std::string_view> StringGrid::RowCells(int row) const
{
    std::vector<std::string_view> cells;
    if (row < 0 || row >= rowCount_) return cells;
    cells.reserve(static_cast<std::size_t>(colCount_));
    for (int c = 0; c < colCount_; ++c) cells.push_back(Cell(c, row));
    return cells;
}

std::vector<std::string_view> StringGrid::ColumnCells(int col, int firstRow) const
{
    std::vector<std::string_view> cells;
    if (col < 0 || col >= colCount_) return cells;
    firstRow = std::max(firstRow, 0);
    if (firstRow < rowCount_) cells.reserve(static_cast<std::size_t>(rowCount_ - firstRow));
    for (int r = firstRow; r < rowCount_; ++r) cells.push_back(Cell(col, r));
    return cells;
}

void StringGrid::SetRowCells(int row, std::span<const std::string_view> cells)
{
    if (row < 0 || row >= rowCount_) return;
    MutableRow(row).Assign(cells, colCount_);
}

void StringGrid::SetRowCells(int row, std::span<const std::string> cells)
{
    std::vector<std::string_view> views(cells.begin(), cells.end());
    SetRowCells(row, std::span<const std::string_view>(views));
}

void StringGrid::InsertRow(int row)
{
    if (row < 0 || row > rowCount_) return;
    auto& rows = MutableStore().rows;
    rows.insert(rows.begin() + row, nullptr);
    ++rowCount_;
}

void StringGrid::DeleteRow(int row)
{
    if (row < 0 || row >= rowCount_) return;
    auto& rows = MutableStore().rows;
    rows.erase(rows.begin() + row);
    --rowCount_;
}

void StringGrid::MoveRow(int from, int to)
{
    if (from < 0 || from >= rowCount_ || to < 0 || to >= rowCount_ || from == to) return;
    auto& rows = MutableStore().rows;
    if (from < to) {
        std::rotate(rows.begin() + from, rows.begin() + from + 1, rows.begin() + to + 1);
    } else {
        std::rotate(rows.begin() + to, rows.begin() + from, rows.begin() + from + 1);
    }
}

void StringGrid::InsertColumn(int col)
{
    if (col < 0 || col > colCount_) return;
    for (int r = 0; r < rowCount_; ++r) {
        const RowPtr& row = store_->rows[static_cast<std::size_t>(r)];
        if (row && (col < row->Size() || row->HasObjects())) MutableRow(r).InsertCell(col);
    }
    ++colCount_;
}

void StringGrid::DeleteColumn(int col)
{
    if (col < 0 || col >= colCount_) return;
    for (int r = 0; r < rowCount_; ++r) {
        const RowPtr& row = store_->rows[static_cast<std::size_t>(r)];
        if (row && (col < row->Size() || row->HasObjects())) MutableRow(r).EraseCell(col);
    }
    --colCount_;
}

CellBytes StringGrid::Object(int col, int row) const
{
    if (!IsCell(col, row)) return nullptr;
    const RowPtr& r = store_->rows[static_cast<std::size_t>(row)];
    return r ? r->Object(col) : nullptr;
}

void StringGrid::SetObject(int col, int row, CellBytes bytes)
{
    if (!IsCell(col, row)) return;
    if (!bytes && !Object(col, row)) return;
    MutableRow(row).SetObject(col, std::move(bytes));
}

bool StringGrid::HasObjects() const
{
    for (int r = 0; r < rowCount_; ++r) {
        const RowPtr& row = store_->rows[static_cast<std::size_t>(r)];
        if (row && row->HasObjects()) return true;
    }
    return false;
}

}  // namespace vorlix
