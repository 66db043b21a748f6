// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/JetProperties.h"

#include <vector>

#include "core/db/JetValues.h"

namespace vorlix::db {
namespace {

// Gives the unsigned byte pointer that the JetValues little-endian readers take, so byte values
// read as 0 to 255.
const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::vector<std::string> ReadNames(std::string_view body)
{
    std::vector<std::string> names;
    std::size_t p = 0;
    // Each name is a 16-bit length followed by that many bytes of text. A name is kept at its
    // index in the list, and property entries refer to it by that index.
    while (p + 2 <= body.size()) {
        const std::size_t length = JetValues::U16(Bytes(body) + p);
        p += 2;
        // A length that runs past the body ends the list; the names read so far are kept.
        if (p + length > body.size()) break;
        names.push_back(JetValues::DecodeUnicodeText(body.substr(p, length)));
        p += length;
    }
    return names;
}

void ReadBlock(std::string_view body, const std::vector<std::string>& names,
               std::map<std::string, ColumnProperties>& columns)
{
    if (body.size() < 6) return;
    // Bytes 0 to 3 of a block are not read here. Bytes 4 and 5 hold the length of the column name
    // that follows.
    const std::size_t nameLength = JetValues::U16(Bytes(body) + 4);
    std::size_t p = 6;
    if (p + nameLength > body.size()) return;
    const std::string column = JetValues::DecodeUnicodeText(body.substr(p, nameLength));
    p += nameLength;
    ColumnProperties properties;
    // Each entry has an 8-byte header: a 16-bit entry length, a type in byte 3, a 16-bit name
    // index and a 16-bit value length. The value follows the header. For example, entry length 20
    // with value length 12 puts the value at p+8 to p+19 and the next entry at p+20.
    while (p + 8 <= body.size()) {
        const unsigned char* entry = Bytes(body) + p;
        const std::size_t entryLength = JetValues::U16(entry);
        const int type = entry[3];
        const std::size_t name = JetValues::U16(entry + 4);
        const std::size_t valueLength = JetValues::U16(entry + 6);
        // An entry length below 8 would never move p forward. A value longer than its entry would
        // read into the next entry. Either one ends the block.
        if (entryLength < 8 || p + entryLength > body.size() || 8 + valueLength > entryLength) break;
        const std::string_view value = body.substr(p + 8, valueLength);
        // A name index past the list is skipped, so a block read before any names chunk keeps
        // default properties.
        if (name < names.size()) {
            if (names[name] == "Expression" && (type == 10 || type == 12)) {
                properties.expression = JetValues::DecodeUnicodeText(value);
            } else if (names[name] == "ResultType" && !value.empty()) {
                properties.resultType = Bytes(value)[0];
            }
        }
        p += entryLength;
    }
    // A block with an empty name is dropped. A later block for the same column replaces the
    // earlier one.
    if (!column.empty()) columns[column] = std::move(properties);
}

}  // namespace

std::map<std::string, ColumnProperties> JetProperties::ParseColumns(std::string_view blob)
{
    std::map<std::string, ColumnProperties> columns;
    // A blob without the signature gives an empty map.
    if (blob.size() < 4 || blob.substr(0, 4) != std::string_view("MR2\0", 4)) return columns;
    std::vector<std::string> names;
    std::size_t pos = 4;
    // A chunk header is a 32-bit length that counts the 6-byte header itself, then a 16-bit type.
    while (pos + 6 <= blob.size()) {
        const std::size_t length = JetValues::U32(Bytes(blob) + pos);
        const unsigned type = JetValues::U16(Bytes(blob) + pos + 4);
        // The loop condition keeps pos+6 within the blob, so blob.size() - pos cannot wrap. A
        // length below 6 would never move pos forward.
        if (length < 6 || length > blob.size() - pos) break;
        const std::string_view body = blob.substr(pos + 6, length - 6);
        // The names chunk has to come before the blocks that use it. Chunk types other than 0x80
        // and 0 to 2 are skipped.
        if (type == 0x80) {
            names = ReadNames(body);
        } else if (type <= 2) {
            ReadBlock(body, names, columns);
        }
        pos += length;
    }
    return columns;
}

}  // namespace vorlix::db
