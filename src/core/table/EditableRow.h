// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

/// Bytes attached to one cell, such as the content of a database blob shown as "<BLOB>".
using CellBytes = std::shared_ptr<const std::string>;

/// One row of cells that can be changed in place: the texts of its cells back to back in one buffer, with the
/// end offset of each cell, and optional bytes attached to cells. Reads outside the row give "".
class EditableRow {
public:
    EditableRow() = default;
    explicit EditableRow(std::span<const std::string_view> cells, int limit = 1 << 30) { Assign(cells, limit); }

    int Size() const { return static_cast<int>(ends_.size()); }
    std::string_view Cell(int i) const;

    /// Replaces cell `i`; a cell past the end makes the row longer (the cells between become "").
    void Set(int i, std::string_view value);
    /// Replaces all cells by the first `limit` of `cells`.
    void Assign(std::span<const std::string_view> cells, int limit = 1 << 30);
    /// Replaces all cells by `count` cells read through `cell(i)` (one allocation for the text, one for the ends).
    template <class CellAt>
    void AssignFrom(int count, CellAt cell)
    {
        std::size_t total = 0;
        for (int i = 0; i < count; ++i) total += cell(i).size();
        text_.clear();
        text_.reserve(total);
        ends_.clear();
        ends_.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) Append(cell(i));
    }
    /// Appends one cell.
    void Append(std::string_view value);
    /// Drops the cells (and attached bytes) from `count` on.
    void Truncate(int count);
    /// Inserts an empty cell before `i`.
    void InsertCell(int i);
    /// Removes cell `i`; later cells move left.
    void EraseCell(int i);

    CellBytes Object(int i) const;
    void SetObject(int i, CellBytes bytes);
    bool HasObjects() const;

private:
    std::string text_;
    std::vector<std::uint32_t> ends_;
    std::vector<CellBytes> objects_;
};

}  // namespace vorlix
