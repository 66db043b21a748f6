// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/TextBuffer.h"

namespace vorlix {

/// A run of rows packed for size: each row is a place in shared text plus the start and length of each of its
/// cells there. No cell owns a string: a million-row table costs a few bytes per cell besides its text. A block
/// never changes once built, so tables and grids share it freely (also across threads).
class RowBlock {
public:
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int CellCount(int row) const { return static_cast<int>(rows_[static_cast<std::size_t>(row)].count & kCountMask); }
    /// Cell `col` of row `row` (both must be inside the block; `col` may be past the row's cells: "").
    std::string_view Cell(int row, int col) const;
    /// The cells of one row, looked up once for reading many of them.
    struct RowCells {
        const char* origin = nullptr;
        const std::uint32_t* narrow = nullptr;  // set for rows of under 64 KiB of text
        const std::uint64_t* wide = nullptr;    // set otherwise
        int count = 0;
        std::string_view Cell(int col) const
        {
            if (col < 0 || col >= count) return {};
            if (narrow) {
                const std::uint32_t cell = narrow[col];
                return {origin + (cell >> 16), cell & 0xFFFFU};
            }
            const std::uint64_t cell = wide[col];
            return {origin + (cell >> 32), static_cast<std::size_t>(cell & 0xFFFFFFFFULL)};
        }
    };
    RowCells Row(int row) const;

    /// A block of the same rows whose cell `j` is this block's cell `sourceColumns[j]` (an empty cell where that
    /// is -1 or past the row's end). A row ends after its last cell that exists here, so rows stay as ragged as
    /// they were. The text is shared, not copied.
    std::shared_ptr<const RowBlock> Remapped(std::span<const int> sourceColumns) const;
    /// A block of the same rows with a cell inserted before column `at` in each row: `texts[r]` in row r (rows
    /// shorter than `at` are first padded with empty cells; an empty text adds nothing to a row that ends at or
    /// before `at`).
    /// Rows that get text are copied into the new block's own text.
    std::shared_ptr<const RowBlock> WithColumnInserted(int at, std::span<const std::string_view> texts) const;

    /// Builds a block row by row. Cells are given relative to a row origin in a chunk of text; cells whose text
    /// is not in the chunk as such (a quoted cell with doubled quotes) are given as text of their own.
    class Builder {
    public:
        Builder();
        /// Reserves room for about `rows` rows and `cells` cells.
        void Reserve(std::size_t rows, std::size_t cells);
        /// Starts a row whose cells lie in `chunk` from byte `origin` on; `span` is the length of that text.
        void BeginRow(const TextChunk& chunk, std::size_t origin, std::size_t span);
        /// Adds a cell at `start` (relative to the row's origin) of `length` bytes.
        void AddSpan(std::size_t start, std::size_t length)
        {
            if (direct_ && used_ < cells_.size()) {
                cells_[used_++] = static_cast<std::uint32_t>((start << 16) | length);
            } else {
                AddSpanSlowly(start, length);
            }
        }
        /// Adds a cell whose text is given here (it is copied).
        void AddText(std::string_view text);
        void EndRow();
        /// Number of cells of the row under way.
        std::size_t CurrentCellCount() const { return direct_ ? used_ - rowFirst_ : pending_.size(); }
        std::size_t RowCount() const { return block_->rows_.size(); }
        std::shared_ptr<const RowBlock> Finish();

    private:
        struct PendingCell {
            std::uint64_t start;  // relative to the origin, or to the row's own text when `owned`
            std::uint64_t length;
            bool owned;
        };
        std::uint16_t ChunkIndex(const TextChunk& chunk);
        void LeaveDirectMode();
        void AddSpanSlowly(std::size_t start, std::size_t length);
        void PushNarrow(std::uint32_t cell);

        std::shared_ptr<RowBlock> block_;
        std::string ownText_;  // text of cells given as text, becomes the block's last chunk
        std::vector<PendingCell> pending_;
        bool pendingHasOwned_ = false;
        bool hasOwnRows_ = false;
        bool direct_ = false;               // the row's cells go straight to cells_ (the common case)
        std::size_t rowFirst_ = 0;          // where the row's cells start in cells_
        std::vector<std::uint32_t> cells_;  // the narrow cells; only the first used_ are set
        std::size_t used_ = 0;
        std::uint16_t rowChunk_ = 0;
        std::uint64_t rowOrigin_ = 0;
        std::uint64_t rowSpan_ = 0;
        const TextBuffer* lastChunk_ = nullptr;
        std::uint16_t lastChunkIndex_ = 0;
    };

private:
    static constexpr std::uint32_t kWideFlag = 0x80000000U;
    static constexpr std::uint32_t kCountMask = 0x7FFFFFFFU;
    static constexpr std::uint16_t kOwnTextChunk = 0xFFFF;

    struct PackedRow {
        std::uint64_t origin;     // chunk index in the top 16 bits, byte offset in the chunk below
        std::uint32_t firstCell;  // index into narrow_ or wide_
        std::uint32_t count;      // number of cells; kWideFlag when the cells are in wide_
    };

    const char* Origin(const PackedRow& row) const;

    std::vector<TextChunk> chunks_;
    std::vector<const char*> bases_;  // chunks_[i]->data(), looked up once
    std::vector<PackedRow> rows_;
    std::vector<std::uint32_t> narrow_;  // start << 16 | length, for rows whose text is shorter than 64 KiB
    std::vector<std::uint64_t> wide_;    // start << 32 | length
};

}  // namespace vorlix
