// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/AccessTableReader.h"

// clang-format off
#include <glib.h>
#include <mdbtools.h>
// clang-format on

#include <cmath>
#include <cstdio>

#include "core/db/JetValues.h"
#include "core/db/LibraryDiagnostics.h"
#include "core/db/OleDate.h"

namespace vorlix::db {

namespace {

constexpr int kExtendedDateType = AccessFile::kExtendedDateType;

constexpr int kOffsetMask = 0x1fff;
constexpr int kRowDeletedOrMoved = 0x4000;

}  // namespace

struct AccessTableReader::State {
    MdbHandle* clone = nullptr;
    MdbCatalogEntry entry{};  // the table as libmdb knows it, on the clone; the definition points at it
    MdbTableDef* table = nullptr;
    std::vector<MdbField> fields;
    bool pageLoaded = false;
    unsigned rowInPage = 0;
    bool hasRow = false;

    ~State()
    {
        if (table) mdb_free_tabledef(table);
        if (clone) mdb_close(clone);
    }
};

AccessTableReader::AccessTableReader(std::unique_ptr<State> state) : state_(std::move(state)) {}

AccessTableReader::~AccessTableReader() = default;

Result<std::unique_ptr<AccessTableReader>> AccessTableReader::Open(const AccessFile& file, std::string_view table)
{
    const std::uint32_t page = file.TablePage(table);
    if (page == 0) {
        return Status::Error("Cannot read the table \"" + std::string(table) + "\" of \"" + file.Path().string() +
                             "\": there is no such table.");
    }
    return OpenAt(file, std::string(table), page);
}

Result<std::unique_ptr<AccessTableReader>> AccessTableReader::OpenAt(const AccessFile& file, const std::string& name,
                                                                     std::uint32_t page)
{
    const std::string failure = "Cannot read the table \"" + name + "\" of \"" + file.Path().string() + "\"";
    auto state = std::make_unique<State>();
    state->clone = mdb_clone_handle(static_cast<MdbHandle*>(file.mdb_));
    if (!state->clone) return Status::Error(failure + ".");
    state->entry.mdb = state->clone;
    std::snprintf(state->entry.object_name, sizeof state->entry.object_name, "%s", name.c_str());
    state->entry.object_type = MDB_TABLE;
    state->entry.table_pg = page;
    LibraryDiagnostics definition;
    state->table = mdb_read_table(&state->entry);
    const bool columnsRead = state->table != nullptr && mdb_read_columns(state->table) != 0;
    const bool complained = definition.Finish();
    if (!state->table || complained) return Status::Error(failure + ": its definition is damaged.");
    if (!columnsRead || state->table->num_cols == 0) return Status::Error(failure + ": its columns cannot be read.");
    // libmdb walks the table's pages through its usage map and does not check that there is one.
    if (!state->table->usage_map || state->table->map_sz < 1)
        return Status::Error(failure + ": its page map is damaged.");
    std::vector<AccessColumn> columns = file.DescribeColumns(state->table, name);
    state->fields.resize(state->table->num_cols);
    auto reader = std::unique_ptr<AccessTableReader>(new AccessTableReader(std::move(state)));
    reader->columns_ = std::move(columns);
    reader->name_ = name;
    reader->fileName_ = file.Path().string();
    reader->Rewind();
    return reader;
}

bool AccessTableReader::Damaged(const std::string& what)
{
    if (status_.ok())
        status_ = Status::Error("Cannot read the table \"" + name_ + "\" of \"" + fileName_ + "\": " + what +
                                "; the file is damaged.");
    state_->hasRow = false;
    return false;
}

void AccessTableReader::Rewind()
{
    status_ = Status::Ok();
    mdb_rewind_table(state_->table);
    state_->pageLoaded = false;
    state_->rowInPage = 0;
    state_->hasRow = false;
}

bool AccessTableReader::Next()
{
    State& s = *state_;
    MdbHandle* mdb = s.clone;
    const int pageSize = static_cast<int>(mdb->fmt->pg_size);
    s.hasRow = false;
    if (!status_.ok()) return false;
    for (;;) {
        if (!s.pageLoaded) {
            // The library says on the error stream when a page of the table is beyond the end of the file, cannot
            // be read or is not one of the table's pages, and then goes on as if the table ended there.
            LibraryDiagnostics diagnostics;
            const int page = mdb_read_next_dpg(s.table);
            if (diagnostics.Finish()) return Damaged("one of its pages cannot be read");
            if (page == 0) return false;
            s.pageLoaded = true;
            s.rowInPage = 0;
        }
        const unsigned rows = JetValues::U16(mdb->pg_buf + mdb->fmt->row_count_offset);
        if (s.rowInPage >= rows) {
            s.pageLoaded = false;
            continue;
        }
        const int row = static_cast<int>(s.rowInPage++);
        int start = 0;
        size_t length = 0;
        if (mdb_find_row(mdb, row, &start, &length) != 0) return Damaged("a row's place on its page is not valid");
        if (length == 0 || (start & kRowDeletedOrMoved)) continue;
        start &= kOffsetMask;
        if (start + static_cast<int>(length) > pageSize) return Damaged("a row runs past the end of its page");
        // Splits the row into its fields (pointers into the page buffer); this only reads. The library fails it,
        // with a line on the error stream, when a field lies outside the row.
        LibraryDiagnostics diagnostics;
        const int cracked = mdb_crack_row(s.table, start, length, s.fields.data());
        if (diagnostics.Finish() || cracked < 0) return Damaged("a row cannot be split into its fields");
        s.hasRow = true;
        return true;
    }
}

AccessValue AccessTableReader::Value(std::size_t column)
{
    State& s = *state_;
    if (!s.hasRow || column >= columns_.size()) return {};
    const MdbField& f = s.fields[column];
    const int pageSize = static_cast<int>(s.clone->fmt->pg_size);
    const AccessColumn& c = columns_[column];
    if (c.mdbType == MDB_BOOL) {
        AccessValue v;
        v.kind = AccessValue::Kind::Integer;
        v.integer = f.is_null ? 0 : 1;  // a Yes/No value lives in the row's null mask
        return v;
    }
    if (f.is_null || f.start < 0 || f.siz < 0 || f.start + f.siz > pageSize) return {};
    const auto start = static_cast<std::size_t>(f.start);
    const auto size = static_cast<std::size_t>(f.siz);
    if (c.calculated) return DecodeCalculated(column, start, size);
    return DecodeStored(column, c.mdbType, start, size, false);
}

// A calculated value (Access 2010) is stored behind a 20-byte header holding its length at offset 16, then the
// value in the layout of its result type, except: a Memo result is an ordinary long value whose data carries that
// header, and a Decimal result is 16 bytes laid out as the OLE DECIMAL (scale, sign, high 32 bits, low 64 bits).
AccessValue AccessTableReader::DecodeCalculated(std::size_t column, std::size_t start, std::size_t size)
{
    const AccessColumn& c = columns_[column];
    const unsigned char* p = state_->clone->pg_buf + start;
    AccessValue v;
    if (c.resultType == MDB_MEMO) {
        std::string data;
        if (!ReadLongValue(start, size, data) || data.size() < 20) return v;
        const std::size_t length = JetValues::U32(reinterpret_cast<const unsigned char*>(data.data()) + 16);
        if (length > data.size() - 20) return v;
        return DecodeText(std::string_view(data).substr(20, length));
    }
    if (size < 20) return v;
    const std::size_t length = JetValues::U32(p + 16);
    if (length > size - 20) return v;
    if (c.resultType == MDB_NUMERIC) {
        if (length < 16) return v;
        const unsigned char* d = p + 20;
        const int scale = d[2];
        const double high = JetValues::U32(d + 4);
        const double low =
            static_cast<double>(JetValues::U32(d + 8)) + static_cast<double>(JetValues::U32(d + 12)) * 4294967296.0;
        double value = (high * 18446744073709551616.0 + low) / std::pow(10.0, scale > 28 ? 28 : scale);
        if (d[3] & 0x80) value = -value;
        v.kind = AccessValue::Kind::Real;
        v.real = value;
        return v;
    }
    return DecodeStored(column, c.resultType, start + 20, length, false);
}

AccessValue AccessTableReader::DecodeStored(std::size_t column, int type, std::size_t start, std::size_t size,
                                            bool isNull)
{
    AccessValue v;
    if (isNull) return v;
    const unsigned char* p = state_->clone->pg_buf + start;
    const std::string_view raw(reinterpret_cast<const char*>(p), size);
    auto integer = [&](std::int64_t value) {
        v.kind = AccessValue::Kind::Integer;
        v.integer = value;
        return v;
    };
    auto real = [&](double value) {
        v.kind = AccessValue::Kind::Real;
        v.real = value;
        return v;
    };
    auto text = [&](std::string value) {
        scratch_ = std::move(value);
        v.kind = AccessValue::Kind::Text;
        v.bytes = scratch_;
        return v;
    };
    switch (type) {
        case MDB_BOOL:
            return integer(size >= 1 && p[0] != 0);
        case MDB_BYTE:
            return size >= 1 ? integer(p[0]) : v;
        case MDB_INT:
            return size >= 2 ? integer(static_cast<std::int16_t>(JetValues::U16(p))) : v;
        case MDB_LONGINT:
        case MDB_COMPLEX:
            return size >= 4 ? integer(static_cast<std::int32_t>(JetValues::U32(p))) : v;
        case MDB_MONEY: {
            const auto money = JetValues::DecodeMoney(raw);
            return money ? real(*money) : v;
        }
        case MDB_FLOAT:
            return size >= 4 ? real(LoadLittleEndian<float>(p)) : v;
        case MDB_DOUBLE:
        case MDB_DATETIME: {
            if (size < 8) return v;
            const auto x = LoadLittleEndian<double>(p);
            if (type == MDB_DOUBLE) return real(x);
            std::string date = OleDate::ToText(x);
            return date.empty() ? v : text(std::move(date));
        }
        case kExtendedDateType: {
            // Access 2019 stores "Date/Time Extended" as 42 ASCII characters: days since 0001-01-01, ":",
            // 100-nanosecond ticks of the day.
            const std::string digits(raw.substr(0, std::min<std::size_t>(size, 42)));
            const std::size_t colon = digits.find(':');
            if (colon == std::string::npos) return v;
            const double days = std::atof(digits.substr(0, colon).c_str());
            const double ticks = std::atof(digits.substr(colon + 1).c_str());
            // 0001-01-01 is 693593 days before 1899-12-30.
            const double serial = days - 693593.0;
            const double fraction = ticks / 864000000000.0;
            std::string date = OleDate::ToText(serial >= 0 ? serial + fraction : serial - fraction);
            return date.empty() ? v : text(std::move(date));
        }
        case MDB_TEXT:
            return DecodeText(raw);
        case MDB_MEMO: {
            std::string bytes;
            if (!ReadLongValue(start, size, bytes)) return v;
            return DecodeText(bytes);
        }
        case MDB_OLE: {
            if (!ReadLongValue(start, size, scratch_)) return v;
            v.kind = AccessValue::Kind::Blob;
            v.bytes = scratch_;
            return v;
        }
        case MDB_REPID: {
            std::string guid = JetValues::GuidText(raw);
            return guid.empty() ? v : text(std::move(guid));
        }
        case MDB_NUMERIC: {
            const AccessColumn& c = columns_[column];
            const auto number = JetValues::DecodeNumeric(raw, c.calculated ? c.field.size : c.scale);
            return number ? real(*number) : v;
        }
        default:
            scratch_.assign(raw);
            v.kind = AccessValue::Kind::Blob;
            v.bytes = scratch_;
            return v;
    }
}

AccessValue AccessTableReader::DecodeText(std::string_view raw)
{
    AccessValue v;
    v.kind = AccessValue::Kind::Text;
    MdbHandle* mdb = state_->clone;
    if (mdb->f->jet_version == MDB_VER_JET3) {
        // Jet 3 text is in the file's code page; libmdb converts it with the handle's iconv.
        std::string out(raw.size() * 4 + 16, '\0');
        const int length = mdb_unicode2ascii(mdb, raw.data(), raw.size(), out.data(), out.size());
        out.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        scratch_ = std::move(out);
    } else {
        JetValues::DecodeUnicodeText(raw, scratch_);
    }
    v.bytes = scratch_;
    return v;
}

// Memo and OLE values: a 12-byte header in the row (length and flags, then the row pointer of the data) with the
// data inline, on one other page, or on a chain of pages. The chain is followed no further than the length the
// header gives, so a damaged chain cannot loop.
bool AccessTableReader::ReadLongValue(std::size_t start, std::size_t size, std::string& out)
{
    if (ReadLongValueBytes(start, size, out)) return true;
    return Damaged("a memo or binary value cannot be read");
}

bool AccessTableReader::ReadLongValueBytes(std::size_t start, std::size_t size, std::string& out)
{
    out.clear();
    MdbHandle* mdb = state_->clone;
    if (size < MDB_MEMO_OVERHEAD) return size == 0;
    const unsigned char* header = mdb->pg_buf + start;
    const std::uint32_t word = JetValues::U32(header);
    const std::size_t length = word & 0x3FFFFFFFu;
    if (word & 0x80000000u) {
        out.assign(reinterpret_cast<const char*>(header + MDB_MEMO_OVERHEAD), size - MDB_MEMO_OVERHEAD);
        return true;
    }
    const int pageSize = static_cast<int>(mdb->fmt->pg_size);
    int pageRow = static_cast<int>(JetValues::U32(header + 4));
    auto readPageRow = [&](int pg, std::string_view& bytes) {
        void* buffer = nullptr;
        int offset = 0;
        size_t rowLength = 0;
        LibraryDiagnostics diagnostics;
        const int found = mdb_find_pg_row(mdb, pg, &buffer, &offset, &rowLength);
        if (diagnostics.Finish() || found != 0 || !buffer) return false;
        offset &= kOffsetMask;
        if (offset + static_cast<int>(rowLength) > pageSize) return false;
        bytes = std::string_view(static_cast<const char*>(buffer) + offset, rowLength);
        return true;
    };
    if (word & 0x40000000u) {
        std::string_view bytes;
        if (!readPageRow(pageRow, bytes)) return false;
        out.assign(bytes.substr(0, length));
        return true;
    }
    if ((word & 0xC0000000u) != 0) return false;
    out.reserve(std::min<std::size_t>(length, 64u << 20));
    while (pageRow != 0 && out.size() < length) {
        std::string_view bytes;
        if (!readPageRow(pageRow, bytes) || bytes.size() <= 4) return false;
        pageRow = static_cast<int>(JetValues::U32(reinterpret_cast<const unsigned char*>(bytes.data())));
        out.append(bytes.substr(4, length - out.size()));
    }
    return true;
}

}  // namespace vorlix::db
