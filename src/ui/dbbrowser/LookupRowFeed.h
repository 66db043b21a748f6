// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/table/StringGrid.h"

namespace vorlix::ui {

class TaskProgress;

/// Rows a lookup has filled, copied out of the worker's grid for the window's.
struct LookupRows {
    int firstColumn = 0;              ///< where the looked-up fields start (the table's own column count)
    int columnCount = 0;              ///< the grid's column count after these rows
    std::vector<std::string> header;  ///< the fields' names, from firstColumn on (sent once)
    struct Row {
        int row = 0;  ///< grid row
        std::vector<std::string> cells;
        std::vector<CellBytes> objects;
    };
    std::vector<Row> rows;
};

/// The worker side of the lookup: it runs over its own copy of the table, and after the rows, a few times a
/// second, the cells it added go to the window, which writes them into its grid in place (so the view keeps its
/// scroll position and selection).
class LookupRowFeed {
public:
    /// `grid` is the worker's copy that the lookup fills; `show` runs on the interface thread with each piece.
    LookupRowFeed(const StringGrid& grid, TaskProgress& progress, std::function<void(LookupRows)> show);

    /// After every row (LookupRunner's afterRow).
    void AfterRow(int row);
    /// Sends what is left, once the lookup has ended.
    void Finish();

private:
    void Publish();

    const StringGrid& grid_;
    TaskProgress& progress_;
    std::function<void(LookupRows)> show_;
    const int firstColumn_;
    bool headerSent_ = false;
    LookupRows pending_;
};

/// A copy of `grid` that shares no cells with it (attached bytes, which never change, stay shared): what a
/// worker thread may write while the window goes on reading the original.
StringGrid DetachedCopy(const StringGrid& grid);

}  // namespace vorlix::ui
