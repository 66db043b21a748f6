// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlix::db {

/// Field data types with the ordinals and names the database report uses (the 42 types of the data-access layer,
/// in its declaration order).
enum class FieldDataType : int {
    Unknown = 0,
    String,
    Smallint,
    Integer,
    Word,
    Boolean,
    Float,
    Currency,
    BCD,
    Date,
    Time,
    DateTime,
    Bytes,
    VarBytes,
    AutoInc,
    Blob,
    Memo,
    Graphic,
    FmtMemo,
    ParadoxOle,
    DBaseOle,
    TypedBinary,
    Cursor,
    FixedChar,
    WideString,
    Largeint,
    ADT,
    Array,
    Reference,
    DataSet,
    OraBlob,
    OraClob,
    Variant,
    Interface,
    IDispatch,
    Guid,
    TimeStamp,
    FMTBcd,
    FixedWideChar,
    WideMemo,
    OraTimeStamp,
    OraInterval,
};

inline constexpr int kFieldDataTypeCount = 42;

/// The report's name of an ordinal ("Unknown", "String", ..., "OraInterval"); "Unknown" outside 0 to 41.
std::string_view FieldTypeName(int ordinal);
inline std::string_view FieldTypeName(FieldDataType type)
{
    return FieldTypeName(static_cast<int>(type));
}

/// True for the types whose values are large objects: binary, memo and long text. Such fields show as "<BLOB>"
/// in result grids, with their bytes attached to the cell. Short binary (VarBytes) counts too: its bytes are not
/// text either.
bool IsBlobType(FieldDataType type);

/// One field of a table or a query result.
struct FieldInfo {
    std::string name;
    FieldDataType type = FieldDataType::Unknown;
    int size = 0;              ///< declared size: characters for text, bytes for binary, scale for BCD, else 0
    std::string declaredType;  ///< the SQLite column type the field is stored with
    bool IsBlob() const { return IsBlobType(type); }
};

/// The field type and size for an SQLite declared column type ("VARCHAR(50)" is WideString of 50, "DOUBLE" is
/// Float, "BLOB" is Blob, "INTEGER PRIMARY KEY" columns are AutoInc when `isPrimaryKeyRowid`, ...). An empty
/// declaration gives Unknown.
FieldInfo FieldFromDeclaration(std::string_view name, std::string_view declaredType, bool isPrimaryKeyRowid = false);

/// The column definitions of a table as SQLite declares them: "name" TYPE (just "name" for a field without a
/// declared type), text columns with the collation `textCollation` (NOCASE: without regard to case, as Access
/// compares them as closely as a plain SQLite file can).
std::string SqliteColumnDefinitions(const std::vector<FieldInfo>& fields, std::string_view textCollation = "NOCASE");

}  // namespace vorlix::db
