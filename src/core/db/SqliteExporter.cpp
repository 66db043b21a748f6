// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/SqliteExporter.h"

#include <cctype>

#include "core/db/AccessProvider.h"
#include "core/db/AccessSqlTranslator.h"
#include "core/db/QueryCursor.h"
#include "core/db/SqliteStatement.h"
#include "core/util/FileChecks.h"
#include "core/util/FileSystem.h"

namespace vorlix::db {
namespace {

// Adds a line to vorlix_export_notes, made when the first line comes.
Status Note(sqlite3* target, const std::string& name, const std::string& copiedAs, const std::string& text)
{
    if (Status s =
            ExecSqlite(target, "CREATE TABLE IF NOT EXISTS vorlix_export_notes(name TEXT, copied_as TEXT, note TEXT)");
        !s)
        return s;
    auto note = PrepareSqlite(target, "INSERT INTO vorlix_export_notes VALUES (?, ?, ?)");
    if (!note) return note.status();
    sqlite3_bind_text(note->get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(note->get(), 2, copiedAs.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(note->get(), 3, text.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(note->get()) != SQLITE_DONE) return Status::Error(sqlite3_errmsg(target));
    return Status::Ok();
}

std::string IndexColumns(const AccessIndex& index)
{
    std::string out;
    for (std::size_t c = 0; c < index.columns.size(); ++c)
        out += (c ? ", " : "") + QuoteIdentifier(index.columns[c]) + (index.descending[c] ? " DESC" : "");
    return out;
}

// The indexes of an Access table other than its primary key, made once the rows are in. One that SQLite refuses
// is left out with a note.
Status CopyIndexes(sqlite3* target, const std::string& table, const std::vector<AccessIndex>& indexes)
{
    for (const AccessIndex& index : indexes) {
        if (index.primaryKey) continue;
        const std::string sql = std::string("CREATE ") + (index.unique ? "UNIQUE " : "") + "INDEX " +
                                QuoteIdentifier(table + "." + index.name) + " ON " + QuoteIdentifier(table) + "(" +
                                IndexColumns(index) + ")";
        if (Status s = ExecSqlite(target, sql); !s) {
            if (Status n = Note(target, table + "." + index.name, "not copied", "index: " + s.message()); !n) return n;
        }
    }
    return Status::Ok();
}

Status CopyTable(Connection& source, sqlite3* target, const std::string& table, ProgressSink& progress)
{
    auto fields = source.Fields(table);
    if (!fields) return fields.status();
    const std::string name = QuoteIdentifier(table);
    std::vector<AccessIndex> indexes;
    if (source.Access()) {
        if (auto read = source.Access()->File().Indexes(table)) {
            indexes = std::move(*read);
        } else if (Status n = Note(target, table, "table without indexes", read.message()); !n) {
            return n;
        }
    }
    std::string definitions = SqliteColumnDefinitions(*fields);
    for (const AccessIndex& index : indexes) {
        if (index.primaryKey) definitions += ", PRIMARY KEY (" + IndexColumns(index) + ")";
    }
    if (Status s = ExecSqlite(target, "CREATE TABLE " + name + "(" + definitions + ")"); !s) return s;
    // Read straight from the source's SQLite side (no dialect translation needed for a plain scan).
    std::string select = "SELECT ";
    std::string insert = "INSERT INTO " + name + " VALUES (";
    for (std::size_t i = 0; i < fields->size(); ++i) {
        select += (i ? ", " : "") + QuoteIdentifier((*fields)[i].name);
        insert += i ? ", ?" : "?";
    }
    select += " FROM main." + name;
    insert += ")";
    auto reader = PrepareSqlite(source.Handle(), select);
    if (!reader) return reader.status();
    auto writer = PrepareSqlite(target, insert);
    if (!writer) return writer.status();
    const int columns = static_cast<int>(fields->size());
    ProgressTicker ticker(progress, 1024);
    std::int64_t rows = 0;
    for (;;) {
        const int rc = sqlite3_step(reader->get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return Status::Error(sqlite3_errmsg(source.Handle()));
        for (int c = 0; c < columns; ++c)
            sqlite3_bind_value(writer->get(), c + 1, sqlite3_column_value(reader->get(), c));
        if (sqlite3_step(writer->get()) != SQLITE_DONE) return Status::Error(sqlite3_errmsg(target));
        sqlite3_reset(writer->get());
        if (!ticker.Tick(++rows)) return Status::Cancelled("The copy was cancelled.");
    }
    return CopyIndexes(target, table, indexes);
}

// True when the translated SQL of a saved query runs in any SQLite: it calls none of the functions only a Vorlix
// connection has and uses no LIKE (whose Access wildcards plain SQLite reads otherwise).
bool IsPlainSqlite(const std::string& sql)
{
    std::string lower;
    lower.reserve(sql.size());
    for (char c : sql) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("access_") == std::string::npos && lower.find("like") == std::string::npos;
}

// Stores the rows a saved query gives now as a table of the same name.
Status StoreRows(Connection& source, sqlite3* target, const std::string& name)
{
    auto cursor = source.Query("SELECT * FROM [" + name + "]");
    if (!cursor) return cursor.status();
    sqlite3_stmt* reader = (*cursor)->Statement();
    const int columns = sqlite3_column_count(reader);
    std::string create = "CREATE TABLE " + QuoteIdentifier(name) + "(";
    std::string insert = "INSERT INTO " + QuoteIdentifier(name) + " VALUES (";
    for (int c = 0; c < columns; ++c) {
        const char* column = sqlite3_column_name(reader, c);
        const char* type = sqlite3_column_decltype(reader, c);
        create += (c ? ", " : "") + QuoteIdentifier(column ? column : "");
        if (type) create += std::string(" ") + type;
        insert += c ? ", ?" : "?";
    }
    if (Status s = ExecSqlite(target, create + ")"); !s) return s;
    auto writer = PrepareSqlite(target, insert + ")");
    if (!writer) return writer.status();
    for (;;) {
        const int rc = sqlite3_step(reader);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return Status::Error(sqlite3_errmsg(source.Handle()));
        for (int c = 0; c < columns; ++c) sqlite3_bind_value(writer->get(), c + 1, sqlite3_column_value(reader, c));
        if (sqlite3_step(writer->get()) != SQLITE_DONE) return Status::Error(sqlite3_errmsg(target));
        sqlite3_reset(writer->get());
    }
    return Status::Ok();
}

// The saved queries of an Access file: a view where its SQL is plain SQLite, else its rows as a table; what became
// of each one is written to the table vorlix_export_notes (which also names the indexes that could not be made).
Status CopySavedQueries(Connection& source, sqlite3* target)
{
    for (const SavedQuery& query : source.Access()->SavedQueries()) {
        std::string kind = "not copied";
        std::string text;
        if (!query.IsView()) {
            text = "an action, crosstab or parameter query: only row-returning queries are copied";
        } else if (!query.problem.empty()) {
            text = "it cannot run here: " + query.problem;
        } else if (auto translated = AccessSqlTranslator::Translate(query.sql); !translated) {
            text = translated.message();
        } else if (IsPlainSqlite(*translated)) {
            if (Status s = ExecSqlite(target, "CREATE VIEW " + QuoteIdentifier(query.name) + " AS " + *translated); s) {
                kind = "view";
                text = "the saved query as a view";
            } else {
                text = s.message();
            }
        } else if (Status s = StoreRows(source, target, query.name); s) {
            kind = "rows";
            text = "the rows the saved query gave when copied: its SQL needs Access functions that plain SQLite lacks";
        } else {
            ExecSqlite(target, "DROP TABLE IF EXISTS " + QuoteIdentifier(query.name));
            text = s.message();
        }
        if (Status s = Note(target, query.name, kind, text); !s) return s;
    }
    return Status::Ok();
}

}  // namespace

Status SqliteExporter::Export(Connection& source, const std::filesystem::path& target, ProgressSink& progress)
{
    const std::string targetName = target.string();
    std::error_code ec;
    if (SameFile(target, source.Path()))
        return Status::Error("Cannot copy \"" + source.Path().string() + "\" onto itself.");
    // The copy is built beside the target under a name that carries this process's number, so that the copy a
    // killed run left there can be told from one being written and is removed here.
    RemoveStaleTemporaries(target);
    const std::filesystem::path temporary = TemporarySiblingPath(target);
    auto fail = [&](const std::string& message) {
        std::filesystem::remove(temporary, ec);
        return Status::Error("Cannot write the SQLite copy \"" + targetName + "\": " + message);
    };
    Status result;
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(temporary.string().c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr);
        DatabasePtr db(raw);
        if (rc != SQLITE_OK) return fail(raw ? sqlite3_errmsg(raw) : "out of memory");
        if (Status s = ExecSqlite(raw, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN"); !s)
            return fail(s.message());
        const auto& tables = source.TableNames();
        progress.Begin("Copying tables", static_cast<std::int64_t>(tables.size()));
        for (std::size_t t = 0; t < tables.size(); ++t) {
            const std::string& table = tables[t];
            if (source.IsView(table)) continue;
            if (Status s = CopyTable(source, raw, table, progress); !s)
                return fail("table \"" + table + "\": " + s.message());
            progress.Advance(static_cast<std::int64_t>(t + 1));
        }
        if (source.Access()) {
            if (Status s = CopySavedQueries(source, raw); !s) return fail("saved queries: " + s.message());
        }
        if (Status s = ExecSqlite(raw, "COMMIT"); !s) return fail(s.message());
        if (sqlite3_close(db.release()) != SQLITE_OK) return fail("the file could not be closed.");
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) return fail(ec.message());
    return result;
}

}  // namespace vorlix::db
