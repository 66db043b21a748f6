// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/db/AccessFile.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// The SQLite virtual-table module "vorlix_access": each virtual table shows one table of an `AccessFile`, read
/// row by row through its own `AccessTableReader` for every scan. The tables are read-only (the module has no
/// update method, so SQLite refuses changes). A scan is a plain full scan: joins over these tables are nested
/// loops, which is why the connection copies tables into temporary SQLite tables before running such queries.
class AccessTableModule {
public:
    /// Registers the module on `db` for `file`, which must outlive `db`.
    static Status Register(sqlite3* db, const AccessFile& file);

    /// Creates main."table" over the Access table of that name.
    static Status CreateTable(sqlite3* db, std::string_view table);

    /// The column definitions of a table as SQLite declares them (`SqliteColumnDefinitions` of its fields, text in the
    /// `AccessTextOrder` collation).
    static std::string ColumnDefinitions(const std::vector<AccessColumn>& columns);
};

}  // namespace vorlix::db
