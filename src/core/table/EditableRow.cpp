// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/EditableRow.h"

#include <algorithm>
#include <cstddef>

namespace vorlix {

// Cell i runs from the end of cell i-1 (0 for the first cell) to ends_[i]. For example, the cells
// "ab", "", "c" give text "abc" and ends 2, 2, 3, so Cell(2) is the substring (2,1), "c".
std::string_view EditableRow::Cell(int i) const
{
    if (i < 0 || i >= Size()) return {};
    const std::uint32_t start = i == 0 ? 0 : ends_[static_cast<std::size_t>(i) - 1];
    return std::string_view(text_).substr(start, ends_[static_cast<std::size_t>(i)] - start);
}

void EditableRow::Set(int i, std::string_view value)
{
    if (i < 0) return;
    if (i >= Size()) {
        // Out-of-range reads already give "", so setting "" past the end stores nothing.
        if (value.empty()) return;  // absent and empty read the same
        // The padding ends all equal the current text size, so cells Size() to i-1 come out empty.
        // Append then adds cell i. For example, Size 2 and Set(4,"x") give two empty cells, then
        // "x".
        ends_.resize(static_cast<std::size_t>(i), static_cast<std::uint32_t>(text_.size()));
        Append(value);
        return;
    }
    const auto index = static_cast<std::size_t>(i);
    const std::uint32_t start = i == 0 ? 0 : ends_[index - 1];
    const std::uint32_t oldLength = ends_[index] - start;
    text_.replace(start, oldLength, value);
    // A shorter value gives a negative delta. The ends of this cell and every later cell shift by
    // that delta, so the offsets stay in step with the text.
    const auto delta = static_cast<std::int64_t>(value.size()) - static_cast<std::int64_t>(oldLength);
    for (std::size_t k = index; k < ends_.size(); ++k)
        ends_[k] = static_cast<std::uint32_t>(static_cast<std::int64_t>(ends_[k]) + delta);
}

void EditableRow::Append(std::string_view value)
{
    text_.append(value);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

void EditableRow::Assign(std::span<const std::string_view> cells, int limit)
{
    // A negative limit takes no cells.
    const std::size_t n = std::min(cells.size(), static_cast<std::size_t>(std::max(limit, 0)));
    std::size_t total = 0;
    // The text length is totalled first so text_ is allocated once.
    for (std::size_t i = 0; i < n; ++i) total += cells[i].size();
    text_.clear();
    text_.reserve(total);
    ends_.clear();
    ends_.reserve(n);
    for (std::size_t i = 0; i < n; ++i) Append(cells[i]);
}

void EditableRow::Truncate(int count)
{
    count = std::max(count, 0);
    if (count < Size()) {
        // The text is cut at the end of the last kept cell, and count 0 empties it. Attached bytes
        // are cut separately, because objects_ can be longer or shorter than the cells.
        const std::uint32_t end = count == 0 ? 0 : ends_[static_cast<std::size_t>(count) - 1];
        text_.resize(end);
        ends_.resize(static_cast<std::size_t>(count));
    }
    if (static_cast<int>(objects_.size()) > count) objects_.resize(static_cast<std::size_t>(count));
}

void EditableRow::InsertCell(int i)
{
    if (i < 0) return;
    if (i < Size()) {
        const std::uint32_t start = i == 0 ? 0 : ends_[static_cast<std::size_t>(i) - 1];
        // The new end equals the new cell's start, so the cell is empty and no later end moves. At
        // or past Size() no text cell is added, since absent cells already read as "".
        ends_.insert(ends_.begin() + i, start);
    }
    if (i < static_cast<int>(objects_.size())) objects_.insert(objects_.begin() + i, nullptr);
}

void EditableRow::EraseCell(int i)
{
    if (i < 0) return;
    if (i < Size()) {
        // Emptying the cell first shifts every later end down by its length. Removing its end
        // entry then leaves the earlier end as the start of what was cell i+1.
        Set(i, {});
        ends_.erase(ends_.begin() + i);
    }
    if (i < static_cast<int>(objects_.size())) objects_.erase(objects_.begin() + i);
}

CellBytes EditableRow::Object(int i) const
{
    return i >= 0 && i < static_cast<int>(objects_.size()) ? objects_[static_cast<std::size_t>(i)] : nullptr;
}

void EditableRow::SetObject(int i, CellBytes bytes)
{
    if (i < 0) return;
    if (i >= static_cast<int>(objects_.size())) {
        // A null past the end is not stored. Growing fills the new slots with nulls.
        if (!bytes) return;
        objects_.resize(static_cast<std::size_t>(i) + 1);
    }
    objects_[static_cast<std::size_t>(i)] = std::move(bytes);
}

bool EditableRow::HasObjects() const
{
    // objects_ may hold null slots, so each slot must be checked.
    return std::any_of(objects_.begin(), objects_.end(), [](const CellBytes& b) { return b != nullptr; });
}

}  // namespace vorlix
