// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "core/db/Connection.h"
#include "core/db/QueryRunner.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix::db::test {

/// Creates an SQLite file at `path` by running `sql` in it.
inline void MakeSqliteDatabase(const std::filesystem::path& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const std::string script = "PRAGMA journal_mode=MEMORY; BEGIN;" + sql + ";COMMIT;";
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

/// The float32 blob of the given values.
inline std::string Singles(std::initializer_list<float> values)
{
    std::string bytes;
    for (float v : values) {
        char raw[4];
        std::memcpy(raw, &v, 4);
        bytes.append(raw, 4);
    }
    return bytes;
}

/// The same blob as an SQLite blob literal (X'...').
inline std::string BlobLiteral(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out = "X'";
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out + "'";
}

/// A small inversion database: three stations with DTM and HeliZ, two layer models, a display settings table.
inline std::string InversionDatabaseSql()
{
    return R"(
CREATE TABLE "Initial Inversion Models" ("ID" INTEGER PRIMARY KEY, "Name" VARCHAR(50), "NumLayers" INTEGER,
                                         "LayerDefs" BLOB);
INSERT INTO "Initial Inversion Models" VALUES (1, 'Half space', 1, )" +
           BlobLiteral(Singles({0, 0, 100, 1, 10, 1000, 1, 0})) + R"();
INSERT INTO "Initial Inversion Models" VALUES (2, 'Two layers', 2, )" +
           BlobLiteral(Singles({0, 20, 50, 1, 5, 500, 1, 1, 20, 0, 300, 1, 30, 3000, 1, 0})) + R"();
CREATE TABLE "Stations Table" ("ID" INTEGER PRIMARY KEY, "Elevation" DOUBLE);
CREATE TABLE "Location Lookup Table" ("ID" INTEGER PRIMARY KEY, "Elevation" DOUBLE);
CREATE TABLE "Station Inversions" ("ID" INTEGER PRIMARY KEY, "DTM" DOUBLE, "HeliZ" DOUBLE);
INSERT INTO "Stations Table" VALUES (1, 0), (2, 0), (3, 0);
INSERT INTO "Location Lookup Table" VALUES (1, 0), (2, 0), (3, 0);
INSERT INTO "Station Inversions" VALUES (1, 310.5, 30.5), (2, 320.25, 35), (3, 330, 40);
CREATE TABLE "Database Display Settings" ("Name" VARCHAR(50), "Setting" VARCHAR(255));
INSERT INTO "Database Display Settings" VALUES ('Units', 'metres');
)";
}

/// Opens a database or fails the test.
inline std::unique_ptr<Connection> OpenDatabase(const std::filesystem::path& path)
{
    auto connection = Connection::Open(path);
    EXPECT_TRUE(connection.ok()) << connection.message();
    return connection ? std::move(*connection) : nullptr;
}

/// Runs a select into a grid (all rows).
inline StringGrid SelectGrid(Connection& connection, const std::string& sql)
{
    auto result = QueryRunner::RunSelect(connection, sql, {});
    EXPECT_TRUE(result.ok()) << sql << ": " << result.message();
    return result ? result->grid : StringGrid();
}

/// A copy of a file into `folder` under `name`, optionally cut to `size` bytes.
inline std::filesystem::path CopyFile(const std::filesystem::path& source, const std::filesystem::path& folder,
                                      const std::string& name, std::size_t size = std::string::npos)
{
    auto bytes = ReadWholeFile(source);
    EXPECT_TRUE(bytes.ok());
    std::string content = bytes ? *bytes : std::string();
    if (size < content.size()) content.resize(size);
    const std::filesystem::path target = folder / name;
    std::ofstream(target, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    return target;
}

}  // namespace vorlix::db::test
