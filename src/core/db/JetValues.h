// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/ByteOrder.h"

namespace vorlix::db {

/// Decoders for the raw value bytes of Access (Jet/ACE) rows. Every function accepts any bytes: short or
/// malformed input gives nothing or a best-effort result, never a read outside the given bytes.
class JetValues {
public:
    /// Text of a Jet 4 or ACE file (UTF-16LE, or "compressed" when it starts with FF FE: runs of one-byte
    /// Latin-1 characters and of UTF-16 units, switched by each 00 byte) as UTF-8. Surrogate pairs become one
    /// character; unpaired surrogates become U+FFFD.
    static std::string DecodeUnicodeText(std::string_view bytes);
    /// The same, written into `out` (replacing what it held; its room is reused, which matters per cell).
    static void DecodeUnicodeText(std::string_view bytes, std::string& out);

    /// A NUMERIC (decimal) value: one sign byte (0x80 = negative) and a 128-bit magnitude stored as four 32-bit
    /// little-endian words, most significant word first, scaled by 10^-scale. Nothing when fewer than 17 bytes.
    static std::optional<double> DecodeNumeric(std::string_view bytes, int scale);

    /// A CURRENCY value: a 64-bit little-endian integer of ten-thousandths.
    static std::optional<double> DecodeMoney(std::string_view bytes);

    /// A replication ID (GUID) as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; "" when fewer than 16 bytes.
    static std::string GuidText(std::string_view bytes);

    /// Little-endian integers; the caller checks the length.
    static std::uint16_t U16(const unsigned char* p) { return LoadLittleEndian<std::uint16_t>(p); }
    static std::uint32_t U32(const unsigned char* p) { return LoadLittleEndian<std::uint32_t>(p); }
};

}  // namespace vorlix::db
