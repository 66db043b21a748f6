// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/grids/GridDataDB.h"
#include "core/grids/GridDisplay.h"
#include "core/util/Result.h"

namespace vorlix {

/// The outcome of saving a grid's picture: on failure the message "Unable to save image!" and the last file
/// tried (the viewer titles its box "File Error - Filename: " + that name).
struct GridImageExport {
    Status status;
    std::filesystem::path lastFile;
};

/// Encodes RGBA pixels as PNG, JPEG or BMP, chosen by the extension of `path` (any case), written atomically.
Status WriteRgbaImage(const RgbaImage& image, const std::filesystem::path& path);

/// Saves a picture of the grid, as a view drew it, with its registrations: the picture at `imagePath`, a world
/// file (<base>.bmpw), a BIL header (<base>.hdr) and a MapInfo raster table (<base>.tab) carrying `coordSys`.
/// Every registration describes the picture as drawn: its scale in pixels per cell, edges at the grid's edges.
GridImageExport SaveGridImage(const GridDataDB& grid, const GridPicture& picture,
                              const std::filesystem::path& imagePath, std::string_view coordSys);

/// Every file SaveGridImage writes for `imagePath`: the picture, then its world file, BIL header and raster table.
std::vector<std::filesystem::path> GridImageFiles(const std::filesystem::path& imagePath);

/// The MapInfo coordinate system for the picture of a grid whose projection is not known: non-earth metres
/// bounded by the grid's edges.
std::string GridNonEarthCoordSys(const GridDataDB& grid);

/// The world-file text of a picture of the grid drawn `scale` pixels per cell (six lines, CR LF between them).
std::string GridWorldFileText(const GridDataDB& grid, int scale);
/// The BIL header text of a picture of the grid drawn `scale` pixels per cell (CR LF after every line).
std::string GridBilHeaderText(const GridDataDB& grid, int scale);

}  // namespace vorlix
