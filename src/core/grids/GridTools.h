// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/grids/GridDataDB.h"
#include "core/grids/GridDisplay.h"
#include "core/util/Result.h"

namespace vorlix {

/// "Grids are NOT equal dimanesion!": two grids the tools combine cell by cell must have the same shape.
inline constexpr const char* kGridsNotEqualMessage = "Grids are NOT equal dimanesion!";

/// True when both grids have the same number of columns and rows and the same cell sizes.
bool SameGridShape(const GridDataDB& a, const GridDataDB& b);

/// `a` becomes a - b cell by cell (missing where either is); its range is recomputed and stored in its header and
/// its histogram equalised. Fails with kGridsNotEqualMessage.
Status SubtractGrid(GridDataDB& a, const GridDataDB& b);

/// The ternary image of three grids: red, green and blue from each grid's value scaled over its computed range to
/// 0..255. `scale` pixels per cell; row 0 of the grids at the bottom. Missing cells give 0 in their channel.
Result<RgbaImage> TernaryImage(GridDataDB& red, GridDataDB& green, GridDataDB& blue, int scale);

/// Makes the first and last `margin` columns of every row missing (every column when margin >= NE).
void TrimColumns(GridDataDB& grid, int margin);

/// The output name of a trim: base name + "_LRTrim_" + the margin text + ".grd".
std::string TrimOutputName(const GridDataDB& grid, const std::string& marginText);

/// The output name of an origin shift: the file name with its extension + "_ORI_MOVED.grd".
std::string ShiftOutputName(const GridDataDB& grid);

/// Moves the grid's origin 25 units north.
void ShiftOrigin(GridDataDB& grid);

/// One grid per class of `classes` (its values truncated to integers): each holds the cells of `grid` that fall
/// in that class, every other cell missing, and is named "%s_%05d%s" from the grid's base name, the class and the
/// grid's extension. Fails with kGridsNotEqualMessage when the class grid has another shape.
Result<std::vector<std::pair<std::string, GridDataDB>>> SeparateByClasses(const GridDataDB& grid,
                                                                          const GridDataDB& classes);

/// A grid of the same geometry as `grid` with every cell missing.
GridDataDB EmptyCopy(const GridDataDB& grid);

/// The suffix of clipped grids: "_CLIP.grd", or, with automatic names, the text of the grid's folder from its
/// last digit up to the next separator, plus "C.grd" (a folder named zudor4_tvh gives "4_tvhC.grd").
std::string ClipSuffix(const std::filesystem::path& gridPath, bool automaticNames);

/// The output of a clip: the grid path without its last four characters, plus the suffix.
std::filesystem::path ClipOutputPath(const std::filesystem::path& gridPath, bool automaticNames);

}  // namespace vorlix
