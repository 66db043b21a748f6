// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vorlix {

/// How grid cells are stored in a file.
enum class GridCellType { Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64, Float32, Float64 };

/// Bytes per stored cell.
std::size_t CellTypeSize(GridCellType type);

/// The rule that turns stored cells into float32 values, missing cells becoming kGridNull.
struct GridCellDecoding {
    GridCellType type = GridCellType::Float32;
    bool bigEndian = false;
    /// value = stored / divisor + base (Geosoft's ZMULT and ZBASE); 1 and 0 leave values as stored.
    double divisor = 1.0;
    double base = 0.0;
    /// A stored value that marks a missing cell (compared before scaling).
    std::optional<double> missingValue;
    /// Floating-point cells at or below -1e32 are missing (Geosoft's dummy for real numbers).
    bool floatsAtOrBelowNullAreMissing = true;
};

/// The missing-cell marker Geosoft uses for each storage type: the smallest value plus one for signed
/// integers, the largest for unsigned ones; real numbers use -1e32 (see floatsAtOrBelowNullAreMissing).
std::optional<double> GeosoftDummyFor(GridCellType type);

/// Decodes `count` stored cells at `raw` into `out`. Not-a-number values are missing too.
void DecodeGridCells(const char* raw, std::size_t count, const GridCellDecoding& decoding, float* out);

}  // namespace vorlix
