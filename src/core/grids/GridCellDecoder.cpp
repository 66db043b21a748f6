// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridCellDecoder.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/grids/GridHeader.h"
#include "core/util/ByteOrder.h"

namespace vorlix {

// Gives the byte size of each stored cell type and the value Geosoft uses to mark a missing cell
// of that type, and turns raw cell bytes into float32 values. DecodeGridCells switches on the type
// to one instantiation of DecodeTyped. DecodeTyped loads each value in the requested byte order,
// tests it for missing, scales it, and stores kGridNull for missing or out-of-range results. The
// caller sizes both buffers: raw holds count times CellTypeSize bytes and out holds count floats.
std::size_t CellTypeSize(GridCellType type)
{
    switch (type) {
        case GridCellType::Int8:
        case GridCellType::UInt8:
            return 1;
        case GridCellType::Int16:
        case GridCellType::UInt16:
            return 2;
        case GridCellType::Int32:
        case GridCellType::UInt32:
        case GridCellType::Float32:
            return 4;
        case GridCellType::Int64:
        case GridCellType::UInt64:
        case GridCellType::Float64:
            return 8;
    }
    // Reached only for a value outside the listed enumerators; such a value is sized as four
    // bytes.
    return 4;
}

std::optional<double> GeosoftDummyFor(GridCellType type)
{
    switch (type) {
        case GridCellType::Int8:
            return -127.0;
        case GridCellType::UInt8:
            return 255.0;
        case GridCellType::Int16:
            return -32767.0;
        case GridCellType::UInt16:
            return 65535.0;
        case GridCellType::Int32:
            return -2147483647.0;
        case GridCellType::UInt32:
            return 4294967295.0;
        case GridCellType::Int64:
            // As a double this rounds to -2^63, and DecodeTyped compares doubles, so a stored
            // -2^63 matches it too.
            return static_cast<double>(std::numeric_limits<std::int64_t>::min() + 1);
        case GridCellType::UInt64:
            // As a double this becomes 2^64, so stored values close enough to round to it match as
            // well.
            return static_cast<double>(std::numeric_limits<std::uint64_t>::max());
        case GridCellType::Float32:
        case GridCellType::Float64:
            // Real cells have no single marker; DecodeTyped treats NaN, and by default values at
            // or below -1e32, as missing.
            return std::nullopt;
    }
    return std::nullopt;
}

namespace {

template <class T>
void DecodeTyped(const char* raw, std::size_t count, const GridCellDecoding& d, float* out)
{
    constexpr bool kIsFloat = std::is_floating_point_v<T>;
    // An identity decoding skips the arithmetic, so values pass through as converted.
    const bool scaled = d.divisor != 1.0 || d.base != 0.0;
    // A zero divisor acts as 1: divisor 0 with base 5 turns a stored 10 into 15.
    const double divisor = d.divisor == 0.0 ? 1.0 : d.divisor;
    for (std::size_t i = 0; i < count; ++i) {
        const char* p = raw + i * sizeof(T);
        const T stored = d.bigEndian ? LoadBigEndian<T>(p) : LoadLittleEndian<T>(p);
        const auto value = static_cast<double>(stored);
        // The marker is compared with the raw value, so a stored Int16 of -32767 is missing even
        // with divisor 10.
        bool missing = d.missingValue && value == *d.missingValue;
        if constexpr (kIsFloat) {
            missing = missing || std::isnan(value) || (d.floatsAtOrBelowNullAreMissing && value <= -1e32);
        }
        // Stored 1234 with divisor 100 and base 5 gives 12.34 + 5 = 17.34.
        const double result = missing ? 0.0 : (scaled ? value / divisor + d.base : value);
        // Values a float cannot hold are treated as missing rather than overflowing.
        out[i] = missing || !(std::fabs(result) <= std::numeric_limits<float>::max()) ? kGridNull
                                                                                      : static_cast<float>(result);
    }
}

}  // namespace

void DecodeGridCells(const char* raw, std::size_t count, const GridCellDecoding& decoding, float* out)
{
    switch (decoding.type) {
        case GridCellType::Int8:
            return DecodeTyped<std::int8_t>(raw, count, decoding, out);
        case GridCellType::UInt8:
            return DecodeTyped<std::uint8_t>(raw, count, decoding, out);
        case GridCellType::Int16:
            return DecodeTyped<std::int16_t>(raw, count, decoding, out);
        case GridCellType::UInt16:
            return DecodeTyped<std::uint16_t>(raw, count, decoding, out);
        case GridCellType::Int32:
            return DecodeTyped<std::int32_t>(raw, count, decoding, out);
        case GridCellType::UInt32:
            return DecodeTyped<std::uint32_t>(raw, count, decoding, out);
        case GridCellType::Int64:
            return DecodeTyped<std::int64_t>(raw, count, decoding, out);
        case GridCellType::UInt64:
            return DecodeTyped<std::uint64_t>(raw, count, decoding, out);
        case GridCellType::Float32:
            return DecodeTyped<float>(raw, count, decoding, out);
        case GridCellType::Float64:
            return DecodeTyped<double>(raw, count, decoding, out);
    }
}

}  // namespace vorlix
