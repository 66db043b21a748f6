// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/QueryCursor.h"

#include <charconv>

#include "core/util/NumberText.h"

namespace vorlix::db {

// Builds one FieldInfo per result column from its name and declared type. A column that is an
// expression has no declared type, so SQLite gives null or an empty string, and the field waits
// for the first row to get its type.
QueryCursor::QueryCursor(StatementPtr statement) : statement_(std::move(statement))
{
    const int n = sqlite3_column_count(statement_.get());
    fields_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(statement_.get(), i);
        const char* declared = sqlite3_column_decltype(statement_.get(), i);
        fields_.push_back(FieldFromDeclaration(name ? name : "", declared ? declared : ""));
        // typed_ marks the columns whose declared type is not empty; Next retypes only the other
        // columns, from the first row.
        typed_.push_back(declared != nullptr && *declared != '\0');
    }
    // There is one scratch string per column, so the views that Text gives for different columns
    // of the same row stay valid together until the next Next.
    scratch_.resize(static_cast<std::size_t>(n));
}

Result<bool> QueryCursor::Next()
{
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) return Status::Error(sqlite3_errmsg(sqlite3_db_handle(statement_.get())));
    // Only the first row's storage class types an untyped column. A Null there falls to the
    // default case and keeps the type from the empty declaration; later rows never change it.
    if (firstRow_) {
        firstRow_ = false;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (typed_[i]) continue;
            switch (sqlite3_column_type(statement_.get(), static_cast<int>(i))) {
                case SQLITE_INTEGER: {
                    const sqlite3_int64 v = sqlite3_column_int64(statement_.get(), static_cast<int>(i));
                    // Example: a first value of 3000000000 exceeds INT32_MAX and makes the column
                    // Largeint, while 42 makes it Integer.
                    fields_[i].type =
                        (v >= INT32_MIN && v <= INT32_MAX) ? FieldDataType::Integer : FieldDataType::Largeint;
                    break;
                }
                case SQLITE_FLOAT:
                    fields_[i].type = FieldDataType::Float;
                    break;
                case SQLITE_TEXT:
                    fields_[i].type = FieldDataType::WideString;
                    break;
                case SQLITE_BLOB:
                    fields_[i].type = FieldDataType::Blob;
                    break;
                default:
                    break;
            }
        }
    }
    return true;
}

// Steps to the end without reading any column, so firstRow_ and the inferred types stay as they
// are. After this, Next returns false.
Result<std::int64_t> QueryCursor::CountRemaining()
{
    std::int64_t count = 0;
    for (;;) {
        const int rc = sqlite3_step(statement_.get());
        if (rc == SQLITE_DONE) return count;
        if (rc != SQLITE_ROW) return Status::Error(sqlite3_errmsg(sqlite3_db_handle(statement_.get())));
        ++count;
    }
}

bool QueryCursor::IsBlobCell(int column) const
{
    if (column < 0 || column >= ColumnCount()) return false;
    // A field declared with a blob type counts as blob in every row, Null included. Any other
    // column counts as blob only when its current value's storage class is blob.
    return (typed_[static_cast<std::size_t>(column)] && fields_[static_cast<std::size_t>(column)].IsBlob()) ||
           sqlite3_column_type(statement_.get(), column) == SQLITE_BLOB;
}

std::string_view QueryCursor::Text(int column)
{
    if (column < 0 || column >= ColumnCount()) return {};
    // This is checked before the Null case, so a Null in a blob-typed field also reads "<BLOB>".
    if (IsBlobCell(column)) return "<BLOB>";
    sqlite3_stmt* s = statement_.get();
    std::string& scratch = scratch_[static_cast<std::size_t>(column)];
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(s, column);
            // Any nonzero integer in a Yes/No field reads "True" and zero reads "False". These
            // literals need no scratch string.
            if (fields_[static_cast<std::size_t>(column)].type == FieldDataType::Boolean) return v ? "True" : "False";
            // 24 bytes hold the 20 characters of INT64_MIN, so to_chars has room for every value.
            char buffer[24];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
            scratch.assign(buffer, end);
            return scratch;
        }
        case SQLITE_FLOAT:
            scratch = GeneralNumberText(sqlite3_column_double(s, column));
            return scratch;
        // For text values the view points into SQLite's own buffer. The length comes from
        // sqlite3_column_bytes, called after sqlite3_column_text, so it counts the text that was
        // returned.
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                        : std::string_view();
        }
    }
}

std::string_view QueryCursor::Bytes(int column) const
{
    if (column < 0 || column >= ColumnCount()) return {};
    sqlite3_stmt* s = statement_.get();
    if (sqlite3_column_type(s, column) == SQLITE_BLOB) {
        const void* blob = sqlite3_column_blob(s, column);
        return blob ? std::string_view(static_cast<const char*>(blob),
                                       static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                    : std::string_view();
    }
    // For a non-blob cell SQLite converts the value to text, so a number gives its digits and a
    // Null gives an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string_view();
}

}  // namespace vorlix::db
