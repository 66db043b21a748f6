// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/RowStore.h"

#include <algorithm>
#include <stdexcept>

#include "core/table/RowParser.h"
#include "core/table/Workers.h"

namespace vorlix {

// Every container is emptied together: the refs index into `blocks_` and `own_`, and `freeOwn_`
// lists slots of `own_`, so clearing only some of them would leave indexes pointing at missing
// entries.
void RowStore::clear()
{
    blocks_.clear();
    own_.clear();
    freeOwn_.clear();
    refs_.clear();
}

// Only refs tagged kOwn have an editable row. Packed and empty rows give nullptr, which `Object`
// and `RowHasObjects` take to mean that no bytes are attached.
const EditableRow* RowStore::OwnRow(const Ref& ref) const
{
    return ref.block == kOwn ? own_[ref.index].get() : nullptr;
}

// The ref's tag picks the source. An empty row holds no cells, an own row asks its EditableRow,
// and any other tag is a block id, with `ref.index` the row inside that block.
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

// A null or row-less block is skipped, so it takes no block id. Ids must stay below kEmpty because
// kEmpty and kOwn are the two largest uint32 values and serve as tags. Growth at least doubles
// capacity: with 1000 refs in a capacity of 1000, a 10-row block reserves 2000, so a long series
// of small blocks does not reallocate on every call.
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

// Dropped rows are released first, so their `own_` slots go back to the free list before their
// refs vanish. New rows are tagged kEmpty.
void RowStore::Resize(int count)
{
    count = std::max(count, 0);
    for (int r = count; r < size(); ++r) Release(refs_[static_cast<std::size_t>(r)]);
    refs_.resize(static_cast<std::size_t>(count), Ref{kEmpty, 0});
}

// An own row's slot is cleared and its index queued for reuse by MutableRow. A packed ref just
// forgets its block row, and the block itself stays in `blocks_`.
void RowStore::Release(Ref& ref)
{
    if (ref.block == kOwn) {
        own_[ref.index].reset();
        freeOwn_.push_back(ref.index);
    }
    ref = {kEmpty, 0};
}

// Copy-on-write entry point for every edit. It expects `row` to be in range and checks nothing, so
// callers test IsRow first.
EditableRow& RowStore::MutableRow(int row)
{
    Ref& ref = refs_[static_cast<std::size_t>(row)];
    if (ref.block == kOwn) {
        std::shared_ptr<const EditableRow>& slot = own_[ref.index];
        // A use count above 1 means another store copy shares this row. Writing to a private copy
        // leaves the other side unchanged. The object behind the slot was made by
        // make_shared<EditableRow>, not as const, which is what the const_cast relies on.
        if (slot.use_count() != 1) slot = std::make_shared<EditableRow>(*slot);
        return const_cast<EditableRow&>(*slot);
    }
    // A packed row is copied cell by cell into a new editable row. An empty row becomes an
    // editable row with no cells.
    auto fresh = std::make_shared<EditableRow>();
    if (ref.block != kEmpty) {
        const RowBlock::RowCells cells = blocks_[ref.block]->Row(static_cast<int>(ref.index));
        fresh->AssignFrom(cells.count, [&](int c) { return cells.Cell(c); });
    }
    // The reference is taken before `fresh` is moved. Moving the shared_ptr does not move the row
    // object, so `result` stays valid.
    EditableRow& result = *fresh;
    // A freed slot is reused before `own_` grows, which keeps `own_` from growing without bound
    // under repeated erase-and-edit.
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
    // Example: in a 3-cell row, SetCell(row, 5, "") returns at once. Reading past the end already
    // gives "", and writing would only pad the row and unshare it.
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
    // A row with attached bytes still goes to EditableRow::Truncate, which also drops those bytes.
    // A short row without any has nothing to drop and stays shared.
    if (CellCount(row) <= count && !RowHasObjects(row)) return;
    MutableRow(row).Truncate(count);
}

void RowStore::InsertCell(int row, int col)
{
    if (!IsRow(row) || col < 0) return;
    // Past the row's end there are no cells to shift, so a row without attached bytes is left
    // shared.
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
    // row == size() is allowed and appends an empty row.
    if (row < 0 || row > size()) return;
    refs_.insert(refs_.begin() + row, Ref{kEmpty, 0});
}

void RowStore::Erase(int row)
{
    if (!IsRow(row)) return;
    Release(refs_[static_cast<std::size_t>(row)]);
    refs_.erase(refs_.begin() + row);
}

// A stable in-place compaction. `remove` sees each old index once, in increasing order, before any
// row moves past it, and removed own rows free their slots.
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

// A one-step rotation. From 1 to 3 turns [a,b,c,d] into [a,c,d,b], and from 3 to 1 turns it into
// [a,d,b,c].
void RowStore::Move(int from, int to)
{
    if (!IsRow(from) || !IsRow(to) || from == to) return;
    if (from < to) {
        std::rotate(refs_.begin() + from, refs_.begin() + from + 1, refs_.begin() + to + 1);
    } else {
        std::rotate(refs_.begin() + to, refs_.begin() + from, refs_.begin() + from + 1);
    }
}

// All checks run before `refs_` is touched. Matching sizes plus no repeat in `seen` prove every
// row appears exactly once. Example: order {2,0,1} makes old row 2 the new row 0.
bool RowStore::Reorder(std::span<const int> order)
{
    if (order.size() != refs_.size()) return false;
    std::vector<bool> seen(refs_.size(), false);
    std::vector<Ref> reordered;
    reordered.reserve(refs_.size());
    for (const int from : order) {
        if (!IsRow(from) || seen[static_cast<std::size_t>(from)]) return false;
        seen[static_cast<std::size_t>(from)] = true;
        reordered.push_back(refs_[static_cast<std::size_t>(from)]);
    }
    refs_ = std::move(reordered);
    return true;
}

void RowStore::Remap(std::span<const int> sourceColumns)
{
    std::vector<std::shared_ptr<const RowBlock>> remapped(blocks_.size());
    const unsigned workers = std::min<unsigned>(RowParser::WorkerCount(), static_cast<unsigned>(blocks_.size()));
    // Worker w handles blocks w, w+workers, and so on. Each block writes only its own entry of
    // `remapped`, so the workers share no written state. The minimum of 1 covers a store with no
    // blocks.
    RunOnWorkers(std::max(workers, 1U), [&](unsigned worker) {
        for (std::size_t b = worker; b < blocks_.size(); b += std::max(workers, 1U))
            remapped[b] = blocks_[b]->Remapped(sourceColumns);
    });
    blocks_ = std::move(remapped);
    // Every own row is rebuilt, even one shared with another copy. The shared copy keeps its old
    // object, and attached bytes are dropped because only texts are carried over.
    for (std::shared_ptr<const EditableRow>& own : own_) {
        if (!own) continue;
        const EditableRow& old = *own;
        int cells = 0;
        // The new length is one past the highest j whose source exists in the old row. Example:
        // sourceColumns {2,-1,0} on a 2-cell row [a,b] gives j=2 (source 0), so the row becomes
        // ["", "", a].
        for (int j = static_cast<int>(sourceColumns.size()) - 1; j >= 0; --j) {
            const int source = sourceColumns[static_cast<std::size_t>(j)];
            if (source >= 0 && source < old.Size()) {
                cells = j + 1;
                break;
            }
        }
        auto fresh = std::make_shared<EditableRow>();
        fresh->AssignFrom(cells, [&](int j) { return old.Cell(sourceColumns[static_cast<std::size_t>(j)]); });
        own = std::move(fresh);
    }
}

void RowStore::InsertColumn(int at, std::span<const std::string_view> texts)
{
    const auto textOf = [&](std::size_t r) { return r < texts.size() ? texts[r] : std::string_view(); };
    // Each block gets the texts of the rows that point into it, in the block's own row order.
    std::vector<std::vector<std::string_view>> blockTexts(blocks_.size());
    // Each block gets one text per row it holds. Rows of a block that no ref points to any more
    // keep "".
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        blockTexts[b].resize(static_cast<std::size_t>(blocks_[b]->RowCount()));
    for (std::size_t r = 0; r < refs_.size(); ++r) {
        const Ref& ref = refs_[r];
        // This test excludes kOwn and kEmpty, since both tags are larger than any real block id.
        if (ref.block < blocks_.size()) blockTexts[ref.block][ref.index] = textOf(r);
    }
    std::vector<std::shared_ptr<const RowBlock>> widened(blocks_.size());
    const unsigned workers =
        std::max(1U, std::min<unsigned>(RowParser::WorkerCount(), static_cast<unsigned>(blocks_.size())));
    RunOnWorkers(workers, [&](unsigned worker) {
        for (std::size_t b = worker; b < blocks_.size(); b += workers)
            widened[b] = blocks_[b]->WithColumnInserted(at, blockTexts[b]);
    });
    blocks_ = std::move(widened);
    // Own and empty rows are handled after the blocks, one at a time, through MutableRow, so a
    // shared own row is copied before it changes.
    for (std::size_t r = 0; r < refs_.size(); ++r) {
        const Ref& ref = refs_[r];
        if (ref.block == kOwn) {
            const std::string_view text = textOf(r);
            // This keeps the rule that an empty text adds nothing to a row shorter than `at`.
            if (own_[ref.index]->Size() < at && text.empty()) continue;
            EditableRow& row = MutableRow(static_cast<int>(r));
            row.InsertCell(at);  // nothing when the row is shorter; Set then pads it
            row.Set(at, text);
        } else if (ref.block == kEmpty && !textOf(r).empty()) {
            MutableRow(static_cast<int>(r)).Set(at, textOf(r));
        }
    }
}

// Attached bytes live only on own rows, so packed and empty rows always give nullptr.
CellBytes RowStore::Object(int row, int col) const
{
    if (!IsRow(row)) return nullptr;
    const EditableRow* own = OwnRow(refs_[static_cast<std::size_t>(row)]);
    return own ? own->Object(col) : nullptr;
}

void RowStore::SetObject(int row, int col, CellBytes bytes)
{
    if (!IsRow(row) || col < 0) return;
    // Clearing bytes that are absent is skipped. Otherwise a packed row would be turned into an
    // own copy with no change.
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
