// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/AccessProvider.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/db/AccessSqlTranslator.h"
#include "core/db/AccessTableModule.h"
#include "core/db/AccessTableReader.h"
#include "core/db/NameCase.h"
#include "core/db/SqliteStatement.h"

namespace vorlix::db {
namespace {

// Text values are copied as they are and Integer values are printed in decimal. Any other kind,
// Null included, gives "", so a missing Name1, Name2 or Expression reads as empty.
std::string TextValue(const AccessValue& value)
{
    if (value.kind == AccessValue::Kind::Text) return std::string(value.bytes);
    if (value.kind == AccessValue::Kind::Integer) return std::to_string(value.integer);
    return {};
}

}  // namespace

Result<std::unique_ptr<AccessProvider>> AccessProvider::Open(const std::filesystem::path& path, sqlite3* db)
{
    // A failure to open the file is passed back as it is, before any SQLite setup is done.
    auto file = AccessFile::Open(path);
    if (!file) return file.status();
    auto provider = std::unique_ptr<AccessProvider>(new AccessProvider());
    provider->file_ = std::move(*file);
    // The module has to be registered before any CreateTable call, because each virtual table
    // names it.
    if (Status s = AccessTableModule::Register(db, *provider->file_); !s) return s;

    std::vector<std::string> tables;
    // A damaged table is still pushed into the list below. Its message is stored under the
    // upper-case name, so UnavailableMessage finds it whatever case the caller uses.
    for (const std::string& table : provider->file_->UserTables()) {
        // A table that cannot be read stays listed; using it gives the reason.
        if (Status s = AccessTableModule::CreateTable(db, table); !s)
            provider->damagedTables_[UpperAscii(table)] = s.message();
        tables.push_back(table);
    }
    // If loading the saved queries fails, Open fails as a whole and the partly built provider is
    // destroyed.
    if (Status s = provider->LoadSavedQueries(db); !s) return s;

    std::vector<std::string> views;
    // Each saved query goes to exactly one list: views next to the tables, everything else into
    // procedureNames_.
    for (const SavedQuery& query : provider->savedQueries_) {
        (query.IsView() ? views : provider->procedureNames_).push_back(query.name);
    }
    // Tables and views are sorted apart and then appended, so that TableNames gives all tables
    // first, then all views, each group in name order.
    SortNoCase(tables);
    SortNoCase(views);
    SortNoCase(provider->procedureNames_);
    provider->tableNames_ = std::move(tables);
    provider->tableNames_.insert(provider->tableNames_.end(), views.begin(), views.end());
    return provider;
}

// The file keeps each saved query as rows of MSysQueries; rebuild the SQL of each and make the select queries
// views. A query whose SQL cannot be carried over stays listed, with the reason kept for when it is used.
Status AccessProvider::LoadSavedQueries(sqlite3* db)
{
    // Without MSysQueries no SQL can be rebuilt, so every catalogue entry is listed with the same
    // problem. When the catalogue is empty, the loop adds nothing and loading succeeds.
    if (file_->Queries().empty() || !file_->HasTable("MSysQueries")) {
        for (const AccessQueryEntry& entry : file_->Queries()) {
            SavedQuery query;
            query.name = entry.name;
            query.problem = "its definition (MSysQueries) cannot be read.";
            savedQueries_.push_back(std::move(query));
        }
        return Status::Ok();
    }
    std::map<std::uint32_t, std::vector<SavedQueryRow>> rowsById;
    if (auto reader = AccessTableReader::Open(*file_, "MSysQueries")) {
        const auto& columns = (*reader)->Columns();
        // Columns are looked up by name, ignoring case. A name that is not found gives
        // columns.size().
        auto index = [&](std::string_view name) -> std::size_t {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (UpperAscii(columns[i].field.name) == UpperAscii(name)) return i;
            }
            return columns.size();
        };
        const std::size_t attribute = index("Attribute"), expression = index("Expression"), flag = index("Flag"),
                          name1 = index("Name1"), name2 = index("Name2"), objectId = index("ObjectId");
        while ((*reader)->Next()) {
            SavedQueryRow row;
            const AccessValue id = (*reader)->Value(objectId);
            const AccessValue attr = (*reader)->Value(attribute);
            const AccessValue flagValue = (*reader)->Value(flag);
            // An Attribute that is not an integer counts as 0. A Flag that is not an integer
            // leaves row.flag at its default.
            row.attribute = attr.kind == AccessValue::Kind::Integer ? static_cast<int>(attr.integer) : 0;
            if (flagValue.kind == AccessValue::Kind::Integer) row.flag = static_cast<int>(flagValue.integer);
            row.expression = TextValue((*reader)->Value(expression));
            row.name1 = TextValue((*reader)->Value(name1));
            row.name2 = TextValue((*reader)->Value(name2));
            // Rows are grouped by the low 24 bits of ObjectId, the same key that entry.id is
            // looked up with below. For example, 0x01000042 and 0x00000042 land in the same group.
            rowsById[static_cast<std::uint32_t>(id.integer) & 0xFFFFFF].push_back(std::move(row));
        }
        // A read error while scanning stops the loading, and Open then fails with that status.
        if (!(*reader)->status().ok()) return (*reader)->status();
    }

    for (const AccessQueryEntry& entry : file_->Queries()) {
        // operator[] yields an empty row list for an entry with no MSysQueries rows, and Build is
        // still called with it.
        SavedQuery query = SavedQueryBuilder::Build(entry.name, rowsById[entry.id]);
        if (query.IsView() && query.problem.empty()) {
            // Only views without an earlier problem are translated and created. A failure at
            // either step becomes the query's problem rather than an error of Open.
            auto translated = AccessSqlTranslator::Translate(query.sql);
            if (!translated) {
                query.problem = translated.message();
            } else if (Status s =
                           ExecSqlite(db, "CREATE TEMP VIEW " + QuoteIdentifier(query.name) + " AS " + *translated);
                       !s) {
                query.problem = s.message();
            }
        }
        savedQueries_.push_back(std::move(query));
    }
    // A view is only checked when it is used; try each now so that the table list can say which ones run.
    for (SavedQuery& query : savedQueries_) {
        if (!query.IsView() || !query.problem.empty()) continue;
        // A view that fails to prepare is dropped. That leaves in "temp" only views that prepare,
        // while the query keeps its message for UnavailableMessage.
        auto check = PrepareSqlite(db, "SELECT * FROM temp." + QuoteIdentifier(query.name));
        if (!check) {
            query.problem = check.message();
            ExecSqlite(db, "DROP VIEW temp." + QuoteIdentifier(query.name));
        }
    }
    return Status::Ok();
}

bool AccessProvider::IsTable(std::string_view name) const
{
    // The check runs against the file's user tables, not tableNames_, so views and saved queries
    // never count as tables here.
    return std::any_of(file_->UserTables().begin(), file_->UserTables().end(),
                       [&](const std::string& table) { return EqualNoCase(table, name); });
}

std::string AccessProvider::UnavailableMessage(std::string_view name) const
{
    // Damaged tables are checked before saved queries. The first saved query with a problem whose
    // name matches, ignoring case, gives the message.
    const std::string wanted = UpperAscii(name);
    if (const auto damaged = damagedTables_.find(wanted); damaged != damagedTables_.end()) return damaged->second;
    for (const SavedQuery& query : savedQueries_) {
        if (!query.problem.empty() && EqualNoCase(query.name, name))
            return "The saved query \"" + query.name + "\" cannot run here: " + query.problem;
    }
    return {};
}

Result<bool> AccessProvider::CopyTables(sqlite3* db, const std::set<std::string>& tables)
{
    bool copied = false;
    for (const std::string& table : tables) {
        const std::string key = UpperAscii(table);
        // Names are keyed in upper case, so names that differ only in case are copied once. Views
        // and unknown names are skipped without an error.
        if (copied_.count(key) || !IsTable(table)) continue;
        auto columns = file_->Columns(table);
        if (!columns) return columns.status();
        const std::string name = QuoteIdentifier(table);
        // One ExecSqlite runs both statements. The temp table takes the virtual table's column
        // definitions and is filled from "main", where the virtual table lives.
        const std::string sql = "CREATE TEMP TABLE " + name + "(" + AccessTableModule::ColumnDefinitions(*columns) +
                                "); INSERT INTO temp." + name + " SELECT * FROM main." + name + ";";
        if (Status s = ExecSqlite(db, sql); !s) {
            // The half-made copy is dropped and the name stays out of copied_, so a later call
            // tries again. Tables copied earlier in this call stay copied.
            ExecSqlite(db, "DROP TABLE IF EXISTS temp." + name);
            return s;
        }
        copied_.insert(key);
        copied = true;
    }
    // True if at least one table was copied during this call.
    return copied;
}

}  // namespace vorlix::db
