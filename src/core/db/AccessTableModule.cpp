// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/AccessTableModule.h"

#include <memory>

#include "core/db/AccessTableReader.h"
#include "core/db/SqliteStatement.h"

namespace vorlix::db {
namespace {

// base must stay the first member, because SQLite hands back a sqlite3_vtab* that the callbacks
// cast to AccessVtab. file is borrowed from the module's client data.
struct AccessVtab {
    sqlite3_vtab base{};
    const AccessFile* file = nullptr;
    std::string table;
    std::vector<bool> yesNo;  // per column: a Yes/No column, whose True is -1 in Access
};

// base comes first for the same cast. Each cursor owns its own reader, so several scans of one
// table, such as both sides of a self-join, move independently. rowid is the position of the row
// within the current scan.
struct AccessCursor {
    sqlite3_vtab_cursor base{};
    const AccessVtab* table = nullptr;
    std::unique_ptr<AccessTableReader> reader;
    bool atEnd = true;
    sqlite3_int64 rowid = 0;
};

// Undoes SQL text quoting of a module argument: 'a''b' gives a'b, because the doubled quote adds
// one quote and then skips its twin. An argument without surrounding quotes passes through as
// written.
std::string UnquoteArgument(std::string_view argument)
{
    if (argument.size() >= 2 && argument.front() == '\'' && argument.back() == '\'') {
        std::string out;
        for (std::size_t i = 1; i + 1 < argument.size(); ++i) {
            out += argument[i];
            if (argument[i] == '\'' && argument[i + 1] == '\'') ++i;
        }
        return out;
    }
    return std::string(argument);
}

// Serves as both xCreate and xConnect. argv[3] is the first module argument, since SQLite puts the
// module, database and table names in argv[0] to argv[2]. Errors are allocated with
// sqlite3_mprintf because SQLite frees them with sqlite3_free.
int Connect(sqlite3* db, void* client, int argc, const char* const* argv, sqlite3_vtab** out, char** error)
{
    const auto* file = static_cast<const AccessFile*>(client);
    if (argc < 4) {
        *error = sqlite3_mprintf("vorlix_access needs the name of a table");
        return SQLITE_ERROR;
    }
    const std::string table = UnquoteArgument(argv[3]);
    auto columns = file->Columns(table);
    if (!columns) {
        *error = sqlite3_mprintf("%s", columns.message().c_str());
        return SQLITE_ERROR;
    }
    const std::string declaration = "CREATE TABLE x(" + AccessTableModule::ColumnDefinitions(*columns) + ")";
    if (const int rc = sqlite3_declare_vtab(db, declaration.c_str()); rc != SQLITE_OK) {
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto* vtab = new AccessVtab();
    vtab->file = file;
    vtab->table = table;
    // Builds one flag per column in declared order, which is the index that Column receives.
    for (const AccessColumn& c : *columns) vtab->yesNo.push_back(c.field.type == FieldDataType::Boolean);
    *out = &vtab->base;
    return SQLITE_OK;
}

// Uses no constraints and gives no argvIndex, so Filter gets no arguments and SQLite checks the
// WHERE terms itself on every row. The cost is the same for every plan.
int BestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    info->estimatedCost = 1.0e6;
    info->estimatedRows = 100000;
    return SQLITE_OK;
}

// Also used as xDestroy: dropping the virtual table frees only this object and leaves the Access
// file untouched.
int Disconnect(sqlite3_vtab* vtab)
{
    delete reinterpret_cast<AccessVtab*>(vtab);
    return SQLITE_OK;
}

int Open(sqlite3_vtab* base, sqlite3_vtab_cursor** out)
{
    auto* vtab = reinterpret_cast<AccessVtab*>(base);
    auto reader = AccessTableReader::Open(*vtab->file, vtab->table);
    if (!reader) {
        // The earlier message is freed before the new one replaces it, so repeated failures do not
        // leak.
        sqlite3_free(base->zErrMsg);
        base->zErrMsg = sqlite3_mprintf("%s", reader.message().c_str());
        return SQLITE_ERROR;
    }
    auto* cursor = new AccessCursor();
    cursor->reader = std::move(*reader);
    cursor->table = vtab;
    *out = &cursor->base;
    return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* base)
{
    delete reinterpret_cast<AccessCursor*>(base);
    return SQLITE_OK;
}

// Moves the cursor on; a table that cannot be read whole is an error of the statement, not a shorter table.
int Advance(sqlite3_vtab_cursor* base)
{
    auto* cursor = reinterpret_cast<AccessCursor*>(base);
    cursor->atEnd = !cursor->reader->Next();
    if (cursor->atEnd && !cursor->reader->status().ok()) {
        sqlite3_free(base->pVtab->zErrMsg);
        base->pVtab->zErrMsg = sqlite3_mprintf("%s", cursor->reader->status().message().c_str());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor* base, int, const char*, int, sqlite3_value**)
{
    auto* cursor = reinterpret_cast<AccessCursor*>(base);
    // Filter ignores the plan arguments and rewinds instead, so a cursor that SQLite runs again,
    // as an inner loop of a join is, starts from the first row. The first row gets rowid 0.
    cursor->reader->Rewind();
    cursor->rowid = 0;
    return Advance(base);
}

int Next(sqlite3_vtab_cursor* base)
{
    // The rowid is raised before advancing, so rows are numbered 0, 1, 2 in scan order.
    ++reinterpret_cast<AccessCursor*>(base)->rowid;
    return Advance(base);
}

int Eof(sqlite3_vtab_cursor* base)
{
    return reinterpret_cast<AccessCursor*>(base)->atEnd;
}

int Column(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int column)
{
    auto* cursor = reinterpret_cast<AccessCursor*>(base);
    const AccessValue value = cursor->reader->Value(static_cast<std::size_t>(column));
    switch (value.kind) {
        case AccessValue::Kind::Null:
            sqlite3_result_null(ctx);
            break;
        case AccessValue::Kind::Integer:
            // A nonzero Yes/No value becomes -1, Access's True. Zero, and every value of other
            // integer columns, passes through unchanged.
            if (value.integer != 0 && cursor->table->yesNo[static_cast<std::size_t>(column)]) {
                sqlite3_result_int(ctx, -1);
                break;
            }
            sqlite3_result_int64(ctx, value.integer);
            break;
        case AccessValue::Kind::Real:
            sqlite3_result_double(ctx, value.real);
            break;
        case AccessValue::Kind::Text:
            // The bytes view the reader's scratch buffer, which the next decode replaces, so
            // SQLite must copy them with SQLITE_TRANSIENT.
            sqlite3_result_text64(ctx, value.bytes.data(), value.bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        case AccessValue::Kind::Blob:
            sqlite3_result_blob64(ctx, value.bytes.data(), value.bytes.size(), SQLITE_TRANSIENT);
            break;
    }
    return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid)
{
    *rowid = reinterpret_cast<AccessCursor*>(base)->rowid;
    return SQLITE_OK;
}

// The module has no xUpdate, so SQLite refuses writes to these tables.
const sqlite3_module kModule = [] {
    sqlite3_module m{};
    m.iVersion = 1;
    m.xCreate = Connect;
    m.xConnect = Connect;
    m.xBestIndex = BestIndex;
    m.xDisconnect = Disconnect;
    m.xDestroy = Disconnect;
    m.xOpen = Open;
    m.xClose = Close;
    m.xFilter = Filter;
    m.xNext = Next;
    m.xEof = Eof;
    m.xColumn = Column;
    m.xRowid = Rowid;
    return m;
}();

}  // namespace

Status AccessTableModule::Register(sqlite3* db, const AccessFile& file)
{
    // The file is passed as client data and cast back to const in Connect. The const_cast is there
    // only because SQLite takes a void*. With a null destructor, SQLite never frees the file.
    if (sqlite3_create_module_v2(db, "vorlix_access", &kModule, const_cast<AccessFile*>(&file), nullptr) != SQLITE_OK)
        return Status::Error(sqlite3_errmsg(db));
    return Status::Ok();
}

Status AccessTableModule::CreateTable(sqlite3* db, std::string_view table)
{
    // The name appears twice: as a quoted identifier for the new table, and as a quoted text
    // argument that UnquoteArgument turns back into the plain name in Connect.
    return ExecSqlite(
        db, "CREATE VIRTUAL TABLE main." + QuoteIdentifier(table) + " USING vorlix_access(" + QuoteText(table) + ")");
}

// Connect wraps this text in "CREATE TABLE x(...)" for sqlite3_declare_vtab, so its column order
// must match the column numbers the reader uses.
std::string AccessTableModule::ColumnDefinitions(const std::vector<AccessColumn>& columns)
{
    std::vector<FieldInfo> fields;
    fields.reserve(columns.size());
    for (const AccessColumn& c : columns) fields.push_back(c.field);
    return SqliteColumnDefinitions(fields);
}

}  // namespace vorlix::db
