// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/table/EditableRow.h"
#include "core/table/RowBlock.h"

namespace vorlix {

/// An ordered list of rows of text cells, ragged (each row has its own number of cells). Rows come either from
/// shared packed blocks (what a loader builds: no allocation per row or cell) or are editable rows of their own;
/// a packed row becomes editable the first time it is written. Copies share every block and every editable row
/// until one side writes, and then only that row is copied. Reads outside the rows or cells give "".
class RowStore {
public:
    int size() const { return static_cast<int>(refs_.size()); }
    bool empty() const { return refs_.empty(); }
    void clear();

    int CellCount(int row) const;
    std::string_view Cell(int row, int col) const;

    /// One row looked up once, for reading several of its cells quickly. Valid until the store changes.
    class RowView {
    public:
        int size() const { return own_ ? own_->Size() : packed_.count; }
        std::string_view operator[](int col) const { return own_ ? own_->Cell(col) : packed_.Cell(col); }
        /// The cells lie in shared text that may be read a little past their ends (TextBuffer::kReadAhead).
        bool IsPacked() const { return own_ == nullptr; }

    private:
        friend class RowStore;
        const EditableRow* own_ = nullptr;
        RowBlock::RowCells packed_;
    };
    /// Row `row`; an empty view outside the rows.
    RowView View(int row) const;

    /// Makes room for `count` rows in all.
    void Reserve(int count) { refs_.reserve(static_cast<std::size_t>(std::max(count, 0))); }
    /// Appends every row of a packed block.
    void AppendBlock(std::shared_ptr<const RowBlock> block);
    /// Makes the list `count` rows long: new rows are empty, rows past `count` are dropped.
    void Resize(int count);

    /// Replaces the cells of an existing row (the row becomes `cells`, cut to `limit` cells).
    void SetRow(int row, std::span<const std::string_view> cells, int limit = 1 << 30);
    /// Sets a cell of an existing row; a cell past the row's end lengthens the row.
    void SetCell(int row, int col, std::string_view text);
    /// Appends a cell to an existing row.
    void AppendCell(int row, std::string_view text);
    /// Drops the cells of a row from `count` on (and their attached bytes).
    void TruncateRow(int row, int count);
    /// Inserts an empty cell before `col` in a row that reaches that far.
    void InsertCell(int row, int col);
    /// Removes a cell of a row; its later cells move left.
    void EraseCell(int row, int col);

    /// Inserts an empty row before `row` (0..size()).
    void Insert(int row);
    void Erase(int row);
    /// Removes every row for which `remove(row index)` is true, in one pass; returns how many went.
    int EraseIf(const std::function<bool(int)>& remove);
    /// Moves row `from` to position `to`.
    void Move(int from, int to);
    /// Puts the rows in a new order: row i becomes the row that was at `order[i]`. `order` must hold every row
    /// number once; otherwise nothing changes and false is returned.
    bool Reorder(std::span<const int> order);
    /// Rebuilds every row so that its cell `j` is its old cell `sourceColumns[j]` (an empty cell where that is -1
    /// or past the row's end); a row ends after its last cell that existed before. Deletes, moves and inserts
    /// columns without copying any cell text: packed blocks get new cell tables side by side on worker threads.
    /// Cells' attached bytes are not carried over.
    void Remap(std::span<const int> sourceColumns);
    /// Inserts a cell before column `at` in every row: `texts[r]` in row r ("" past the list). Rows shorter than
    /// `at` are padded with empty cells first; an empty text adds nothing to a row that ends at or before `at`.
    void InsertColumn(int at, std::span<const std::string_view> texts);

    CellBytes Object(int row, int col) const;
    void SetObject(int row, int col, CellBytes bytes);
    bool RowHasObjects(int row) const;

private:
    struct Ref {
        std::uint32_t block;  // index into blocks_, or kOwn / kEmpty
        std::uint32_t index;  // row in the block, or index into own_
    };
    static constexpr std::uint32_t kOwn = 0xFFFFFFFFU;
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFEU;

    bool IsRow(int row) const { return row >= 0 && row < size(); }
    const EditableRow* OwnRow(const Ref& ref) const;
    EditableRow& MutableRow(int row);
    void Release(Ref& ref);

    std::vector<std::shared_ptr<const RowBlock>> blocks_;
    std::vector<std::shared_ptr<const EditableRow>> own_;
    std::vector<std::uint32_t> freeOwn_;  // unused entries of own_
    std::vector<Ref> refs_;
};

}  // namespace vorlix
