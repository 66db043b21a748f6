// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>

#include "core/grids/GridRaster.h"
#include "core/util/Result.h"

namespace vorlix {

/// Reads the first band of an ER Mapper raster: the ".ers" header and its data file (the "DataFile" the header
/// names, else the header's path without ".ers"). Honours the cell type and byte order the header declares,
/// the header offset, band interleaving, real-valued origins and cell sizes, and the registration cell
/// (the registration coordinate is the top-left corner of that cell). Rows are stored from the north; in memory
/// the first row is the southern one. Cells equal to the header's null value become missing.
Result<GridRaster> ReadErMapperGrid(const std::filesystem::path& headerPath, std::int64_t maxCells = kMaxGridCells);

}  // namespace vorlix
