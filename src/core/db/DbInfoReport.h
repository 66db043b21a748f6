// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/db/Connection.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// The database info report: a tab-separated description of the first three tables of the table list.
class DbInfoReport {
public:
    /// The report's lines: "Table\tField\tFieldType\tFieldSize", then for each of the first three entries of
    /// `tables` and each of its fields that is not a replication column: table, field, type name, size and
    /// "Records: " + the table's record count (from "SELECT Count(*) AS COUNT_EXPR  FROM [table]"). Fails with the
    /// message of the first table or count that cannot be read. `progress` counts the tables and can stop the
    /// report between them (or during a count, when the caller interrupts the connection).
    static Result<std::vector<std::string>> Build(Connection& connection, const std::vector<std::string>& tables,
                                                  ProgressSink& progress = NullProgress::Instance());

    /// Builds the report for the connection's table list and writes it to `path` (lines ended by CR LF). Nothing
    /// is written when the report cannot be built or is cancelled.
    static Status Save(Connection* connection, const std::filesystem::path& path,
                       ProgressSink& progress = NullProgress::Instance());

    /// The message of a report stopped through its progress sink.
    static constexpr const char* kCancelled = "The DB info report was cancelled: nothing was written.";
};

}  // namespace vorlix::db
