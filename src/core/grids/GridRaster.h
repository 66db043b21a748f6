// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/grids/GridHeader.h"
#include "core/util/LargeBuffer.h"

namespace vorlix {

/// How the file a grid was read from stored its cells (shown in the grid's details).
struct GridSourceFormat {
    std::string format;              ///< "Geosoft" or "ER Mapper"
    int elementSize = 4;             ///< ES as the file declared it (+1024 when compressed)
    int storageFormat = 2;           ///< SF as declared
    int orientation = 1;             ///< KX as declared
    double valueBase = 0.0;          ///< ZBASE as declared (already applied to the cells)
    double valueMultiplier = 1.0;    ///< ZMULT as declared (already applied)
    std::filesystem::path dataFile;  ///< the separate file the cells came from (ER Mapper); empty for one file
};

/// A grid as read from a file: the header (describing the float32 cells in memory: rows from the south, ZBASE
/// and ZMULT applied, so ES 4, SF 2, KX 1, ZBASE 0 and ZMULT 1), the cells and the null value the file declared.
/// Missing cells are kGridNull.
/// Grid cells: column c of row r at c + r * NE.
using GridCells = LargeVector<float>;

struct GridRaster {
    GridHeader header;
    GridCells cells;
    float nullValue = kGridNull;
    GridSourceFormat source;
};

}  // namespace vorlix
