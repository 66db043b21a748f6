// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The Access SQL dialect on arbitrary text: the tokenizer keeps every byte, the translator either translates or
// says why, and whatever it produces SQLite can be asked to prepare (with the Access functions registered)
// without crashing. The LIKE matcher and the Format patterns get the same text as pattern and as subject.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/db/AccessFormat.h"
#include "core/db/AccessSqlFunctions.h"
#include "core/db/AccessSqlTranslator.h"
#include "core/db/SqlTokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vorlix::db;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto tokens = TokenizeSql(text)) {
        std::string joined;
        for (const SqlToken& token : *tokens) joined += token.text;
        if (joined != text) std::abort();
    }

    auto translated = AccessSqlTranslator::Translate(text);
    if (!translated && translated.message().rfind("Cannot translate the SQL statement \"", 0) != 0) std::abort();
    if (translated) {
        static sqlite3* db = [] {
            sqlite3* handle = nullptr;
            sqlite3_open(":memory:", &handle);
            AccessSqlFunctions::Register(handle);
            sqlite3_exec(handle, "CREATE TABLE t (a, b); INSERT INTO t VALUES (1, 'x'), (NULL, 2.5);", nullptr, nullptr,
                         nullptr);
            sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, 1 << 16);
            return handle;
        }();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, translated->c_str(), -1, &statement, nullptr) == SQLITE_OK && statement &&
            sqlite3_stmt_readonly(statement)) {
            for (int steps = 0; steps < 8 && sqlite3_step(statement) == SQLITE_ROW; ++steps) {
            }
        }
        sqlite3_finalize(statement);
    }

    const std::size_t half = size / 2;
    (void)AccessSqlFunctions::LikeMatch(text.substr(0, half), text.substr(half));
    (void)AccessFormat::Number(static_cast<double>(size) - 100.25, text.substr(0, 64));
    (void)AccessFormat::Date(DateTimeParts{2021, 3, 4, 13, 5, 9}, text.substr(0, 64));
    return 0;
}
