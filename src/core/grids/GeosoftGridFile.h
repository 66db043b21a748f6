// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <span>

#include "core/grids/GridRaster.h"
#include "core/util/Result.h"

namespace vorlix {

/// Reads a Geosoft binary grid (".grd"): every element size and storage format (1-, 2-, 4- and 8-byte integers,
/// 4- and 8-byte reals), the value base and multiplier, each type's dummy value, rows or columns as stored
/// vectors, and zlib-compressed grids. Refuses colour grids, other grid formats that share the extension (Surfer),
/// truncated files and impossible headers, with a message naming the file. Grids of more than `maxCells` cells are
/// refused before anything is allocated.
Result<GridRaster> ReadGeosoftGrid(const std::filesystem::path& path, std::int64_t maxCells = kMaxGridCells);

/// Parses the 512-byte header (no checks beyond its length).
GridHeader ParseGeosoftHeader(std::span<const char> bytes);

/// The 512-byte header as written: the fields in file order, zeros after them.
std::array<char, 512> FormatGeosoftHeader(const GridHeader& header);

/// Writes an uncompressed float32 Geosoft grid (ES 4, SF 2, KX 1, ZBASE 0, ZMULT 1; the other header fields as
/// given) atomically.
Status WriteGeosoftGridFile(const std::filesystem::path& path, const GridHeader& header, std::span<const float> cells);

}  // namespace vorlix
