// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/AccessFile.h"
#include "core/db/FieldDataType.h"
#include "core/db/SavedQueryBuilder.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// Puts an Access file behind an in-memory SQLite database: every user table becomes a virtual table of the
/// "vorlix_access" module, every saved select query whose SQL can be carried over becomes a temporary view, and
/// tables are copied into temporary SQLite tables when a query needs real tables (joins, subqueries, views).
/// Copies shadow the virtual tables of the same name (SQLite looks in "temp" first) and stay for the life of the
/// connection: the file never changes while it is open.
class AccessProvider {
public:
    /// Opens the file and sets up `db`, which must outlive nothing of this object's (the provider is destroyed
    /// before `db` is closed).
    static Result<std::unique_ptr<AccessProvider>> Open(const std::filesystem::path& path, sqlite3* db);

    const AccessFile& File() const { return *file_; }

    /// User tables, then views (the saved select queries), each group in name order.
    const std::vector<std::string>& TableNames() const { return tableNames_; }
    /// The other saved queries (action, crosstab, parameter queries, ...), in name order.
    const std::vector<std::string>& ProcedureNames() const { return procedureNames_; }
    /// The saved queries with their rebuilt SQL, in catalogue order.
    const std::vector<SavedQuery>& SavedQueries() const { return savedQueries_; }

    bool IsTable(std::string_view name) const;
    /// For a listed table that cannot be read, or a saved query listed as a view that cannot run here: the
    /// message saying why; "" otherwise.
    std::string UnavailableMessage(std::string_view name) const;

    /// Copies the named Access tables that are not copied yet into temporary SQLite tables. Returns true when it
    /// copied any (statements prepared before then still read the virtual tables and must be prepared again).
    Result<bool> CopyTables(sqlite3* db, const std::set<std::string>& tables);

private:
    AccessProvider() = default;
    Status LoadSavedQueries(sqlite3* db);

    std::unique_ptr<AccessFile> file_;
    std::vector<std::string> tableNames_;
    std::vector<std::string> procedureNames_;
    std::vector<SavedQuery> savedQueries_;
    std::set<std::string> copied_;                      // upper-case names
    std::map<std::string, std::string> damagedTables_;  // upper-case name: why it cannot be read
};

}  // namespace vorlix::db
