// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include "core/grids/GridDataDB.h"
#include "core/grids/GridRaster.h"

namespace vorlix::test {

/// A loaded grid of `ne` x `nv` cells of 10 m (rows from the south, as in memory) whose first cell is centred
/// on (x0, y0).
inline GridDataDB MakeGrid(int ne, int nv, const std::vector<float>& cells,
                           const std::filesystem::path& path = "/data/survey.grd", double x0 = 0, double y0 = 0)
{
    GridRaster raster;
    raster.header.NE = ne;
    raster.header.NV = nv;
    raster.header.DE = raster.header.DV = 10;
    raster.header.X0 = x0;
    raster.header.Y0 = y0;
    raster.cells.assign(cells.begin(), cells.end());
    GridDataDB grid(path);
    grid.SetRaster(std::move(raster));
    return grid;
}

/// Grid cells as a plain vector, for comparisons in tests.
inline std::vector<float> Values(const GridCells& cells)
{
    return {cells.begin(), cells.end()};
}

}  // namespace vorlix::test
