// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/JetValues.h"

#include <cmath>
#include <cstdio>

#include "core/util/TextEncoding.h"

namespace vorlix::db {
std::string JetValues::DecodeUnicodeText(std::string_view bytes)
{
    std::string out;
    DecodeUnicodeText(bytes, out);
    return out;
}

void JetValues::DecodeUnicodeText(std::string_view bytes, std::string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // The output is UTF-8 and replaces the earlier contents of out. Its reserved room is kept from
    // call to call.
    out.clear();
    out.reserve(n);
    std::uint32_t highSurrogate = 0;
    // A high surrogate is held until the next unit. For example, D83D then DE00 gives (0x3D << 10)
    // + 0x200 + 0x10000 = U+1F600.
    auto emit = [&](std::uint32_t unit) {
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // Two high surrogates in a row turn the first one into U+FFFD.
            if (highSurrogate) AppendUtf8(out, 0xFFFD);
            highSurrogate = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (highSurrogate) {
                AppendUtf8(out, 0x10000 + ((highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
                highSurrogate = 0;
            } else {
                AppendUtf8(out, 0xFFFD);
            }
            return;
        }
        // A unit that is not a surrogate, arriving while a high surrogate waits, first flushes
        // that surrogate as U+FFFD.
        if (highSurrogate) {
            AppendUtf8(out, 0xFFFD);
            highSurrogate = 0;
        }
        AppendUtf8(out, unit);
    };

    std::size_t i = 0;
    // Compressed text starts in one-byte mode. Each 00 byte flips the mode and is not emitted. For
    // example, FF FE 41 00 42 00 gives 'A', then the flip, then the unit 0x0042 ('B').
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        bool compressed = true;
        i = 2;
        while (i < n) {
            if (p[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                emit(p[i]);
                ++i;
            } else if (i + 1 < n) {
                emit(U16(p + i));
                i += 2;
            } else {
                // A lone last byte in two-byte mode is dropped.
                break;
            }
        }
    } else {
        // An odd trailing byte is ignored.
        for (; i + 1 < n; i += 2) emit(U16(p + i));
    }
    // A high surrogate still waiting at the end becomes U+FFFD.
    if (highSurrogate) AppendUtf8(out, 0xFFFD);
}

std::optional<double> JetValues::DecodeNumeric(std::string_view bytes, int scale)
{
    if (bytes.size() < 17) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    double magnitude = 0;
    // The four words are folded most significant first, so the result rounds to double precision
    // once the magnitude passes 2^53.
    for (int word = 0; word < 4; ++word) magnitude = magnitude * 4294967296.0 + U32(p + 1 + 4 * word);
    // The scale is clamped to 0 to 38. For example, magnitude 12345 with scale 2 gives 123.45.
    double value = magnitude / std::pow(10.0, scale < 0 ? 0 : (scale > 38 ? 38 : scale));
    // Only the top bit of the sign byte is tested.
    if (p[0] & 0x80) value = -value;
    return value;
}

std::optional<double> JetValues::DecodeMoney(std::string_view bytes)
{
    if (bytes.size() < 8) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // For example, a stored 12345 gives 1.2345.
    return static_cast<double>(LoadLittleEndian<std::int64_t>(p)) / 10000.0;
}

std::string JetValues::GuidText(std::string_view bytes)
{
    if (bytes.size() < 16) return {};
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    char buffer[40];
    // The first three groups are printed with their bytes reversed and the last eight bytes in
    // stored order. For example, bytes 01 02 03 04 open the text as "{04030201".
    std::snprintf(buffer, sizeof buffer, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[3],
                  b[2], b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return buffer;
}

}  // namespace vorlix::db
