// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/FieldDataType.h"
#include "core/db/SqliteStatement.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// The rows of a query, one at a time, with every value as the result grid shows it.
///
/// Cell text: "" for Null; integers in decimal ("True"/"False" in Yes/No fields); floating-point numbers in the
/// general form of `GeneralNumberText`; text as stored; "<BLOB>" for a blob cell, that is every value of a blob-typed
/// field (binary, memo, long text; Null included) and any value that SQLite holds as a blob. `Bytes` gives the
/// bytes behind a blob cell.
class QueryCursor {
public:
    explicit QueryCursor(StatementPtr statement);

    int ColumnCount() const { return static_cast<int>(fields_.size()); }
    /// Name, type and size of each result column. Columns that are expressions get their type from the first
    /// row's value once `Next` has been called.
    const std::vector<FieldInfo>& Fields() const { return fields_; }

    /// Moves to the next row; false after the last. Fails with the database's message.
    Result<bool> Next();
    /// Counts the remaining rows without reading their values (the current row not included).
    Result<std::int64_t> CountRemaining();

    bool IsBlobCell(int column) const;
    /// The cell's text; valid until the next call of Next.
    std::string_view Text(int column);
    /// The bytes of a blob cell (or of any cell: its text); valid until the next call of Next.
    std::string_view Bytes(int column) const;

    sqlite3_stmt* Statement() const { return statement_.get(); }

private:
    StatementPtr statement_;
    std::vector<FieldInfo> fields_;
    std::vector<bool> typed_;  // the field's type came from a declaration
    std::vector<std::string> scratch_;
    bool firstRow_ = true;
};

}  // namespace vorlix::db
