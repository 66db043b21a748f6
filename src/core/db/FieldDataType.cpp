// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/FieldDataType.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "core/db/NameCase.h"
#include "core/db/SqliteStatement.h"

namespace vorlix::db {
namespace {

// Entry n is the name of ordinal n. The order must follow the FieldDataType enum exactly, because
// FieldTypeName indexes this array directly.
constexpr std::array<std::string_view, kFieldDataTypeCount> kNames = {
    "Unknown",     "String",    "Smallint",  "Integer",       "Word",     "Boolean",      "Float",
    "Currency",    "BCD",       "Date",      "Time",          "DateTime", "Bytes",        "VarBytes",
    "AutoInc",     "Blob",      "Memo",      "Graphic",       "FmtMemo",  "ParadoxOle",   "DBaseOle",
    "TypedBinary", "Cursor",    "FixedChar", "WideString",    "Largeint", "ADT",          "Array",
    "Reference",   "DataSet",   "OraBlob",   "OraClob",       "Variant",  "Interface",    "IDispatch",
    "Guid",        "TimeStamp", "FMTBcd",    "FixedWideChar", "WideMemo", "OraTimeStamp", "OraInterval",
};

// The numbers in "(n)" or "(p, s)" after a type name.
void ReadSizes(std::string_view decl, int& first, int& second)
{
    // Both sizes are reset first, so a declaration without "(" gives 0 and 0.
    first = second = 0;
    const std::size_t open = decl.find('(');
    if (open == std::string_view::npos) return;
    // The text is copied into a std::string because strtol needs a null-terminated buffer, which a
    // string_view does not guarantee.
    const std::string inner(decl.substr(open + 1));
    char* end = nullptr;
    // For "DECIMAL(10, 2)", first becomes 10 and `end` stops at ','; the second strtol skips the
    // blank and reads 2. For "VARCHAR(50)", `end` stops at ')', so second stays 0.
    first = static_cast<int>(std::strtol(inner.c_str(), &end, 10));
    if (end && *end == ',') second = static_cast<int>(std::strtol(end + 1, nullptr, 10));
}

}  // namespace

std::string_view FieldTypeName(int ordinal)
{
    // Negative or too large ordinals fall back to "Unknown" rather than reading outside the array.
    if (ordinal < 0 || ordinal >= kFieldDataTypeCount) return kNames[0];
    return kNames[static_cast<std::size_t>(ordinal)];
}

bool IsBlobType(FieldDataType type)
{
    switch (type) {
        case FieldDataType::Blob:
        case FieldDataType::Memo:
        case FieldDataType::Graphic:
        case FieldDataType::FmtMemo:
        case FieldDataType::ParadoxOle:
        case FieldDataType::DBaseOle:
        case FieldDataType::TypedBinary:
        case FieldDataType::OraBlob:
        case FieldDataType::OraClob:
        case FieldDataType::WideMemo:
        // Short binary counts as a blob too: its bytes are not shown as text.
        case FieldDataType::Bytes:
        case FieldDataType::VarBytes:
            return true;
        default:
            return false;
    }
}

FieldInfo FieldFromDeclaration(std::string_view name, std::string_view declaredType, bool isPrimaryKeyRowid)
{
    FieldInfo field;
    field.name = std::string(name);
    field.declaredType = std::string(declaredType);
    // The declaration is upper-cased so that the tests below ignore case: "varchar(50)" is tested
    // as "VARCHAR(50)".
    const std::string decl = UpperAscii(declaredType);
    int first = 0;
    int second = 0;
    ReadSizes(decl, first, second);
    // `has` matches anywhere in the declaration, inside the parentheses and after the base word
    // included.
    const auto has = [&](std::string_view word) { return decl.find(word) != std::string::npos; };
    // `base` is the text before the first "(" or blank. "VARCHAR(50)" gives "VARCHAR" and
    // "UNSIGNED BIG INT" gives "UNSIGNED"; without either character, the whole text is the base.
    const std::string base = decl.substr(0, decl.find_first_of("( "));

    if (decl.empty()) {
        field.type = FieldDataType::Unknown;
    } else if (isPrimaryKeyRowid || has("AUTOINC") || base == "COUNTER" || base == "AUTONUMBER") {
        field.type = FieldDataType::AutoInc;
    } else if (base == "BOOLEAN" || base == "BOOL" || base == "BIT" || base == "YESNO" || base == "LOGICAL") {
        field.type = FieldDataType::Boolean;
    } else if (base == "BYTE" || base == "TINYINT") {
        // The exact small and large integer names are tested before the INT substring test, which
        // would otherwise make "TINYINT" or "BIGINT" an Integer.
        field.type = FieldDataType::Word;
    } else if (base == "SMALLINT" || base == "SHORT" || base == "INT2") {
        field.type = FieldDataType::Smallint;
    } else if (base == "BIGINT" || base == "INT8" || base == "LARGEINT") {
        field.type = FieldDataType::Largeint;
    } else if (has("INT")) {
        field.type = FieldDataType::Integer;
    } else if (base == "CURRENCY" || base == "MONEY") {
        // Currency names map to BCD with a fixed size of 4.
        field.type = FieldDataType::BCD;
        field.size = 4;
    } else if (base == "DECIMAL" || base == "NUMERIC") {
        // For "NUMERIC(10,2)", scale 2 ≤ 4 and precision 10 ≤ 14, so the type is BCD with size 2.
        // "DECIMAL(18,6)" is FMTBcd with size 6, and a bare "DECIMAL" reads as 0 and 0, so it is
        // BCD with size 0.
        field.type = (second <= 4 && first <= 14) ? FieldDataType::BCD : FieldDataType::FMTBcd;
        field.size = second;
    } else if (has("REAL") || has("FLOA") || has("DOUB") || base == "SINGLE") {
        field.type = FieldDataType::Float;
    } else if (base == "DATE") {
        field.type = FieldDataType::Date;
    } else if (base == "TIME") {
        field.type = FieldDataType::Time;
    } else if (has("DATE") || has("TIME")) {
        field.type = FieldDataType::DateTime;
    } else if (base == "GUID" || base == "UUID" || base == "UNIQUEIDENTIFIER") {
        field.type = FieldDataType::Guid;
        field.size = 38;
    } else if (base == "MEMO" || base == "LONGTEXT" || base == "CLOB" || base == "NTEXT" || base == "LONGCHAR" ||
               base == "MEDIUMTEXT") {
        field.type = FieldDataType::WideMemo;
    } else if (has("CHAR") || has("TEXT") || has("CLOB") || base == "STRING") {
        field.type = FieldDataType::WideString;
        // The size is the declared length: "VARCHAR(50)" gives 50, and a bare "TEXT" gives 0.
        field.size = first;
    } else if (base == "BINARY" || base == "VARBINARY") {
        field.type = FieldDataType::VarBytes;
        field.size = first;
    } else if (has("BLOB") || base == "LONGBINARY" || base == "IMAGE" || base == "OLEOBJECT" || base == "BYTEA") {
        field.type = FieldDataType::Blob;
    } else {
        field.type = FieldDataType::Unknown;
    }
    return field;
}

std::string SqliteColumnDefinitions(const std::vector<FieldInfo>& fields, std::string_view textCollation)
{
    std::string out;
    for (const FieldInfo& f : fields) {
        // ", " separates fields, so a single field has no separator and an empty list gives an
        // empty string.
        if (!out.empty()) out += ", ";
        out += QuoteIdentifier(f.name);
        // The declared type is written as it was stored, not upper-cased.
        if (!f.declaredType.empty()) out += " " + f.declaredType;
        // Only the two text types get the collation. With "NOCASE", a "Name" field declared
        // "VARCHAR(50)" gives the quoted name followed by " VARCHAR(50) COLLATE NOCASE".
        if (f.type == FieldDataType::WideString || f.type == FieldDataType::WideMemo) {
            out += " COLLATE ";
            out += textCollation;
        }
    }
    return out;
}

}  // namespace vorlix::db
