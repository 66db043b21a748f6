// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/FieldDataType.h"
#include "core/db/QueryCursor.h"
#include "core/db/SqlValue.h"
#include "core/db/SqliteStatement.h"
#include "core/util/Result.h"

namespace vorlix::db {

class AccessProvider;

enum class DatabaseKind { Access, Sqlite };

/// One open database, the provider chosen by the file's extension (compared without regard to case): ".mdb" and
/// ".accdb" open an Access file read-only (`AccessProvider`: the SQL runs in an in-memory SQLite database over the
/// file's tables); ".sqlite", ".sqlite3" and ".db" open an SQLite file for reading and writing.
///
/// Every SQL text is written in the Access dialect and goes through `AccessSqlTranslator` first, so the same text
/// runs on both kinds of file. On an Access file any statement that would change data or schema is refused.
class Connection {
public:
    /// Opens the database. Fails with a message naming the file: unknown extension, missing or unreadable file,
    /// a file that is not a database of its kind, damaged, or protected by a password.
    static Result<std::unique_ptr<Connection>> Open(const std::filesystem::path& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// The provider for a file name, or nothing for an extension that is not a database.
    static std::optional<DatabaseKind> KindFor(const std::filesystem::path& path);
    /// The extensions KindFor accepts (lower case, with the dot), Access ones first.
    static const std::vector<std::string>& FileExtensions();
    /// The connection string that describes the connection: "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" path
    /// ";User Id=admin;Password=;" for ".mdb", "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" path
    /// ";Persist Security Info=False;" for ".accdb", "Provider=SQLite;Data Source=" path ";" for SQLite files,
    /// "" for anything else.
    static std::string ConnectionStringFor(const std::filesystem::path& path);

    const std::filesystem::path& Path() const { return path_; }
    const std::string& ConnectionString() const { return connectionString_; }
    DatabaseKind Kind() const { return kind_; }
    bool IsReadOnly() const { return readOnly_; }

    /// Tables, then views (an Access file's saved select queries), each group in name order.
    const std::vector<std::string>& TableNames() const { return tableNames_; }
    /// True when `name` is one of the views of `TableNames` (compared without regard to case).
    bool IsView(std::string_view name) const;
    /// An Access file's other saved queries (action queries, parameter queries, ...); none for SQLite.
    const std::vector<std::string>& ProcedureNames() const { return procedureNames_; }

    /// The fields of a table or view in field order.
    Result<std::vector<FieldInfo>> Fields(std::string_view table);

    /// Runs a statement that returns rows.
    Result<std::unique_ptr<QueryCursor>> Query(std::string_view sql, const SqlParameters& parameters = {});
    /// Runs a statement and returns the number of rows it inserted, changed or deleted.
    Result<std::int64_t> Execute(std::string_view sql, const SqlParameters& parameters = {});

    /// Makes the statement running on another thread fail as soon as it can (sqlite3_interrupt): how a window's
    /// Cancel stops one long statement. Statements started afterwards run normally.
    void Interrupt();

    /// The message that refuses a change to an Access file.
    std::string ReadOnlyMessage() const;

    /// The SQLite connection underneath (the in-memory one for Access files).
    sqlite3* Handle() const { return db_.get(); }
    /// The Access side, or null for an SQLite file.
    const AccessProvider* Access() const { return access_.get(); }

private:
    Connection() = default;
    Result<StatementPtr> Prepare(std::string_view sql, const SqlParameters& parameters);
    std::string Explain(const std::string& message) const;
    Status LoadSqliteCatalog();

    std::filesystem::path path_;
    std::string connectionString_;
    DatabaseKind kind_ = DatabaseKind::Sqlite;
    bool readOnly_ = false;
    std::unique_ptr<AccessProvider> access_;
    DatabasePtr db_;  // declared last: closed first, while the Access side it reads from still exists
    std::vector<std::string> tableNames_;
    std::size_t tableCount_ = 0;  // tableNames_ holds the tables first, then the views
    std::vector<std::string> procedureNames_;
};

}  // namespace vorlix::db
