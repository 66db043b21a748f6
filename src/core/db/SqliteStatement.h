// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/db/SqlValue.h"
#include "core/util/Result.h"

namespace vorlix::db {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
/// A prepared SQLite statement, finalised when it goes away.
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
/// An SQLite connection, closed when it goes away.
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;

/// Prepares exactly one statement of SQLite SQL. Fails with SQLite's message, or when more text follows the
/// statement.
Result<StatementPtr> PrepareSqlite(sqlite3* db, std::string_view sql);

/// Runs SQL that returns no rows (one or more statements); fails with SQLite's message.
Status ExecSqlite(sqlite3* db, const std::string& sql);

/// Binds every parameter of `statement` written ":name" (also "@name", "$name") to the value of that name;
/// fails with "No value given for one or more required parameters." when one has no value.
Status BindParameters(sqlite3_stmt* statement, const SqlParameters& parameters);

/// A name as an SQLite quoted identifier ("name", inner quotes doubled).
std::string QuoteIdentifier(std::string_view name);
/// A text as an SQLite string literal ('text', inner quotes doubled).
std::string QuoteText(std::string_view text);

}  // namespace vorlix::db
