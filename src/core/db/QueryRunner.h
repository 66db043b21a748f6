// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/Connection.h"
#include "core/table/StringGrid.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// How a select fills its grid.
struct SelectOptions {
    /// Show at most this many records (the grid still gets one empty row when that is zero); none: all.
    std::optional<long long> displayLimit;
    /// Count the records only; the grid keeps just its header row.
    bool countOnly = false;
    /// Header names to use instead of the result's field names (the default select writes its column list).
    std::vector<std::string> header;
};

/// A select's result grid: row 0 holds the field names, rows 1 and up one record each, a record without rows
/// shows as one empty row. Blob cells hold "<BLOB>" with their bytes attached.
struct SelectResult {
    StringGrid grid;
    long long recordCount = 0;  ///< all records of the query, however many the grid shows
    std::vector<FieldInfo> fields;
    bool hasBlobField = false;  ///< a blob cell was filled
};

class QueryRunner {
public:
    /// The message of a select stopped through its progress sink.
    static constexpr const char* kCancelled = "The query was cancelled.";

    /// Runs a select into a grid. Counting all records means reading to the end of the result; `progress` can
    /// cancel that (kCancelled).
    static Result<SelectResult> RunSelect(Connection& connection, std::string_view sql, const SelectOptions& options,
                                          const SqlParameters& parameters = {},
                                          ProgressSink& progress = NullProgress::Instance());

    /// Fills grid row `row` from the cursor's current row, blob bytes attached; true when a blob cell was filled.
    static bool FillRow(QueryCursor& cursor, StringGrid& grid, int row, std::vector<std::string_view>& cells);
};

}  // namespace vorlix::db
