// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/LookupRowFeed.h"

#include <memory>

#include "ui/common/BackgroundTask.h"

namespace vorlix::ui {

// The column count at construction marks where the lookup's added columns begin; only those
// columns are forwarded, and the grid is held by reference, so it must outlive the feed.
LookupRowFeed::LookupRowFeed(const StringGrid& grid, TaskProgress& progress, std::function<void(LookupRows)> show)
    : grid_(grid), progress_(progress), show_(std::move(show)), firstColumn_(grid.ColCount())
{
}

void LookupRowFeed::AfterRow(int row)
{
    const int columns = grid_.ColCount();
    // A row that added no columns contributes nothing, but it can still trigger a publish of rows
    // already pending.
    if (columns > firstColumn_) {
        // The header is taken once, from row 0 of the new columns, at the first row that has them.
        if (!headerSent_) {
            for (int c = firstColumn_; c < columns; ++c) pending_.header.emplace_back(grid_.Cell(c, 0));
            headerSent_ = true;
        }
        LookupRows::Row& filled = pending_.rows.emplace_back();
        filled.row = row;
        for (int c = firstColumn_; c < columns; ++c) {
            filled.cells.emplace_back(grid_.Cell(c, row));
            // Each cell's object is copied alongside its text, so cells and objects line up by
            // index.
            filled.objects.push_back(grid_.Object(c, row));
        }
    }
    // Rows build up in pending_ until the progress says a post is due.
    if (progress_.PostIsDue()) Publish();
}

void LookupRowFeed::Finish()
{
    Publish();
}

void LookupRowFeed::Publish()
{
    // With nothing pending, nothing is posted, so Finish after a publish with no new rows sends
    // nothing.
    if (pending_.rows.empty() && pending_.header.empty()) return;
    pending_.firstColumn = firstColumn_;
    // The column count is read at publish time, so it covers every column added so far.
    pending_.columnCount = grid_.ColCount();
    // pending_ is moved into a shared_ptr, so the posted lambda stays copyable without copying the
    // rows.
    progress_.Post([show = show_, piece = std::make_shared<LookupRows>(std::move(pending_))]() mutable {
        show(std::move(*piece));
    });
    // Resets the moved-from piece so that the next one starts empty; headerSent_ stays set, so the
    // header goes out only in the first piece.
    pending_ = LookupRows();
}

// Copies the size, the fixed-row count, every row's cells, the objects that test true and the
// selection into a new grid; cells whose object tests false get no object.
StringGrid DetachedCopy(const StringGrid& grid)
{
    StringGrid copy(grid.ColCount(), grid.RowCount());
    copy.SetFixedRows(grid.FixedRows());
    for (int r = 0; r < grid.RowCount(); ++r) {
        copy.SetRowCells(r, grid.RowCells(r));
        for (int c = 0; c < grid.ColCount(); ++c) {
            if (CellBytes bytes = grid.Object(c, r)) copy.SetObject(c, r, std::move(bytes));
        }
    }
    copy.SetSelection(grid.Selection());
    return copy;
}

}  // namespace vorlix::ui
