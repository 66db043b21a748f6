// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/BatchRunner.h"

#include <algorithm>
#include <chrono>

#include "core/db/QueryText.h"
#include "core/table/FileGrid.h"

namespace vorlix::db {
namespace {

// Wraps an error message for a failing-line entry. Each inner quote is doubled and each CR or LF
// becomes a space, so the entry stays on one output line and parses back into one cell: say "x"
// becomes "say ""x""".
std::string Quoted(const std::string& message)
{
    std::string out = "\"";
    for (char c : message) {
        if (c == '"') out += '"';
        out += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return out + "\"";
}

// Runs one select line: the header line and its row lines. Returns the record count.
Result<long long> RunSelectLine(Connection& connection, const std::string& line, bool limitRows,
                                const std::string& maxRowsText, long long& shownSoFar, std::vector<std::string>& out)
{
    // A query that cannot start returns its status, and the caller writes that as a failing line
    // instead of a header.
    auto cursor = connection.Query(line);
    if (!cursor) return cursor.status();
    QueryCursor& rows = **cursor;
    std::vector<std::string> pending;
    long long count = 0;
    // Records are only known once read; keep the lines of all that may be shown and count the rest.
    const long long maxLines = limitRows ? ParseMaxRows(maxRowsText).value_or(1000) + 1 : -1;
    for (;;) {
        auto more = rows.Next();
        if (!more) return more.status();
        if (!*more) break;
        ++count;
        // Once maxLines rows are kept, later records are counted but not formatted, so count is
        // always the full record count even when few rows are shown.
        if (maxLines >= 0 && static_cast<long long>(pending.size()) >= maxLines) continue;
        std::string row;
        for (int c = 0; c < rows.ColumnCount(); ++c) {
            if (c > 0) row += ',';
            row += rows.Text(c);
        }
        pending.push_back(std::move(row));
    }
    std::string header;
    for (std::size_t c = 0; c < rows.Fields().size(); ++c) {
        if (c > 0) header += ',';
        header += rows.Fields()[c].name;
    }
    // The shown-record bound accumulates over the batch without a limit and is the limit with one; rows are
    // appended while k <= bound, so a limited select shows limit + 1 records.
    shownSoFar = limitRows ? std::min<long long>(ParseMaxRows(maxRowsText).value_or(1000), count) : shownSoFar + count;
    out.push_back(std::move(header));
    // Worked example with limit 1000 and 1500 records: pending holds 1001 rows and shownSoFar
    // becomes 1000, so k runs 0 to 1000 and all 1001 rows are appended. Without a limit,
    // shownSoFar already includes this select's count, so every pending row passes.
    for (long long k = 0; k < static_cast<long long>(pending.size()) && k <= shownSoFar; ++k)
        out.push_back(std::move(pending[static_cast<std::size_t>(k)]));
    return count;
}

}  // namespace

// A CR LF pair counts as one break. A trailing break adds no empty last line, but "a\n\nb" yields
// "a", "", "b", and empty text yields no lines.
std::vector<std::string> BatchRunner::SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

Result<StringGrid> BatchRunner::OutputGrid(const std::vector<std::string>& lines)
{
    FileGrid table;
    if (Status s = table.LoadLines(lines); !s) return s;
    StringGrid grid;
    if (Status s = table.FillGrid(grid); !s) return s;
    // Only a non-empty output gets a fixed header row. Empty output gives a grid with no rows and
    // no fixed rows.
    grid.SetFixedRows(grid.RowCount() > 0 ? 1 : 0);
    return grid;
}

BatchOutcome BatchRunner::Run(Connection& connection, std::string_view text, const Options& options,
                              QueryHistory& history, ProgressSink& progress,
                              const std::function<void(const BatchOutcome&)>& afterStatement)
{
    BatchOutcome outcome;
    const std::vector<std::string> lines = SplitLines(text);
    // The total counts every line, empty ones included, so progress matches line numbers.
    progress.Begin("Running the statements", static_cast<std::int64_t>(lines.size()));
    long long shown = 0;
    long long affected = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Progress advances before the cancel check, so a cancel seen here stops before line i + 1
        // runs and adds no step for it.
        progress.Advance(static_cast<std::int64_t>(i + 1));
        if (progress.IsCancelled()) {
            outcome.cancelled = true;
            break;
        }
        const std::string& line = lines[i];
        // Empty lines add no output and no step, but their numbers stay counted through i.
        if (line.empty()) continue;
        const std::string number = std::to_string(i + 1);
        BatchStep step;
        step.line = static_cast<int>(i + 1);
        const auto started = std::chrono::steady_clock::now();
        if (IsSelectStatement(line)) {
            auto records =
                RunSelectLine(connection, line, options.limitRows, options.maxRowsText, shown, outcome.lines);
            if (records) {
                // Only statements that succeed join the history.
                history.Add(line);
                step.records = *records;
            } else {
                step.failed = true;
                outcome.lines.push_back(number + ",Line_" + number + "," + Quoted(records.message()));
            }
        } else {
            auto changed = connection.Execute(line);
            if (changed) {
                history.Add(line);
                // affected totals action statements only; selects never add to it.
                affected += *changed;
                step.records = *changed;
                outcome.lines.push_back(number + "," + std::to_string(*changed) + "," + std::to_string(affected));
            } else {
                step.failed = true;
                outcome.lines.push_back(number + ",Line_" + number + "," + Quoted(changed.message()));
            }
        }
        // When a failure coincides with a cancel, the failing line just written is removed. No
        // step is recorded and afterStatement is not called for it.
        if (step.failed && progress.IsCancelled()) {
            outcome.lines.pop_back();  // the statement was interrupted, not wrong
            outcome.cancelled = true;
            break;
        }
        // The time covers the statement and the writing of its output lines.
        step.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        outcome.steps.push_back(step);
        if (afterStatement) afterStatement(outcome);
    }
    // The history buttons are refreshed once, after the loop, whether the batch completed or was
    // cancelled.
    history.UpdateButtons();
    return outcome;
}

}  // namespace vorlix::db
