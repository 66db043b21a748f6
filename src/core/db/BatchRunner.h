// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/Connection.h"
#include "core/db/QueryHistory.h"
#include "core/table/StringGrid.h"
#include "core/util/Progress.h"

namespace vorlix::db {

/// The message shown when a batch has run all its lines.
inline constexpr const char* kBatchCompleteMessage = "Complete";

/// What the top strip shows after one statement of a batch.
struct BatchStep {
    int line = 0;  ///< 1-based line number
    bool failed = false;
    long long records = 0;  ///< record count of a select, rows affected by an action statement
    double seconds = 0;
};

/// The result of a batch: its output lines (parsed as delimited text they become the result grid, the first
/// line its header row) and, per executed line, what the top strip showed.
struct BatchOutcome {
    std::vector<std::string> lines;
    std::vector<BatchStep> steps;
    bool cancelled = false;  ///< the progress sink stopped the batch; the lines so far are kept
};

/// Runs every line of an SQL text as a statement of its own and collects one output of four line shapes:
/// - a select: its field names joined by ",", then its records, values joined by "," without quoting ("<BLOB>"
///   for blob cells); without a row limit every record, with one the first limit + 1 records;
/// - an action statement: line number, ",", rows affected, ",", the running total of rows affected;
/// - a failing line: line number, ",Line_", line number, ",", the error message in double quotes (inner quotes
///   doubled so that the line parses back into three cells).
/// Empty lines are skipped but keep their numbers; a line of blanks is executed. Errors never stop the batch.
/// Each successful statement joins the history.
class BatchRunner {
public:
    struct Options {
        bool limitRows = false;
        std::string maxRowsText = "1000";
    };

    /// `afterStatement` (optional) sees the output so far after every executed line, so that a window can
    /// refresh its grid; `progress` counts lines and can cancel between them. A statement that fails because the
    /// batch was cancelled while it ran (an interrupted connection) is not written as a failing line.
    static BatchOutcome Run(Connection& connection, std::string_view text, const Options& options,
                            QueryHistory& history, ProgressSink& progress = NullProgress::Instance(),
                            const std::function<void(const BatchOutcome&)>& afterStatement = {});

    /// The text's lines, split at CR LF, LF or CR.
    static std::vector<std::string> SplitLines(std::string_view text);

    /// The output lines as the result grid shows them: parsed by the table model's default delimited-text rules
    /// (commas and blanks separate cells, so a value holding either becomes several cells), the first line the
    /// header row.
    static Result<StringGrid> OutputGrid(const std::vector<std::string>& lines);
};

}  // namespace vorlix::db
