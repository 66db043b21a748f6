// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/geo/POLYGON.h"
#include "core/grids/GridDataDB.h"
#include "core/util/Result.h"

namespace vorlix {

/// The polygons of an overlay table (a MapInfo .tab or .mif) as the grid tools test cells against them: one
/// POLYGON per feature holding all its parts, a region's rings each closed back to the feature's first vertex.
struct GridOverlay {
    std::filesystem::path path;
    std::vector<POLYGON> polygons;
    double maxX = -1e32;  ///< largest X of any vertex
    double maxY = -1e32;  ///< largest Y of any vertex
};

/// Reads an overlay table. Fails with "Overlay MapInfo TAB file name is invalid!" when the file is missing, and
/// with the reader's message when it is not a MapInfo table.
Result<GridOverlay> ReadGridOverlay(const std::filesystem::path& path);

/// Clip: every cell whose centre lies outside any polygon becomes missing (so only cells inside all polygons
/// stay). Clip Inside (`inside`): every cell whose centre lies inside any polygon becomes missing. Notes the
/// overlay in the grid's operation log.
void ClipGrid(GridDataDB& grid, const GridOverlay& overlay, bool inside);

/// One grid per value of a polygon attribute: each valid cell goes to the grid of every polygon containing its
/// centre, named "%s_%s%s" from the grid's base name, the attribute (characters / : * ? < > | replaced by "_")
/// and the grid's extension.
std::vector<std::pair<std::string, GridDataDB>> SplitGridByPolygonAttribute(const GridDataDB& grid,
                                                                            const GridOverlay& overlay, int attribute);

/// A grid of the same geometry whose cells inside a polygon take that polygon's attribute read as a number
/// (-1e32 when it is not one); all other cells missing.
GridDataDB GridFromPolygonAttribute(const GridDataDB& grid, const GridOverlay& overlay, int attribute);

/// The choices of "Make Station Files...".
struct StationFileOptions {
    bool northSouth = true;  ///< NS: lines of constant easting; EW: lines of constant northing
    int lineSpacing = 200;
    int stationSpacing = 50;
    int startLine = 529000;
    /// Whether station files already there may be replaced (the window's run replaces them; the command line
    /// asks for --force); otherwise nothing is written and the refusal ends with `howToReplace`.
    bool replaceExisting = true;
    std::string howToReplace;
};

/// The four answers (nothing where a question was cancelled, keeping its default), checked: "Incorrect line
/// direction - must be NS or EW!", "Incorrect line spacing - must be positive integer", "Incorrect station
/// spacing - must be positive integer", "Incorrect Start Line - must be positive integer".
Result<StationFileOptions> ParseStationFileAnswers(const std::optional<std::string>& direction,
                                                   const std::optional<std::string>& lineSpacing,
                                                   const std::optional<std::string>& stationSpacing,
                                                   const std::optional<std::string>& startLine);

/// Writes one station file per survey line that crosses the overlay ("<line>E.stn" or "<line>N.stn" in the
/// grid's folder): one "%9.0f %8.1f %9.1f %10.4f" line per station inside a polygon, with the grid value there.
/// Lines without stations get no file. Returns the files written.
Result<std::vector<std::filesystem::path>> WriteStationFiles(const GridDataDB& grid, const GridOverlay& overlay,
                                                             const StationFileOptions& options);

}  // namespace vorlix
