// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/Connection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <set>

#include "core/db/AccessProvider.h"
#include "core/db/AccessSqlFunctions.h"
#include "core/db/AccessSqlTranslator.h"
#include "core/db/NameCase.h"
#include "core/db/SqlTokenizer.h"
#include "core/util/FileChecks.h"

namespace vorlix::db {
namespace {

// Names in brackets become double-quoted identifiers. SQLite would read an unknown one as a text value
// ("SELECT [Nothing]" giving the text Nothing); with double-quoted texts switched off it is an error instead.
void RefuseUnknownNames(sqlite3* db)
{
    // Both the DML and the DDL setting are switched off, so a view or trigger created through this
    // connection also rejects an unknown name. Open calls this right after the handle exists,
    // before the catalog or any user statement is prepared.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

// Collects the Access tables a statement reads while SQLite prepares it.
struct ReadTracker {
    // Asked by TrackReads whether a name is an Access table; Prepare installs the authorizer only
    // when an Access provider exists, so this is then set.
    const AccessProvider* access = nullptr;
    // A set, so a table read many times counts once; Prepare treats two or more entries as a
    // complex statement.
    std::set<std::string> tables;
    // Set when any tracked read happens inside a view, which also makes the statement complex.
    bool throughView = false;
};

// SQLite calls this authorizer for each access while it prepares a statement. It always returns
// SQLITE_OK, so it only records and never denies. Only column reads in the "main" schema of names
// the provider knows as tables count, so reads of copies in "temp" are skipped. The last argument
// is the innermost view or trigger, so non-null means the read came through one.
int TrackReads(void* data, int action, const char* table, const char*, const char* database, const char* view)
{
    auto* tracker = static_cast<ReadTracker*>(data);
    if (action == SQLITE_READ && table && database && std::string_view(database) == "main" &&
        tracker->access->IsTable(table)) {
        tracker->tables.insert(table);
        if (view) tracker->throughView = true;
    }
    return SQLITE_OK;
}

// Joins and subqueries make SQLite scan a table many times: over the virtual tables that means many passes
// through the file, so such statements get real (copied) tables.
bool HasJoinOrSubquery(std::string_view sql)
{
    auto tokens = TokenizeSql(sql);
    // A text the tokenizer cannot read counts as complex, so it takes the copying path.
    if (!tokens) return true;
    int selects = 0;
    for (const SqlToken& token : *tokens) {
        if (token.kind != SqlTokenKind::Word) continue;
        const std::string word = UpperAscii(token.text);
        if (word == "JOIN") return true;
        if (word == "SELECT") ++selects;
    }
    // A subquery or UNION shows up as a second SELECT word: "SELECT a FROM t WHERE b IN (SELECT b
    // FROM u)" gives 2, so true; one SELECT with no JOIN gives false.
    return selects > 1;
}

// The first significant token of a statement in upper case; "" when there is none or the text cannot be read.
std::string FirstWord(std::string_view sql)
{
    auto tokens = TokenizeSql(sql);
    // Untokenizable text yields "", which matches no keyword, so StartsWithChange and
    // IsChangeStatement both return false for it.
    if (!tokens) return {};
    for (const SqlToken& token : *tokens) {
        if (IsSignificant(token)) return UpperAscii(token.text);
    }
    return {};
}

bool IsOneOf(const std::string& word, std::initializer_list<std::string_view> words)
{
    // The comparison is exact, so the word must already be upper case, as FirstWord returns it.
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A statement that changes data or schema (SQLite refuses some of these on virtual tables with its own message
// before the read-only check could say why).
bool StartsWithChange(std::string_view sql)
{
    // Prepare checks this on the translated text before SQLite sees it, so the read-only message
    // is what the user gets.
    return IsOneOf(FirstWord(sql), {"INSERT", "UPDATE", "DELETE", "REPLACE", "CREATE", "DROP", "ALTER", "VACUUM",
                                    "REINDEX", "ATTACH", "DETACH"});
}

// The file extensions of databases and the provider each opens with.
struct DatabaseExtension {
    std::string_view extension;
    DatabaseKind kind;
};
// Order matters: FileExtensions lists the entries in this order, and KindFor returns the first
// match.
constexpr std::array<DatabaseExtension, 5> kDatabaseExtensions = {{{".mdb", DatabaseKind::Access},
                                                                   {".accdb", DatabaseKind::Access},
                                                                   {".sqlite", DatabaseKind::Sqlite},
                                                                   {".sqlite3", DatabaseKind::Sqlite},
                                                                   {".db", DatabaseKind::Sqlite}}};

bool IsChangeStatement(std::string_view sql)
{
    // Only row-changing statements; Execute uses this to pick sqlite3_changes64, which counts this
    // statement's own rows and not rows changed by triggers.
    return IsOneOf(FirstWord(sql), {"INSERT", "UPDATE", "DELETE", "REPLACE"});
}

}  // namespace

// Defined here, where AccessProvider is a complete type, so the unique_ptr can delete it.
Connection::~Connection() = default;

const std::vector<std::string>& Connection::FileExtensions()
{
    // Built once, on the first call; the static's initialization runs on one thread only.
    static const std::vector<std::string> extensions = [] {
        std::vector<std::string> list;
        for (const DatabaseExtension& known : kDatabaseExtensions) list.emplace_back(known.extension);
        return list;
    }();
    return extensions;
}

std::optional<DatabaseKind> Connection::KindFor(const std::filesystem::path& path)
{
    // extension() takes the part after the last dot: "Data.Backup.DB" gives ".DB", then ".db",
    // then Sqlite. A name with no dot gives "", which matches nothing.
    const std::string extension = LowerAscii(path.extension().string());
    for (const DatabaseExtension& known : kDatabaseExtensions) {
        if (known.extension == extension) return known.kind;
    }
    return std::nullopt;
}

std::string Connection::ConnectionStringFor(const std::filesystem::path& path)
{
    const std::string extension = LowerAscii(path.extension().string());
    const std::string name = path.string();
    if (extension == ".mdb")
        return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + name + ";User Id=admin;Password=;";
    if (extension == ".accdb")
        return "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + name + ";Persist Security Info=False;";
    // The Access extensions have returned above, so this matches only the three SQLite ones.
    if (KindFor(path)) return "Provider=SQLite;Data Source=" + name + ";";
    return {};
}

Result<std::unique_ptr<Connection>> Connection::Open(const std::filesystem::path& path)
{
    const std::string name = path.string();
    const auto kind = KindFor(path);
    if (!kind) {
        return Status::Error("Cannot open \"" + name +
                             "\": Vorlix opens databases with the extensions .mdb, .accdb, "
                             ".sqlite, .sqlite3 and .db.");
    }
    // Checked before any library sees the path: a FIFO or device would block the reader forever.
    if (const std::optional<std::string> problem = InputFileProblem(path))
        return Status::Error("Cannot open the database \"" + name + "\": " + *problem + ".");

    // new is used because the constructor is private.
    auto connection = std::unique_ptr<Connection>(new Connection());
    connection->path_ = path;
    connection->kind_ = *kind;
    connection->connectionString_ = ConnectionStringFor(path);

    sqlite3* raw = nullptr;
    if (*kind == DatabaseKind::Access) {
        // An Access file gets an in-memory SQLite database; AccessProvider puts the file's tables
        // into it.
        const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Handed to db_ before rc is checked: sqlite3_open_v2 can return a handle even on failure,
        // and db_ then closes it on every early return.
        connection->db_.reset(raw);
        if (rc != SQLITE_OK) return Status::Error("Cannot open the database \"" + name + "\": out of memory.");
        RefuseUnknownNames(raw);
        if (!AccessSqlFunctions::Register(raw))
            return Status::Error("Cannot open the database \"" + name + "\": " + sqlite3_errmsg(raw));
        auto access = AccessProvider::Open(path, raw);
        if (!access) return access.status();
        connection->access_ = std::move(*access);
        // An Access file is always read-only, whatever its file permissions.
        connection->readOnly_ = true;
        connection->tableNames_ = connection->access_->TableNames();
        // The number of real tables marks where the views start in tableNames_, which IsView
        // relies on.
        connection->tableCount_ = connection->access_->File().UserTables().size();
        connection->procedureNames_ = connection->access_->ProcedureNames();
        return connection;
    }

    // No SQLITE_OPEN_CREATE: a missing file fails here instead of becoming a new, empty database.
    const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    connection->db_.reset(raw);
    if (rc != SQLITE_OK)
        return Status::Error("Cannot open the database \"" + name +
                             "\": " + (raw ? sqlite3_errmsg(raw) : "out of memory") + ".");
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(raw, 5000);
    RefuseUnknownNames(raw);
    // sqlite3_db_readonly returns 1 only for a read-only main database.
    connection->readOnly_ = sqlite3_db_readonly(raw, "main") == 1;
    if (!AccessSqlFunctions::Register(raw))
        return Status::Error("Cannot open the database \"" + name + "\": " + sqlite3_errmsg(raw));
    // The catalog query is the first real read of the file, so a file that is not a database or is
    // damaged shows up here; sqlite3_errcode tells the two apart.
    if (Status s = connection->LoadSqliteCatalog(); !s) {
        const int code = sqlite3_errcode(raw);
        if (code == SQLITE_NOTADB) return Status::Error("The file \"" + name + "\" is not an SQLite database.");
        if (code == SQLITE_CORRUPT) return Status::Error("The database \"" + name + "\" is damaged.");
        return Status::Error("Cannot open the database \"" + name + "\": " + s.message());
    }
    return connection;
}

Status Connection::LoadSqliteCatalog()
{
    auto statement = PrepareSqlite(db_.get(),
                                   "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') AND "
                                   "name NOT GLOB 'sqlite_*'");
    if (!statement) return statement.status();
    std::vector<std::string> tables;
    std::vector<std::string> views;
    for (;;) {
        const int rc = sqlite3_step(statement->get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return Status::Error(sqlite3_errmsg(db_.get()));
        const auto* tableName = reinterpret_cast<const char*>(sqlite3_column_text(statement->get(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement->get(), 1));
        // Rows with a null name or type are skipped rather than pushed.
        if (!tableName || !type) continue;
        (std::string_view(type) == "view" ? views : tables).push_back(tableName);
    }
    // Tables first, then views, each sorted: tables {b, A} and view {v} give ["A", "b", "v"] with
    // tableCount_ 2.
    SortNoCase(tables);
    SortNoCase(views);
    tableCount_ = tables.size();
    tableNames_ = std::move(tables);
    tableNames_.insert(tableNames_.end(), views.begin(), views.end());
    return Status::Ok();
}

void Connection::Interrupt()
{
    // sqlite3_interrupt may be called from another thread while a statement runs; with no handle
    // this does nothing.
    if (db_) sqlite3_interrupt(db_.get());
}

std::string Connection::ReadOnlyMessage() const
{
    return "The database \"" + path_.string() +
           "\" is open read-only: Vorlix never changes Access files. To change its data, make an editable SQLite "
           "copy with \"vorlix-cli to-sqlite\" and open that copy.";
}

std::string Connection::Explain(const std::string& message) const
{
    static constexpr std::string_view kNoSuchTable = "no such table: ";
    // Only for Access: "no such table" can mean the provider could not offer the table, and its
    // reason replaces SQLite's text. rfind at 0 is a prefix test; "no such table: temp.Orders" is
    // looked up as "Orders". An empty reason keeps the message.
    if (access_ && message.rfind(kNoSuchTable, 0) == 0) {
        std::string table = message.substr(kNoSuchTable.size());
        if (table.rfind("temp.", 0) == 0) table = table.substr(5);
        const std::string why = access_->UnavailableMessage(table);
        if (!why.empty()) return why;
    }
    return message;
}

Result<StatementPtr> Connection::Prepare(std::string_view sql, const SqlParameters& parameters)
{
    // Every statement is translated first, for the dialect of the kind of file that is open.
    auto translated = AccessSqlTranslator::Translate(
        sql, access_ ? AccessSqlTranslator::Target::AccessFile : AccessSqlTranslator::Target::SqliteFile);
    if (!translated) return translated.status();
    sqlite3* db = db_.get();
    if (access_ && StartsWithChange(*translated)) return Status::Error(ReadOnlyMessage());

    // The tracker lives on this stack frame; the authorizer is removed right after preparing, even
    // when preparing fails, before the tracker goes away.
    ReadTracker tracker{access_.get(), {}, false};
    if (access_) sqlite3_set_authorizer(db, TrackReads, &tracker);
    auto statement = PrepareSqlite(db, *translated);
    if (access_) sqlite3_set_authorizer(db, nullptr, nullptr);
    if (!statement) return Status::Error(Explain(statement.message()));

    if (access_) {
        // This catches a write that the first-word check missed because the statement starts with
        // some other word.
        if (!sqlite3_stmt_readonly(statement->get())) return Status::Error(ReadOnlyMessage());
        // For example, "SELECT * FROM A JOIN A ..." reads one Access table but has JOIN, so it is
        // complex.
        const bool complex = tracker.tables.size() >= 2 || tracker.throughView || HasJoinOrSubquery(*translated);
        // A complex statement that reads no Access table has nothing to copy and keeps its first
        // preparation.
        if (complex && !tracker.tables.empty()) {
            auto copied = access_->CopyTables(db, tracker.tables);
            if (!copied) return copied.status();
            // True means tables were copied, so the statement is prepared again to read from the
            // copies; the authorizer is not installed for this second preparation.
            if (*copied) {
                statement = PrepareSqlite(db, *translated);
                if (!statement) return Status::Error(Explain(statement.message()));
            }
        }
    }
    // Parameters are bound only to the final prepared statement.
    if (Status s = BindParameters(statement->get(), parameters); !s) return s;
    return std::move(*statement);
}

Result<std::unique_ptr<QueryCursor>> Connection::Query(std::string_view sql, const SqlParameters& parameters)
{
    auto statement = Prepare(sql, parameters);
    if (!statement) return statement.status();
    return std::make_unique<QueryCursor>(std::move(*statement));
}

Result<std::int64_t> Connection::Execute(std::string_view sql, const SqlParameters& parameters)
{
    auto statement = Prepare(sql, parameters);
    if (!statement) return statement.status();
    sqlite3* db = db_.get();
    // sqlite3_stmt_readonly is false for every writing statement, so on an SQLite file the catalog
    // is reloaded after an INSERT too.
    const bool changesSchema = !sqlite3_stmt_readonly(statement->get());
    const sqlite3_int64 before = sqlite3_total_changes64(db);
    for (;;) {
        const int rc = sqlite3_step(statement->get());
        if (rc == SQLITE_DONE) break;
        // Stepping to the end discards any rows; a failure goes through Explain.
        if (rc != SQLITE_ROW) return Status::Error(Explain(sqlite3_errmsg(db)));
    }
    const std::int64_t changed =
        IsChangeStatement(sqlite3_sql(statement->get())) ? sqlite3_changes64(db) : sqlite3_total_changes64(db) - before;
    // Reset, so the finished statement does not keep the database busy.
    statement->reset();
    // Access catalogs never change here; the reload's status is ignored.
    if (changesSchema && !access_) LoadSqliteCatalog();
    return changed;
}

bool Connection::IsView(std::string_view name) const
{
    // Only the slice after the first tableCount_ entries, the views, is searched.
    return std::any_of(tableNames_.begin() + static_cast<std::ptrdiff_t>(tableCount_), tableNames_.end(),
                       [&](const std::string& view) { return EqualNoCase(view, name); });
}

Result<std::vector<FieldInfo>> Connection::Fields(std::string_view table)
{
    // Built once: used both for a name missing from the catalog and for a table_info that returns
    // no columns.
    const std::string missing =
        "The table \"" + std::string(table) + "\" does not exist in \"" + path_.string() + "\".";
    const bool listed = std::any_of(tableNames_.begin(), tableNames_.end(),
                                    [&](const std::string& name) { return EqualNoCase(name, table); });
    if (!listed) return Status::Error(missing);
    if (access_) {
        const std::string why = access_->UnavailableMessage(table);
        if (!why.empty()) return Status::Error(why);
    }
    if (access_ && access_->IsTable(table)) {
        auto columns = access_->File().Columns(table);
        if (!columns) return columns.status();
        std::vector<FieldInfo> fields;
        for (const AccessColumn& column : *columns) fields.push_back(column.field);
        return fields;
    }
    auto statement = PrepareSqlite(db_.get(), "PRAGMA table_info(" + QuoteIdentifier(table) + ")");
    if (!statement) return statement.status();
    struct Column {
        std::string name;
        std::string type;
        int pk;
    };
    std::vector<Column> columns;
    int keys = 0;
    for (;;) {
        const int rc = sqlite3_step(statement->get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return Status::Error(sqlite3_errmsg(db_.get()));
        // table_info columns: 1 is the name, 2 the declared type, 5 the column's place in the
        // primary key (0 when not part of it).
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement->get(), 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement->get(), 2));
        const int pk = sqlite3_column_int(statement->get(), 5);
        if (pk > 0) ++keys;
        columns.push_back({name ? name : "", type ? type : "", pk});
    }
    if (columns.empty()) return Status::Error(missing);
    std::vector<FieldInfo> fields;
    for (const Column& c : columns) {
        // A rowid alias needs a one-column key declared exactly INTEGER in any case: "id INTEGER
        // PRIMARY KEY" gives true, "id INT PRIMARY KEY" false, and a two-column key false for both
        // columns.
        const bool rowid = keys == 1 && c.pk == 1 && UpperAscii(c.type) == "INTEGER";
        fields.push_back(FieldFromDeclaration(c.name, c.type, rowid));
    }
    return fields;
}

}  // namespace vorlix::db
