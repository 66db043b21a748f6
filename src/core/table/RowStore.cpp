// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/RowStore.h"

#include <algorithm>
#include <stdexcept>

namespace vorlix {

void RowStore::clear()
{
    blocks_.clear();
    own_.clear();
    freeOwn_.clear();
    refs_.clear();
}

const EditableRow* RowStore::OwnRow(const Ref& ref) const
{
    return ref.block == kOwn ? own_[ref.index].get() : nullptr;
}

int RowStore::CellCount(int row) const
{
    if (!IsRow(row)) return 0;
    const Ref& ref = refs_[static_cast<std::size_t>(row)];
    if (ref.block == kEmpty) return 0;
    if (ref.block == kOwn) return own_[ref.index]->Size();
    return blocks_[ref.block]->CellCount(static_cast<int>(ref.index));
}

std::string_view RowStore::Cell(int row, int col) const
{
    if (!IsRow(row) || col < 0) return {};
    const Ref& ref = refs_[static_cast<std::size_t>(row)];
    if (ref.block == kEmpty) return {};
    if (ref.block == kOwn) return own_[ref.index]->Cell(col);
    return blocks_[ref.block]->Cell(static_cast<int>(ref.index), col);
}

RowStore::RowView RowStore::View(int row) const
{
    RowView view;
    if (!IsRow(row)) return view;
    const Ref& ref = refs_[static_cast<std::size_t>(row)];
    if (ref.block == kOwn) {
        view.own_ = own_[ref.index].get();
    } else if (ref.block != kEmpty) {
        view.packed_ = blocks_[ref.block]->Row(static_cast<int>(ref.index));
    }
    return view;
}

void RowStore::AppendBlock(std::shared_ptr<const RowBlock> block)
{
    if (!block || block->RowCount() == 0) return;
    if (blocks_.size() >= kEmpty) throw std::length_error("too many row blocks");
    const auto id = static_cast<std::uint32_t>(blocks_.size());
    const int rows = block->RowCount();
    const std::size_t needed = refs_.size() + static_cast<std::size_t>(rows);
    if (needed > refs_.capacity()) refs_.reserve(std::max(needed, refs_.capacity() * 2));
    for (int r = 0; r < rows; ++r) refs_.push_back({id, static_cast<std::uint32_t>(r)});
    blocks_.push_back(std::move(block));
}

void RowStore::Resize(int count)
{
    count = std::max(count, 0);
    for (int r = count; r < size(); ++r) Release(refs_[static_cast<std::size_t>(r)]);
    refs_.resize(static_cast<std::size_t>(count), Ref{kEmpty, 0});
}

void RowStore::Release(Ref& ref)
{
    if (ref.block == kOwn) {
        own_[ref.index].reset();
        freeOwn_.push_back(ref.index);
    }
    ref = {kEmpty, 0};
}

EditableRow& RowStore::MutableRow(int row)
{
    Ref& ref = refs_[static_cast<std::size_t>(row)];
    if (ref.block == kOwn) {
        std::shared_ptr<const EditableRow>& slot = own_[ref.index];
        if (slot.use_count() != 1) slot = std::make_shared<EditableRow>(*slot);
        return const_cast<EditableRow&>(*slot);
    }
    auto fresh = std::make_shared<EditableRow>();
    if (ref.block != kEmpty) {
        const RowBlock::RowCells cells = blocks_[ref.block]->Row(static_cast<int>(ref.index));
        fresh->AssignFrom(cells.count, [&](int c) { return cells.Cell(c); });
    }
    EditableRow& result = *fresh;
    if (!freeOwn_.empty()) {
        ref.index = freeOwn_.back();
        freeOwn_.pop_back();
        own_[ref.index] = std::move(fresh);
    } else {
        ref.index = static_cast<std::uint32_t>(own_.size());
        own_.push_back(std::move(fresh));
    }
    ref.block = kOwn;
    return result;
}

void RowStore::SetRow(int row, std::span<const std::string_view> cells, int limit)
{
    if (!IsRow(row)) return;
    Ref& ref = refs_[static_cast<std::size_t>(row)];
    if (ref.block != kOwn) ref = {kEmpty, 0};  // no need to copy the packed cells first
    MutableRow(row).Assign(cells, limit);
}

void RowStore::SetCell(int row, int col, std::string_view text)
{
    if (!IsRow(row) || col < 0) return;
    if (Cell(row, col) == text && (col < CellCount(row) || text.empty())) return;  // nothing changes; keep sharing
    MutableRow(row).Set(col, text);
}

void RowStore::AppendCell(int row, std::string_view text)
{
    if (!IsRow(row)) return;
    MutableRow(row).Append(text);
}

void RowStore::TruncateRow(int row, int count)
{
    if (!IsRow(row)) return;
    if (CellCount(row) <= count && !RowHasObjects(row)) return;
    MutableRow(row).Truncate(count);
}

void RowStore::InsertCell(int row, int col)
{
    if (!IsRow(row) || col < 0) return;
    if (col >= CellCount(row) && !RowHasObjects(row)) return;
    MutableRow(row).InsertCell(col);
}

void RowStore::EraseCell(int row, int col)
{
    if (!IsRow(row) || col < 0) return;
    if (col >= CellCount(row) && !RowHasObjects(row)) return;
    MutableRow(row).EraseCell(col);
}

void RowStore::Insert(int row)
{
    if (row < 0 || row > size()) return;
    refs_.insert(refs_.begin() + row, Ref{kEmpty, 0});
}

void RowStore::Erase(int row)
{
    if (!IsRow(row)) return;
    Release(refs_[static_cast<std::size_t>(row)]);
    refs_.erase(refs_.begin() + row);
}

int RowStore::EraseIf(const std::function<bool(int)>& remove)
{
    std::size_t kept = 0;
    for (std::size_t r = 0; r < refs_.size(); ++r) {
        if (remove(static_cast<int>(r))) {
            Release(refs_[r]);
        } else {
            refs_[kept++] = refs_[r];
        }
    }
    const int removed = static_cast<int>(refs_.size() - kept);
    refs_.resize(kept);
    return removed;
}

void RowStore::Move(int from, int to)
{
    if (!IsRow(from) || !IsRow(to) || from == to) return;
    if (from < to) {
        std::rotate(refs_.begin() + from, refs_.begin() + from + 1, refs_.begin() + to + 1);
    } else {
        std::rotate(refs_.begin() + to, refs_.begin() + from, refs_.begin() + from + 1);
    }
}

CellBytes RowStore::Object(int row, int col) const
{
    if (!IsRow(row)) return nullptr;
    const EditableRow* own = OwnRow(refs_[static_cast<std::size_t>(row)]);
    return own ? own->Object(col) : nullptr;
}

void RowStore::SetObject(int row, int col, CellBytes bytes)
{
    if (!IsRow(row) || col < 0) return;
    if (!bytes && !Object(row, col)) return;
    MutableRow(row).SetObject(col, std::move(bytes));
}

bool RowStore::RowHasObjects(int row) const
{
    if (!IsRow(row)) return false;
    const EditableRow* own = OwnRow(refs_[static_cast<std::size_t>(row)]);
    return own && own->HasObjects();
}

}  // namespace vorlix
