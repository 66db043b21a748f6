// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/SqliteStatement.h"

#include <algorithm>
#include <cctype>

#include "core/db/NameCase.h"

namespace vorlix::db {
namespace {

bool OnlyBlanksAndComments(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= 32 || c == ';') {
            ++i;
        } else if (text.substr(i, 2) == "--") {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (text.substr(i, 2) == "/*") {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
        } else {
            return false;
        }
    }
    return true;
}

// `text` between two `quote` characters, each quote inside doubled.
std::string Quoted(std::string_view text, char quote)
{
    // For example, a"b quoted with '"' gives "a""b".
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote) out += quote;
    }
    out += quote;
    return out;
}

}  // namespace

Result<StatementPtr> PrepareSqlite(sqlite3* db, std::string_view sql)
{
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    // sqlite3_prepare_v2 compiles only the first statement and sets `tail` to the text after it.
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    // The statement is wrapped before rc is checked, so whatever SQLite produced is finalised on
    // every failure return.
    StatementPtr statement(raw);
    if (rc != SQLITE_OK) return Status::Error(sqlite3_errmsg(db));
    // Text of only blanks or comments prepares with SQLITE_OK but yields no statement.
    if (!statement) return Status::Error("The SQL text holds no statement.");
    if (tail &&
        !OnlyBlanksAndComments(std::string_view(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail))))
        return Status::Error("Characters found after end of SQL statement.");
    return statement;
}

Status ExecSqlite(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return Status::Ok();
    // The message from sqlite3_exec is allocated by SQLite and must be released with sqlite3_free;
    // the connection's last error is the fallback.
    std::string message = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    return Status::Error(message);
}

Status BindParameters(sqlite3_stmt* statement, const SqlParameters& parameters)
{
    // SQLite numbers parameters from 1, and the count is the highest index in use.
    const int count = sqlite3_bind_parameter_count(statement);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(statement, i);
        // Nameless parameters ("?" or "?NNN") cannot be matched by name, so they are reported as
        // having no value.
        if (!name || !*name) return Status::Error("No value given for one or more required parameters.");
        // The first character is the ":", "@" or "$" prefix; the rest is compared with each name
        // through EqualNoCase, and the first match wins when names repeat.
        const std::string_view bare(name + 1);
        const auto found = std::find_if(parameters.begin(), parameters.end(),
                                        [&](const SqlParameter& p) { return EqualNoCase(p.name, bare); });
        if (found == parameters.end()) return Status::Error("No value given for one or more required parameters.");
        int rc = SQLITE_OK;
        if (const auto* integer = std::get_if<std::int64_t>(&found->value)) {
            rc = sqlite3_bind_int64(statement, i, *integer);
        } else if (const auto* real = std::get_if<double>(&found->value)) {
            rc = sqlite3_bind_double(statement, i, *real);
        } else if (const auto* text = std::get_if<std::string>(&found->value)) {
            // SQLITE_TRANSIENT makes SQLite copy the bytes, so `parameters` need not outlive the
            // statement.
            rc = sqlite3_bind_text64(statement, i, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else if (const auto* blob = std::get_if<BlobValue>(&found->value)) {
            rc = sqlite3_bind_blob64(statement, i, blob->bytes.data(), blob->bytes.size(), SQLITE_TRANSIENT);
        } else {
            // std::monostate binds as NULL.
            rc = sqlite3_bind_null(statement, i);
        }
        if (rc != SQLITE_OK) return Status::Error(sqlite3_errmsg(sqlite3_db_handle(statement)));
    }
    return Status::Ok();
}

std::string QuoteIdentifier(std::string_view name)
{
    return Quoted(name, '"');
}

std::string QuoteText(std::string_view text)
{
    return Quoted(text, '\'');
}

}  // namespace vorlix::db
