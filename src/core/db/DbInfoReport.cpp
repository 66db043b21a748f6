// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/DbInfoReport.h"

#include <algorithm>

#include "core/db/QueryText.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix::db {

Result<std::vector<std::string>> DbInfoReport::Build(Connection& connection, const std::vector<std::string>& tables,
                                                     ProgressSink& progress)
{
    // A count interrupted by the cancel fails: that is the cancel, not an error of the database.
    const auto failed = [&](Status status) { return FailureOrCancel(std::move(status), progress, kCancelled); };
    std::vector<std::string> lines{"Table\tField\tFieldType\tFieldSize"};
    // Only the first three tables are reported: ten tables give 3, two give 2, and an empty list
    // skips the loop and leaves just the header line.
    const std::size_t reported = std::min<std::size_t>(tables.size(), 3);
    progress.Begin("DB Info", static_cast<std::int64_t>(reported));
    for (std::size_t t = 0; t < reported; ++t) {
        // Cancel is checked before each table, so a cancel that arrives after the third table has
        // started still returns the full report.
        if (progress.IsCancelled()) return Status::Cancelled(kCancelled);
        const std::string& table = tables[t];
        auto cursor = connection.Query("SELECT Count(*) AS COUNT_EXPR  FROM [" + table + "]");
        if (!cursor) return failed(cursor.status());
        long long records = 0;
        // Next yields an error status, or false when the count query returned no row; in that case
        // `records` stays 0.
        auto row = (*cursor)->Next();
        if (!row) return failed(row.status());
        // Column 0 is read through the cursor's raw statement, so the cursor must still be alive
        // here; it goes out of scope at the end of the iteration.
        if (*row) records = sqlite3_column_int64((*cursor)->Statement(), 0);
        auto fields = connection.Fields(table);
        if (!fields) return failed(fields.status());
        std::vector<std::string> names;
        for (const FieldInfo& field : *fields) names.push_back(field.name);
        // `kept` is only a membership set, so the report lists fields in the order Fields returned
        // them, not the order the filter returns.
        const std::vector<std::string> kept = FilterReplicationFields(names);
        for (const FieldInfo& field : *fields) {
            if (std::find(kept.begin(), kept.end(), field.name) == kept.end()) continue;
            lines.push_back(table + "\t" + field.name + "\t" + std::string(FieldTypeName(field.type)) + "\t" +
                            std::to_string(field.size) + "\tRecords: " + std::to_string(records));
        }
        // Advance takes the number of tables finished so far: 1, 2, 3.
        progress.Advance(static_cast<std::int64_t>(t + 1));
    }
    return lines;
}

Status DbInfoReport::Save(Connection* connection, const std::filesystem::path& path, ProgressSink& progress)
{
    // With no connection, the file gets only this header line.
    std::vector<std::string> lines{"Table\tField\tFieldType\tFieldSize"};
    if (connection) {
        // An error or a cancel returns before anything is written, so an existing file stays as it
        // was.
        auto built = Build(*connection, connection->TableNames(), progress);
        if (!built) return built.status();
        lines = std::move(*built);
    }
    std::string text;
    // Every line, the last one included, ends in CR LF.
    for (const std::string& line : lines) text += line + "\r\n";
    return WriteFileAtomically(path, text);
}

}  // namespace vorlix::db
