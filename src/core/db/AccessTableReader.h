// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/AccessFile.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// One decoded value of an Access row. `bytes` (text as UTF-8, or blob bytes) stays valid until the reader is
/// asked for another value or moves to another row.
struct AccessValue {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view bytes;
};

/// Reads the rows of one table of an `AccessFile` in storage order, each value decoded from the raw row bytes
/// (not from libmdb's bound text, which stops binary values at the first NUL byte, cuts memo text and misreads
/// dates outside 1900 to 9999). Works on its own clone of the libmdb handle, so several readers may be open at once.
///
/// Decoding: Yes/No as 1 or 0; Byte, Integer, Long as signed integers; Single and Double as doubles (a single
/// widened exactly); Currency and Decimal as doubles; Date/Time as "YYYY-MM-DD[ HH:MM:SS]" text (from the stored
/// day count, for every year from 100 to 9999); Text and Memo as UTF-8 text (characters beyond the basic plane
/// included); Binary, OLE Object and types libmdb does not know as blobs of their raw bytes; replication IDs as
/// "{...}" text; calculated columns (Access 2010) from the value they store.
class AccessTableReader {
public:
    /// Fails with a message naming the table and the file when the table does not exist or cannot be read.
    static Result<std::unique_ptr<AccessTableReader>> Open(const AccessFile& file, std::string_view table);
    ~AccessTableReader();
    AccessTableReader(const AccessTableReader&) = delete;
    AccessTableReader& operator=(const AccessTableReader&) = delete;

    const std::vector<AccessColumn>& Columns() const { return columns_; }

    /// Back to before the first row.
    void Rewind();
    /// Moves to the next row; false at the end of the table, or when a page or row cannot be read (see status()).
    bool Next();
    /// Why reading stopped early: a page or row of a damaged file that could not be read (the message names the
    /// table and the file); Ok while the rows read are all there are.
    const Status& status() const { return status_; }
    /// A value of the current row; Null for a column index out of range.
    AccessValue Value(std::size_t column);

private:
    friend class AccessFile;
    struct State;
    /// Opens the table whose definition starts on `page` and describes its columns from that definition (the
    /// catalogue itself is read this way, before any table is known).
    static Result<std::unique_ptr<AccessTableReader>> OpenAt(const AccessFile& file, const std::string& name,
                                                             std::uint32_t page);
    explicit AccessTableReader(std::unique_ptr<State> state);

    AccessValue DecodeCalculated(std::size_t column, std::size_t start, std::size_t size);
    AccessValue DecodeStored(std::size_t column, int type, std::size_t start, std::size_t size, bool isNull);
    AccessValue DecodeText(std::string_view raw);
    /// A memo or binary value stored outside its row; a value that cannot be read makes the table damaged.
    bool ReadLongValue(std::size_t start, std::size_t size, std::string& out);
    bool ReadLongValueBytes(std::size_t start, std::size_t size, std::string& out);

    /// Records that the table cannot be read whole; Next() returns false from then on.
    bool Damaged(const std::string& what);

    std::unique_ptr<State> state_;
    std::vector<AccessColumn> columns_;
    std::string name_;
    std::string fileName_;
    Status status_;
    std::string scratch_;
};

}  // namespace vorlix::db
