// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/RowBlock.h"

#include <algorithm>
#include <stdexcept>

namespace vorlix {
namespace {
// These are the low 48 bits of PackedRow::origin, which hold the byte offset in the chunk.
constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << 48) - 1;
// A narrow cell keeps its start and its length in 16 bits each, so narrow rows span at most 0xFFFF
// bytes.
constexpr std::uint64_t kNarrowLimit = 0xFFFF;
// Wide cells use 32 bits for start and length. The same bound caps the narrow cell array, because
// firstCell is 32 bits.
constexpr std::uint64_t kWideLimit = 0xFFFFFFFFULL;
}  // namespace

const char* RowBlock::Origin(const PackedRow& row) const
{
    // For example, origin (2 << 48) | 100 gives bases_[2] + 100.
    return bases_[static_cast<std::size_t>(row.origin >> 48)] + (row.origin & kOffsetMask);
}

std::string_view RowBlock::Cell(int row, int col) const
{
    const PackedRow& r = rows_[static_cast<std::size_t>(row)];
    // The row index is not checked. A column outside the row's cells yields an empty view.
    if (col < 0 || static_cast<std::uint32_t>(col) >= (r.count & kCountMask)) return {};
    const char* origin = Origin(r);
    const std::size_t index = std::size_t{r.firstCell} + static_cast<std::size_t>(col);
    if ((r.count & kWideFlag) == 0) {
        const std::uint32_t cell = narrow_[index];
        // For example, the cell 0x00050003 is start 5 and length 3 from the row's origin.
        return {origin + (cell >> 16), cell & 0xFFFFU};
    }
    const std::uint64_t cell = wide_[index];
    return {origin + (cell >> 32), static_cast<std::size_t>(cell & 0xFFFFFFFFULL)};
}

RowBlock::RowCells RowBlock::Row(int row) const
{
    const PackedRow& r = rows_[static_cast<std::size_t>(row)];
    RowCells cells;
    cells.origin = Origin(r);
    cells.count = static_cast<int>(r.count & kCountMask);
    if ((r.count & kWideFlag) == 0) {
        cells.narrow = narrow_.data() + r.firstCell;
    } else {
        cells.wide = wide_.data() + r.firstCell;
    }
    return cells;
}

// The chunks and their base pointers are shared by copying the chunk handles, so each row keeps
// its origin unchanged.
std::shared_ptr<const RowBlock> RowBlock::Remapped(std::span<const int> sourceColumns) const
{
    auto out = std::make_shared<RowBlock>();
    out->chunks_ = chunks_;
    out->bases_ = bases_;
    out->rows_.reserve(rows_.size());
    out->narrow_.reserve(narrow_.size());
    const int mapped = static_cast<int>(sourceColumns.size());
    for (const PackedRow& row : rows_) {
        const int count = static_cast<int>(row.count & kCountMask);
        const bool wide = (row.count & kWideFlag) != 0;
        int cells = 0;
        // This finds the last mapped column that exists in this row. For example, sourceColumns
        // {2, -1, 7} on a row of 4 cells gives cells = 1.
        for (int j = mapped - 1; j >= 0; --j) {
            if (sourceColumns[static_cast<std::size_t>(j)] >= 0 && sourceColumns[static_cast<std::size_t>(j)] < count) {
                cells = j + 1;
                break;
            }
        }
        std::vector<std::uint32_t>& narrowOut = out->narrow_;
        std::vector<std::uint64_t>& wideOut = out->wide_;
        // firstCell is taken before this row's cells are appended, and the wide flag is carried
        // over from the source row.
        PackedRow packed{row.origin, static_cast<std::uint32_t>(wide ? wideOut.size() : narrowOut.size()),
                         static_cast<std::uint32_t>(cells) | (row.count & kWideFlag)};
        if (!wide && narrowOut.size() + static_cast<std::size_t>(cells) > kWideLimit)
            throw std::length_error("too many cells in one block");
        for (int j = 0; j < cells; ++j) {
            const int source = sourceColumns[static_cast<std::size_t>(j)];
            const bool present = source >= 0 && source < count;
            const std::size_t at = std::size_t{row.firstCell} + static_cast<std::size_t>(source);
            if (wide) {
                // An absent cell is stored as 0, that is start 0 and length 0, which reads as an
                // empty view.
                wideOut.push_back(present ? wide_[at] : 0);
            } else {
                narrowOut.push_back(present ? narrow_[at] : 0);
            }
        }
        out->rows_.push_back(packed);
    }
    return out;
}

std::shared_ptr<const RowBlock> RowBlock::WithColumnInserted(int at, std::span<const std::string_view> texts) const
{
    // The block is rebuilt through a Builder. The reserve allows one extra cell per row.
    Builder builder;
    builder.Reserve(rows_.size(), narrow_.size() + rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const RowCells cells = Row(static_cast<int>(r));
        const std::string_view text = r < texts.size() ? texts[r] : std::string_view();
        // The row's text runs from its origin to the end of its furthest cell.
        std::size_t span = 0;
        for (int c = 0; c < cells.count; ++c) {
            const std::string_view cell = cells.Cell(c);
            // The span is measured to the furthest cell end, so BeginRow chooses between narrow
            // and direct storage just as the original did.
            span = std::max(span, static_cast<std::size_t>(cell.data() + cell.size() - cells.origin));
        }
        const PackedRow& row = rows_[r];
        // The row keeps its original chunk and offset, so rows that get no text still point into
        // the shared text.
        builder.BeginRow(chunks_[static_cast<std::size_t>(row.origin >> 48)], row.origin & kOffsetMask, span);
        const auto addExisting = [&](int c) {
            const std::string_view cell = cells.Cell(c);
            builder.AddSpan(static_cast<std::size_t>(cell.data() - cells.origin), cell.size());
        };
        for (int c = 0; c < std::min(at, cells.count); ++c) addExisting(c);
        // For example, at = 3, a row of 2 cells and the text "x" pad one empty cell at index 2 and
        // put "x" at 3. An empty text leaves that row unchanged. AddText moves the row into own
        // text.
        if (cells.count > at || !text.empty()) {
            for (int c = cells.count; c < at; ++c) builder.AddSpan(0, 0);
            builder.AddText(text);
        }
        for (int c = at; c < cells.count; ++c) addExisting(c);
        builder.EndRow();
    }
    return builder.Finish();
}

RowBlock::Builder::Builder() : block_(std::make_shared<RowBlock>()) {}

void RowBlock::Builder::Reserve(std::size_t rows, std::size_t cells)
{
    block_->rows_.reserve(rows);
    // The array is resized rather than reserved, because AddSpan writes by index up to size() and
    // used_ counts the cells actually set.
    if (cells > cells_.size()) cells_.resize(cells);
}

void RowBlock::Builder::PushNarrow(std::uint32_t cell)
{
    // When full, the array doubles in size, starting from at least 1024 cells.
    if (used_ == cells_.size()) cells_.resize(std::max<std::size_t>(1024, cells_.size() * 2));
    cells_[used_++] = cell;
}

void RowBlock::Builder::AddSpanSlowly(std::size_t start, std::size_t length)
{
    // This path is reached either in direct mode with a full array, or after the row has left
    // direct mode.
    if (direct_) {
        PushNarrow(static_cast<std::uint32_t>((start << 16) | length));
    } else {
        pending_.push_back({start, length, false});
    }
}

std::uint16_t RowBlock::Builder::ChunkIndex(const TextChunk& chunk)
{
    // Consecutive rows usually come from the same chunk, so caching the last one avoids the linear
    // search.
    if (chunk.get() == lastChunk_) return lastChunkIndex_;
    auto& chunks = block_->chunks_;
    std::size_t i = 0;
    while (i < chunks.size() && chunks[i] != chunk) ++i;
    if (i == chunks.size()) {
        // Index 0xFFFF is reserved to mark rows in own text, so real chunk indices run from 0 to
        // 65534.
        if (i >= kOwnTextChunk) throw std::length_error("too many text chunks in one row block");
        chunks.push_back(chunk);
    }
    lastChunk_ = chunk.get();
    lastChunkIndex_ = static_cast<std::uint16_t>(i);
    return lastChunkIndex_;
}

void RowBlock::Builder::BeginRow(const TextChunk& chunk, std::size_t origin, std::size_t span)
{
    pending_.clear();
    pendingHasOwned_ = false;
    rowChunk_ = ChunkIndex(chunk);
    rowOrigin_ = origin;
    rowSpan_ = span;
    // A row of under 64 KiB whose cells all lie in the chunk is written straight into the packed cells.
    direct_ = span <= kNarrowLimit && used_ < kWideLimit - kNarrowLimit;
    rowFirst_ = used_;
}

void RowBlock::Builder::LeaveDirectMode()
{
    // The cells already packed for this row are decoded back into pending cells and the array is
    // rewound, so EndRow can rewrite them.
    for (std::size_t i = rowFirst_; i < used_; ++i) pending_.push_back({cells_[i] >> 16, cells_[i] & 0xFFFFU, false});
    used_ = rowFirst_;
    direct_ = false;
}

void RowBlock::Builder::AddText(std::string_view text)
{
    if (direct_) LeaveDirectMode();
    // Kept in the own-text buffer right away; EndRow moves the row's other cells there too.
    pending_.push_back({ownText_.size(), text.size(), true});
    ownText_.append(text);
    pendingHasOwned_ = true;
}

void RowBlock::Builder::EndRow()
{
    RowBlock& b = *block_;
    if (direct_) {
        // In direct mode the cells are already in place, so the row only records where they start
        // and how many there are.
        b.rows_.push_back({(std::uint64_t{rowChunk_} << 48) | rowOrigin_, static_cast<std::uint32_t>(rowFirst_),
                           static_cast<std::uint32_t>(used_ - rowFirst_)});
        direct_ = false;
        return;
    }
    std::uint16_t chunk = rowChunk_;
    std::uint64_t origin = rowOrigin_;
    std::uint64_t span = rowSpan_;
    if (pendingHasOwned_) {
        // The row's cells must share one origin: copy the cells that still point into the chunk next to the
        // owned ones, so that the whole row lives in the own-text buffer.
        const char* source = b.chunks_[rowChunk_]->data() + rowOrigin_;
        std::uint64_t total = 0;
        for (const PendingCell& cell : pending_) total += cell.length;
        ownText_.reserve(ownText_.size() + total);  // no reallocation while copying from the buffer itself
        const std::uint64_t rowStart = ownText_.size();
        for (PendingCell& cell : pending_) {
            const std::uint64_t at = ownText_.size();
            if (cell.owned) {
                ownText_.append(ownText_.data() + cell.start, cell.length);
            } else {
                ownText_.append(source + cell.start, cell.length);
            }
            // Each cell is rebased to the row's start in ownText_, so the row gets a single
            // origin.
            cell.start = at - rowStart;
        }
        // This is a placeholder chunk number; Finish replaces it with the index of the own-text
        // chunk.
        chunk = kOwnTextChunk;
        hasOwnRows_ = true;
        origin = rowStart;
        span = ownText_.size() - rowStart;
    }
    // A span above 32 bits cannot be encoded in a wide cell.
    if (span > kWideLimit) throw std::length_error("a row of more than 4 GiB of text");
    const bool wide = span > kNarrowLimit;
    PackedRow row{(std::uint64_t{chunk} << 48) | origin, 0, static_cast<std::uint32_t>(pending_.size())};
    if (wide) {
        row.firstCell = static_cast<std::uint32_t>(b.wide_.size());
        row.count |= kWideFlag;
        for (const PendingCell& cell : pending_) b.wide_.push_back((cell.start << 32) | cell.length);
    } else {
        // Narrow cells share one array indexed by 32-bit firstCell, so it must not pass that
        // limit.
        if (used_ + pending_.size() > kWideLimit) throw std::length_error("too many cells in one block");
        row.firstCell = static_cast<std::uint32_t>(used_);
        for (const PendingCell& cell : pending_)
            PushNarrow(static_cast<std::uint32_t>((cell.start << 16) | cell.length));
    }
    b.rows_.push_back(row);
    pending_.clear();
    pendingHasOwned_ = false;
}

std::shared_ptr<const RowBlock> RowBlock::Builder::Finish()
{
    RowBlock& b = *block_;
    // Rows that live in the own-text buffer were marked with a reserved chunk number; give them the real one.
    if (hasOwnRows_) {
        if (b.chunks_.size() >= kOwnTextChunk) throw std::length_error("too many text chunks in one row block");
        const std::uint64_t ownIndex = b.chunks_.size();
        // The own text becomes the last chunk, so its index is the chunk count before it is added.
        b.chunks_.push_back(TextBuffer::Copy(ownText_));
        for (PackedRow& row : b.rows_) {
            if ((row.origin >> 48) == kOwnTextChunk) row.origin = (ownIndex << 48) | (row.origin & kOffsetMask);
        }
    }
    b.bases_.resize(b.chunks_.size(), nullptr);
    // The base pointers are filled only after the chunk list is final, so every chunk, including
    // the own-text one, gets one.
    for (std::size_t i = 0; i < b.chunks_.size(); ++i) b.bases_[i] = b.chunks_[i]->data();
    // The cell array moves into the block; it is trimmed only when much of it went unused (trimming copies).
    cells_.resize(used_);
    // For example, with used_ = 10000, a capacity up to 12274 is kept as it is.
    if (cells_.capacity() > used_ + used_ / 8 + 1024) cells_.shrink_to_fit();
    b.narrow_ = std::move(cells_);
    cells_ = {};
    used_ = 0;
    if (b.rows_.capacity() > b.rows_.size() + b.rows_.size() / 4 + 256) b.rows_.shrink_to_fit();
    auto done = std::move(block_);
    // A fresh block and the reset state let the same Builder start another block after Finish.
    block_ = std::make_shared<RowBlock>();
    ownText_.clear();
    hasOwnRows_ = false;
    lastChunk_ = nullptr;
    return done;
}

}  // namespace vorlix
