// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/AccessFile.h"

#include "core/db/NameCase.h"

// clang-format off
#include <glib.h>
#include <mdbtools.h>
// clang-format on

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/db/AccessTableReader.h"
#include "core/db/JetValues.h"
#include "core/db/LibraryDiagnostics.h"
#include "core/util/FileSystem.h"
#include "core/util/OwnedFile.h"

namespace vorlix::db {
namespace {

// The 0x18 bytes before the masked area plus the 128 masked bytes: 152 bytes are read from the
// start of the file.
constexpr std::size_t kHeaderBytes = 0x18 + 128;

// Bytes 0x18 to 0x97 of the first page are hidden behind RC4 with a fixed key; the password and the page
// encoding key are in there.
void UnmaskHeader(unsigned char* data, std::size_t length)
{
    // The key schedule starts from the identity permutation of 0 to 255 and shuffles it with the
    // four key bytes taken in turn.
    const std::array<unsigned char, 4> key{0xC7, 0xDA, 0x39, 0x6B};
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i) s[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    for (std::size_t i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % key.size()]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    // Each byte is XORed with the next keystream byte, so unmasking runs the same steps as
    // masking.
    for (std::size_t n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        data[n] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

// True when the header holds a database password. Jet 3 keeps up to 20 bytes at 0x42; Jet 4 and ACE keep 40
// bytes there, further masked with the creation date (the double at 0x72 truncated to 32 bits).
bool HasPassword(std::array<unsigned char, kHeaderBytes>& header, int version)
{
    // Version 0: any nonzero byte among the 20 counts as a password.
    if (version == 0) {
        for (std::size_t i = 0x42; i < 0x42 + 20; ++i) {
            if (header[i] != 0) return true;
        }
        return false;
    }
    // The creation date's double is read little-endian and truncated to a 32-bit mask; byte i of
    // the password area is compared with mask byte i % 4, so bytes equal to the mask mean no
    // password.
    const auto created = LoadLittleEndian<double>(header.data() + 0x72);
    const auto mask = static_cast<std::uint32_t>(static_cast<std::int32_t>(created));
    for (std::size_t i = 0; i < 40; ++i) {
        const auto maskByte = static_cast<unsigned char>(mask >> (8 * (i % 4)));
        if ((header[0x42 + i] ^ maskByte) != 0) return true;
    }
    return false;
}

// Maps a libmdb column type to the workspace field type and the SQL type text used to declare it;
// `type` may differ from the stored column type for a calculated column.
FieldInfo FieldFor(int type, const MdbColumn* col, int jetVersion, bool calculated)
{
    FieldInfo f;
    f.name = col->name;
    const int size = col->col_size;
    switch (type) {
        case MDB_BOOL:
            f.type = FieldDataType::Boolean;
            f.declaredType = "BOOLEAN";
            break;
        case MDB_BYTE:
            f.type = FieldDataType::Word;
            f.declaredType = "BYTE";
            break;
        case MDB_INT:
            f.type = FieldDataType::Smallint;
            f.declaredType = "SMALLINT";
            break;
        case MDB_LONGINT:
            // Auto-numbered long integers become COUNTER, except for calculated columns, which
            // stay INTEGER.
            f.type = col->is_long_auto && !calculated ? FieldDataType::AutoInc : FieldDataType::Integer;
            f.declaredType = f.type == FieldDataType::AutoInc ? "COUNTER" : "INTEGER";
            break;
        case MDB_MONEY:
            f.type = FieldDataType::BCD;
            f.size = 4;
            f.declaredType = "CURRENCY";
            break;
        case MDB_FLOAT:
            f.type = FieldDataType::Float;
            f.declaredType = "FLOAT";
            break;
        case MDB_DOUBLE:
            f.type = FieldDataType::Float;
            f.declaredType = "DOUBLE";
            break;
        case MDB_DATETIME:
        case AccessFile::kExtendedDateType:
            f.type = FieldDataType::DateTime;
            f.declaredType = "DATETIME";
            break;
        case MDB_BINARY:
            f.type = FieldDataType::VarBytes;
            f.size = size;
            f.declaredType = "VARBINARY(" + std::to_string(size) + ")";
            break;
        case MDB_TEXT: {
            // Jet 3 sizes are taken as the character count, while later versions' sizes are
            // halved: a stored size of 100 gives VARCHAR(50). Calculated text always gets 255.
            const int chars = calculated ? 255 : (jetVersion == MDB_VER_JET3 ? size : size / 2);
            f.type = FieldDataType::WideString;
            f.size = chars;
            f.declaredType = "VARCHAR(" + std::to_string(chars) + ")";
            break;
        }
        case MDB_OLE:
            f.type = FieldDataType::Blob;
            f.declaredType = "BLOB";
            break;
        case MDB_MEMO:
            f.type = FieldDataType::WideMemo;
            f.declaredType = "LONGTEXT";
            break;
        case MDB_REPID:
            f.type = FieldDataType::Guid;
            f.size = 38;
            f.declaredType = "GUID";
            break;
        case MDB_NUMERIC: {
            // libmdb keeps the precision in col_scale and the scale in col_prec.
            const int precision = calculated ? 28 : col->col_scale;
            const int scale = calculated ? 0 : col->col_prec;
            // For example, DECIMAL(10,2) becomes BCD and DECIMAL(18,4) becomes FMTBcd; calculated
            // columns are DECIMAL(28,0) and so always FMTBcd. size holds the scale.
            f.type = (scale <= 4 && precision <= 14) ? FieldDataType::BCD : FieldDataType::FMTBcd;
            f.size = scale;
            f.declaredType = "DECIMAL(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
            break;
        }
        case MDB_COMPLEX:
            f.type = FieldDataType::Integer;
            f.declaredType = "INTEGER";
            break;
        default:
            // Any type not listed is declared as BLOB with an unknown field type.
            f.type = FieldDataType::Unknown;
            f.declaredType = "BLOB";
            break;
    }
    return f;
}

// Size and scale always come from the stored column. A column whose table properties give a
// non-empty expression is calculated and described by its result type, falling back to the stored
// type when the result type is zero.
AccessColumn Describe(const MdbColumn* col, int jetVersion, const std::map<std::string, ColumnProperties>* properties)
{
    AccessColumn c;
    c.mdbType = col->col_type;
    c.storedSize = col->col_size;
    c.scale = col->col_prec;
    int type = col->col_type;
    if (properties) {
        const auto found = properties->find(col->name);
        if (found != properties->end() && !found->second.expression.empty()) {
            c.calculated = true;
            c.resultType = found->second.resultType ? found->second.resultType : col->col_type;
            type = c.resultType;
        }
    }
    c.field = FieldFor(type, col, jetVersion, c.calculated);
    return c;
}

}  // namespace

Result<std::unique_ptr<AccessFile>> AccessFile::Open(const std::filesystem::path& path)
{
    const std::string name = path.string();
    // The file is opened only to check the header; OwnedFile closes it again whichever way the
    // function returns.
    const OwnedFile file(OpenFileForReading(path));
    if (!file) {
        return Status::Error("Cannot open the database \"" + name + "\": " + std::strerror(errno) + ".");
    }
    std::array<unsigned char, kHeaderBytes> header{};
    const std::size_t got = std::fread(header.data(), 1, header.size(), file.get());
    const std::int64_t fileSize = SizeOfOpenFile(file.get());

    const std::string notAccess = "The file \"" + name + "\" is not an Access database";
    // A short read and a file under 2048 bytes are both refused before any header field is looked
    // at.
    if (got < header.size() || fileSize < 2048) return Status::Error(notAccess + ": it is too short.");
    const bool jet = std::memcmp(header.data() + 4, "Standard Jet DB", 15) == 0;
    const bool ace = std::memcmp(header.data() + 4, "Standard ACE DB", 15) == 0;
    // The first two bytes must be 0 and 1, and the text at offset 4 must be the Jet or the ACE
    // signature.
    if (header[0] != 0 || header[1] != 1 || (!jet && !ace)) return Status::Error(notAccess + ".");
    const int version = header[0x14];
    if (version > MDB_VER_ACCDB_2019)
        return Status::Error("The database \"" + name + "\" has an Access file version (" + std::to_string(version) +
                             ") that Vorlix cannot read.");
    // For example, a 4096-byte page file of 10000 bytes fails the whole-page test below, and one
    // of 8192 bytes is under three pages.
    const long pageSize = version == MDB_VER_JET3 ? 2048 : 4096;
    if (fileSize < 3 * pageSize || fileSize % pageSize != 0)
        return Status::Error("The database \"" + name + "\" is damaged: it is truncated.");

    // Jet 3 unmasks 126 bytes and later versions 128; the unmasking must come first, since the
    // password bytes lie inside the masked area.
    UnmaskHeader(header.data() + 0x18, version == MDB_VER_JET3 ? 126 : 128);
    if (HasPassword(header, version))
        return Status::Error("The database \"" + name +
                             "\" is protected by a database password. Vorlix opens Access files without a password "
                             "only: remove the password in Access and open the file again.");
    // From the 2007 format on, a nonzero 32-bit value at 0x3E refuses the file as encrypted.
    if (version >= MDB_VER_ACCDB_2007 && JetValues::U32(header.data() + 0x3E) != 0)
        return Status::Error("The database \"" + name + "\" is encrypted; Vorlix cannot read encrypted Access files.");

    auto result = std::unique_ptr<AccessFile>(new AccessFile());
    result->path_ = path;
    result->jetVersion_ = version;
    // Library complaints are collected while mdb_open runs; any complaint refuses the file even
    // when a handle comes back.
    LibraryDiagnostics diagnostics;
    MdbHandle* mdb = mdb_open(name.c_str(), MDB_NOFLAGS);
    const bool complained = diagnostics.Finish();
    // The handle is stored before the checks, so the destructor closes it when `result` is dropped
    // on an error return.
    result->mdb_ = mdb;
    const std::string damaged = "The database \"" + name + "\" cannot be read: it is damaged or encrypted.";
    if (!mdb || complained) return Status::Error(damaged);
    // A catalogue that stops early would list fewer tables than the file has: the whole file is refused.
    if (!result->ReadCatalogue()) return Status::Error(damaged);
    return result;
}

// MSysObjects starts on page 2 of every Access file; each of its rows is one object: Id, Name, Type, Flags and
// the property blob LvProp.
Status AccessFile::ReadCatalogue()
{
    // The catalogue table is opened at its fixed page, since the catalogue that would give table
    // pages is what is being read.
    auto reader = AccessTableReader::OpenAt(*this, "MSysObjects", 2);
    if (!reader) return reader.status();
    const auto& columns = (*reader)->Columns();
    // Returns columns.size() for a column that is absent, which serves as the not-found marker
    // below.
    auto index = [&](std::string_view wanted) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].field.name == wanted) return i;
        }
        return columns.size();
    };
    const std::size_t id = index("Id"), objectName = index("Name"), type = index("Type"), flags = index("Flags"),
                      properties = index("LvProp");
    // Id, Name and Type are required; Flags and LvProp are optional.
    if (id == columns.size() || objectName == columns.size() || type == columns.size())
        return Status::Error("no catalogue");
    while ((*reader)->Next()) {
        const AccessValue idValue = (*reader)->Value(id);
        const AccessValue typeValue = (*reader)->Value(type);
        const AccessValue flagsValue = (*reader)->Value(flags);
        const AccessValue nameValue = (*reader)->Value(objectName);
        // Rows with an unexpected value kind are skipped rather than failing the catalogue.
        if (nameValue.kind != AccessValue::Kind::Text || idValue.kind != AccessValue::Kind::Integer ||
            typeValue.kind != AccessValue::Kind::Integer)
            continue;
        CatalogueEntry entry;
        entry.name = std::string(nameValue.bytes);
        entry.type = static_cast<int>(typeValue.integer & 0x7F);
        // The object's page is taken from the low 24 bits of Id.
        entry.page = static_cast<std::uint32_t>(idValue.integer) & 0xFFFFFF;
        entry.flags =
            flagsValue.kind == AccessValue::Kind::Integer ? static_cast<std::uint32_t>(flagsValue.integer) : 0;
        if (entry.name.empty()) continue;
        // Tables with either flag bit set stay out of userTables_ but still go into catalogue_, so
        // TablePage can still find them.
        const bool system = (entry.flags & 0x80000002u) != 0;
        if (entry.type == MDB_TABLE) {
            if (!system) userTables_.push_back(entry.name);
            // Property blobs are read only for files after Jet 3, and keyed by the upper-cased
            // table name so DescribeColumns finds them whatever the case of the name it is given.
            if (jetVersion_ != MDB_VER_JET3 && properties < columns.size()) {
                const AccessValue blob = (*reader)->Value(properties);
                if (blob.kind == AccessValue::Kind::Blob)
                    properties_[UpperAscii(entry.name)] = JetProperties::ParseColumns(blob.bytes);
            }
        } else if (entry.type == MDB_QUERY && entry.name[0] != '~') {
            queries_.push_back(AccessQueryEntry{entry.name, entry.page});
        }
        catalogue_.push_back(std::move(entry));
    }
    // A read error from the catalogue reader fails the whole open, as the existing note in Open
    // requires.
    if (!(*reader)->status().ok()) return (*reader)->status();
    if (catalogue_.empty()) return Status::Error("no catalogue");
    return Status::Ok();
}

AccessFile::~AccessFile()
{
    // mdb_ may be null when Open failed before mdb_open gave a handle.
    if (mdb_) mdb_close(static_cast<MdbHandle*>(mdb_));
}

std::string AccessFile::FormatName() const
{
    switch (jetVersion_) {
        case MDB_VER_JET3:
            return "Jet 3";
        case MDB_VER_JET4:
            return "Jet 4";
        case MDB_VER_ACCDB_2007:
            return "ACE 12";
        case MDB_VER_ACCDB_2010:
            return "ACE 14";
        case MDB_VER_ACCDB_2013:
            return "ACE 15";
        case MDB_VER_ACCDB_2016:
            return "ACE 16";
        // Every version not listed above, including newer known ones, is named ACE 17.
        default:
            return "ACE 17";
    }
}

std::uint32_t AccessFile::TablePage(std::string_view name) const
{
    for (const CatalogueEntry& entry : catalogue_) {
        // Names match without regard to case and the first match wins; entries with page 0 are
        // passed over, so 0 can mean "no such table".
        if (entry.type == MDB_TABLE && entry.page != 0 && EqualNoCase(entry.name, name)) return entry.page;
    }
    return 0;
}

namespace {

// Reads the definition of a table with its columns, and its indexes when asked, while catching the library's
// complaints. Null when the definition is damaged; otherwise the caller frees it. `columnsRead` tells whether the
// column list could be read.
MdbTableDef* ReadDefinition(void* mdb, const std::string& table, std::uint32_t page, bool withIndexes,
                            bool& columnsRead)
{
    MdbCatalogEntry entry{};
    entry.mdb = static_cast<MdbHandle*>(mdb);
    // snprintf cuts a name that is too long to fit object_name and always terminates it.
    std::snprintf(entry.object_name, sizeof entry.object_name, "%s", table.c_str());
    entry.object_type = MDB_TABLE;
    entry.table_pg = page;
    LibraryDiagnostics diagnostics;
    MdbTableDef* definition = mdb_read_table(&entry);
    // columnsRead is false when the table cannot be read or mdb_read_columns returns 0.
    columnsRead = definition != nullptr && mdb_read_columns(definition) != 0;
    if (columnsRead && withIndexes) mdb_read_indices(definition);  // fills definition->indices; returns nothing useful
    const bool complained = diagnostics.Finish();
    // Indexes count as missing when they were asked for and either the columns failed or the
    // definition reports indexes without an index array.
    const bool indexesMissing =
        withIndexes && definition && (!columnsRead || (definition->num_idxs > 0 && !definition->indices));
    // Any complaint or missing part frees the definition and returns null, so callers see one kind
    // of failure. Without indexes, a definition whose columns failed still comes back, with
    // columnsRead false.
    if (!definition || complained || indexesMissing) {
        if (definition) mdb_free_tabledef(definition);
        return nullptr;
    }
    return definition;
}

}  // namespace

Result<std::vector<AccessColumn>> AccessFile::Columns(std::string_view table) const
{
    const std::string wanted(table);
    const std::string failure = "Cannot read the table \"" + wanted + "\" of \"" + path_.string() + "\"";
    const std::uint32_t page = TablePage(table);
    if (page == 0) return Status::Error(failure + ": there is no such table.");
    bool columnsRead = false;
    MdbTableDef* definition = ReadDefinition(mdb_, wanted, page, false, columnsRead);
    if (!definition) return Status::Error(failure + ": its definition is damaged.");
    std::vector<AccessColumn> columns;
    // Columns are described only when they were read; the definition is freed before either
    // return, and an empty list becomes an error.
    if (columnsRead) columns = DescribeColumns(definition, table);
    mdb_free_tabledef(definition);
    if (columns.empty()) return Status::Error(failure + ": its columns cannot be read.");
    return columns;
}

Result<std::vector<AccessIndex>> AccessFile::Indexes(std::string_view table) const
{
    const std::string wanted(table);
    const std::string failure = "Cannot read the indexes of the table \"" + wanted + "\" of \"" + path_.string() + "\"";
    const std::uint32_t page = TablePage(table);
    if (page == 0) return Status::Error(failure + ": there is no such table.");
    bool columnsRead = false;
    MdbTableDef* definition = ReadDefinition(mdb_, wanted, page, true, columnsRead);
    if (!definition) return Status::Error(failure + ": its definition is damaged.");
    std::vector<AccessIndex> indexes;
    // Relationship indexes are skipped; type 1 marks the primary key, which is always unique.
    for (unsigned i = 0; i < definition->num_idxs; ++i) {
        const auto* index = static_cast<const MdbIndex*>(g_ptr_array_index(definition->indices, i));
        if (index->index_type == 2) continue;  // kept by Access for a relationship
        AccessIndex out;
        out.name = index->name;
        out.primaryKey = index->index_type == 1;
        out.unique = out.primaryKey || (index->flags & MDB_IDX_UNIQUE) != 0;
        // At most MDB_MAX_IDX_COLS keys are read. Key column numbers are 1-based, so a key naming
        // column 3 reads entry 2 of the column array.
        for (unsigned k = 0; k < index->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
            const int column = index->key_col_num[k] - 1;
            if (column < 0 || static_cast<unsigned>(column) >= definition->num_cols) {
                // A key outside the table's columns empties the list, and the whole index is then
                // left out below.
                out.columns.clear();
                break;
            }
            out.columns.push_back(static_cast<const MdbColumn*>(g_ptr_array_index(definition->columns, column))->name);
            // descending runs parallel to columns, one flag for each key column.
            out.descending.push_back(index->key_col_order[k] == MDB_DESC);
        }
        if (!out.columns.empty()) indexes.push_back(std::move(out));
    }
    mdb_free_tabledef(definition);
    return indexes;
}

std::vector<AccessColumn> AccessFile::DescribeColumns(const void* tableDefinition, std::string_view table) const
{
    const auto* definition = static_cast<const MdbTableDef*>(tableDefinition);
    // Tables without a property blob, which includes every Jet 3 table, get nullptr, so none of
    // their columns is treated as calculated.
    const auto found = properties_.find(UpperAscii(table));
    const auto* properties = found == properties_.end() ? nullptr : &found->second;
    std::vector<AccessColumn> columns;
    for (unsigned i = 0; i < definition->num_cols; ++i)
        columns.push_back(Describe(static_cast<const MdbColumn*>(g_ptr_array_index(definition->columns, i)),
                                   jetVersion_, properties));
    return columns;
}

}  // namespace vorlix::db
