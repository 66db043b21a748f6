// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/LongestCells.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/table/RowParser.h"
#include "core/table/Workers.h"

namespace vorlix {
namespace {

// row -1 marks an empty slot; Offer, Merge, Rows and Full all treat a negative row as "nothing
// here yet".
struct Candidate {
    std::size_t length = 0;
    int row = -1;
};

// The longest cells of each column seen so far: `candidates` slots per column, longest first.
class Leaders {
public:
    // slots_ is one flat array, `candidates` slots per column in column order; shortest_ stays 0
    // until a column's slots are full.
    Leaders(int columns, int candidates)
        : candidates_(static_cast<std::size_t>(candidates)),
          slots_(static_cast<std::size_t>(columns) * candidates_),
          shortest_(static_cast<std::size_t>(columns), 0)
    {
    }

    // An insertion into the column's sorted slots. With 3 candidates holding 9,5,2, offering 7
    // shifts 5 down and stops below 9, giving 9,7,5 (2 drops out). An equal length never moves
    // past an earlier entry, so on ties the cell offered first stays ahead.
    void Offer(int col, std::size_t length, int row)
    {
        // Most cells are no longer than the shortest leader: one comparison and out.
        if (length <= shortest_[static_cast<std::size_t>(col)] && Full(col)) return;
        Candidate* first = &slots_[static_cast<std::size_t>(col) * candidates_];
        std::size_t at = candidates_ - 1;
        while (at > 0 && (first[at - 1].row < 0 || first[at - 1].length < length)) {
            first[at] = first[at - 1];
            --at;
        }
        first[at] = {length, row};
        // Stays 0 while the last slot is empty, which is why the early return in Offer also needs
        // Full.
        shortest_[static_cast<std::size_t>(col)] = first[candidates_ - 1].row < 0 ? 0 : first[candidates_ - 1].length;
    }

    // Re-offers each of `other`'s entries in its own longest-first order. Merging workers in
    // ascending order therefore keeps lower row numbers ahead among cells of equal length.
    void Merge(const Leaders& other)
    {
        for (std::size_t col = 0; col < shortest_.size(); ++col) {
            const Candidate* theirs = &other.slots_[col * candidates_];
            for (std::size_t i = 0; i < candidates_ && theirs[i].row >= 0; ++i)
                Offer(static_cast<int>(col), theirs[i].length, theirs[i].row);
        }
    }

    std::vector<int> Rows(int col) const
    {
        std::vector<int> rows;
        const Candidate* first = &slots_[static_cast<std::size_t>(col) * candidates_];
        for (std::size_t i = 0; i < candidates_ && first[i].row >= 0; ++i) rows.push_back(first[i].row);
        return rows;
    }

private:
    bool Full(int col) const { return slots_[static_cast<std::size_t>(col) * candidates_ + candidates_ - 1].row >= 0; }

    std::size_t candidates_;
    std::vector<Candidate> slots_;
    std::vector<std::size_t> shortest_;
};

}  // namespace

// Negative columns become 0 and candidates become at least 1; firstRow is clamped into [0,
// rows.size()], so count is never negative.
std::vector<std::vector<int>> LongestCellRows(const RowStore& rows, int firstRow, int columns, int candidates)
{
    columns = std::max(columns, 0);
    candidates = std::max(candidates, 1);
    const int first = std::clamp(firstRow, 0, rows.size());
    const int count = rows.size() - first;
    // Below 100000 rows one worker does the pass, since splitting a small table would not pay for
    // the threads.
    const unsigned workers = count < 100000 ? 1U : RowParser::WorkerCount();
    std::vector<Leaders> parts(workers, Leaders(columns, candidates));
    RunOnWorkers(workers, [&](unsigned worker) {
        // The product uses 64 bits so count * worker cannot overflow int. With count 250000 and 4
        // workers the ranges are 0–62500, 62500–125000 and so on, covering every row exactly once.
        const int from = first + static_cast<int>(std::int64_t{count} * worker / workers);
        const int to = first + static_cast<int>(std::int64_t{count} * (worker + 1) / workers);
        Leaders& leaders = parts[worker];
        for (int r = from; r < to; ++r) {
            const RowStore::RowView row = rows.View(r);
            // Cells beyond `columns` are ignored, and a short row offers only the cells it has.
            const int cells = std::min(row.size(), columns);
            for (int c = 0; c < cells; ++c) leaders.Offer(c, row[c].size(), r);
        }
    });
    // Folds every worker's leaders into parts[0], which then holds the result for all rows.
    for (unsigned w = 1; w < workers; ++w) parts[0].Merge(parts[w]);
    std::vector<std::vector<int>> result;
    result.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) result.push_back(parts[0].Rows(c));
    return result;
}

}  // namespace vorlix
