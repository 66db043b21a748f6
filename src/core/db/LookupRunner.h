// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/db/Connection.h"
#include "core/table/StringGrid.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// The lookup: one query text run once per row of a loaded table, the placeholder replaced by that row's key,
/// the first record's fields appended to the row.
class LookupRunner {
public:
    /// The placeholder the lookup page starts with.
    static constexpr const char* kDefaultPlaceholder = "XXXHOLEIDXXX";

    struct Outcome {
        bool ran = false;    ///< false when the placeholder is not in the query (nothing happens)
        int rowsFilled = 0;  ///< rows that got a record
        /// Ok, the first failure (rows after it are not processed) or the cancel (the rows done keep their
        /// records).
        Status status;
    };

    /// Runs the lookup over `grid` (row 0 the header, rows 1 and up the keys' rows). `keyColumn` is 1-based.
    /// Nothing happens unless `placeholder` occurs in `query` (case-sensitive). For each row the statement is the
    /// query with every occurrence of the placeholder, matched without regard to case, replaced by the key cell's
    /// text, unquoted. At the first row with a result the grid widens by the result's field count and the field
    /// names go into row 0 behind the original columns; each row with a result gets its first record there.
    /// `afterRow` (optional) is called after each row so that a window can show it; `progress` counts the rows
    /// and can stop the run between them.
    static Outcome Run(Connection& connection, StringGrid& grid, std::string_view query, std::string_view placeholder,
                       int keyColumn, const std::function<void(int row)>& afterRow = {},
                       ProgressSink& progress = NullProgress::Instance());

    /// The message of a lookup stopped through its progress sink.
    static constexpr const char* kCancelled = "The lookup was cancelled.";

    /// "Load CSV": a delimited text file read by the table model (default rules: commas and blanks separate cells)
    /// into a grid, its first row the header row. Fails when the file cannot be read.
    static Result<StringGrid> LoadTable(const std::filesystem::path& path);

    /// `text` with every occurrence of `placeholder` (matched without regard to case) replaced by `value`.
    static std::string ReplaceNoCase(std::string_view text, std::string_view placeholder, std::string_view value);
};

}  // namespace vorlix::db
