// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/FieldDataType.h"
#include "core/db/JetProperties.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// One column of an Access table as the reader decodes it.
struct AccessColumn {
    int mdbType = 0;     ///< libmdb's column type code
    int storedSize = 0;  ///< bytes the column occupies (text: bytes, not characters)
    int scale = 0;       ///< digits after the point of a NUMERIC column
    bool calculated = false;
    int resultType = 0;  ///< for a calculated column: the libmdb type code of its result
    FieldInfo field;     ///< name, report type and size, SQLite declared type
};

/// A saved query of the file and the catalogue id that MSysQueries rows refer to.
struct AccessQueryEntry {
    std::string name;
    std::uint32_t id = 0;  ///< the low 24 bits of the MSysObjects id
};

/// One index of an Access table.
struct AccessIndex {
    std::string name;
    bool primaryKey = false;
    bool unique = false;
    std::vector<std::string> columns;  ///< in key order
    std::vector<bool> descending;      ///< per column
};

/// An Access database file (Jet 3, Jet 4 or ACE) opened read-only through libmdb. Owns the libmdb handle; every
/// reader of a table works on its own clone of it (`AccessTableReader`). Nothing here ever writes to the file:
/// libmdb's write functions are never called and the file is opened read-only.
///
/// The catalogue (MSysObjects) is read here with the same bounded row reader as every table, and the column
/// properties with `JetProperties`, rather than with libmdb's catalogue reader, which runs without end on some
/// damaged property blocks.
class AccessFile {
public:
    /// libmdb has no name for the "Date/Time Extended" column type of Access 2019.
    static constexpr int kExtendedDateType = 0x14;

    /// Opens and checks the file. Fails with a message naming the file when it cannot be read, is not an Access
    /// database (too short, wrong signature, unknown version), is protected by a database password or encrypted,
    /// or when its catalogue cannot be read (a damaged file).
    static Result<std::unique_ptr<AccessFile>> Open(const std::filesystem::path& path);
    ~AccessFile();
    AccessFile(const AccessFile&) = delete;
    AccessFile& operator=(const AccessFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    /// 0 Jet 3, 1 Jet 4, 2 and up ACE (libmdb's MDB_VER_* values).
    int JetVersion() const { return jetVersion_; }
    /// "Jet 3", "Jet 4", "ACE 12", ...
    std::string FormatName() const;

    /// User tables (not system tables, not linked tables) in catalogue order.
    const std::vector<std::string>& UserTables() const { return userTables_; }
    /// Saved queries in catalogue order (names starting with "~" are Access's own hidden ones and left out).
    const std::vector<AccessQueryEntry>& Queries() const { return queries_; }
    /// True when `name` is a table of the file (user or system), compared without regard to case.
    bool HasTable(std::string_view name) const { return TablePage(name) != 0; }
    /// The first page of a table's definition; 0 when there is no such table.
    std::uint32_t TablePage(std::string_view name) const;

    /// The columns of a table, in column order. Fails when the table does not exist or cannot be read.
    Result<std::vector<AccessColumn>> Columns(std::string_view table) const;
    /// The indexes of a table, the primary key among them (not the ones Access keeps for relationships).
    Result<std::vector<AccessIndex>> Indexes(std::string_view table) const;

private:
    friend class AccessTableReader;
    AccessFile() = default;
    Status ReadCatalogue();
    /// The columns of a libmdb table definition (an MdbTableDef), with the properties of `table`.
    std::vector<AccessColumn> DescribeColumns(const void* tableDefinition, std::string_view table) const;

    struct CatalogueEntry {
        std::string name;
        int type = 0;            // libmdb's object types: 1 table, 5 query, 6 linked table, ...
        std::uint32_t page = 0;  // the low 24 bits of the object's id: its definition page for a table
        std::uint32_t flags = 0;
    };

    std::filesystem::path path_;
    void* mdb_ = nullptr;  // the libmdb MdbHandle (libmdb's types cannot be declared ahead)
    int jetVersion_ = 0;
    std::vector<CatalogueEntry> catalogue_;
    std::vector<std::string> userTables_;
    std::vector<AccessQueryEntry> queries_;
    std::map<std::string, std::map<std::string, ColumnProperties>> properties_;  // by upper-case table name
};

}  // namespace vorlix::db
