// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "core/grids/GridDataDB.h"
#include "core/grids/GridHistogram.h"
#include "core/util/LargeBuffer.h"

namespace vorlix {

/// A rendered picture: `width` x `height` pixels, row 0 at the top, each 0xAABBGGRR (red in the lowest byte,
/// the program's colour layout, with an opaque alpha in the top byte).
struct RgbaImage {
    int width = 0;
    int height = 0;
    LargeVector<std::uint32_t> pixels;
};

/// What the picture shows: its pixel rectangle and the world rectangle drawn into it.
struct GridViewPlan {
    int pixelLeft = 0, pixelTop = 0, pixelRight = 0, pixelBottom = 0;
    double worldMinX = 0, worldMaxX = 0, worldMinY = 0, worldMaxY = 0;
};

/// How one view draws a grid. A grid shown several times (the grid window's tiles, its histogram chart, a
/// profile) has one of these per view, so the views can differ while sharing the grid's cells.
struct GridDisplaySettings {
    bool histogramMode = true;         ///< colour through the grid's equalised histogram, else linearly
    bool fixedLimits = false;          ///< the display range holds the colour range in either mode
    bool grey = false;                 ///< "luGREY" instead of "luRAINBOW"
    std::filesystem::path colourFile;  ///< a colour file used instead of the built-in table when it exists
    bool invertColourFile = false;     ///< the colour file's entries reversed
    float displayMin = 1e32f;          ///< the range of linear colouring (empty while minimum > maximum)
    float displayMax = -1e32f;
    int displayScale = 0;  ///< image pixels per cell; 0 takes the grid's own (GridDataDB::DisplayScale)

    bool HasDisplayRange() const { return displayMin <= displayMax; }
    /// The pixels per cell this view draws `grid` with.
    int ScaleFor(const GridDataDB& grid) const { return displayScale > 0 ? displayScale : grid.DisplayScale(); }
};

/// The cells of a grid per histogram bin, as a view last drew them.
using GridBinCounts = std::array<std::int32_t, GridHistogram::kBins>;

/// A grid's picture as one view drew it, with what the view needs to place it and to show its histogram.
struct GridPicture {
    RgbaImage image;
    int scale = 1;           ///< image pixels per cell
    GridViewPlan viewPlan;   ///< the pixel rectangle and the world rectangle drawn into it
    GridBinCounts counts{};  ///< valid cells per bin of the colour range
};

/// One view of a grid: its settings and the picture drawn with them. The view owns both; the grid only lends its
/// cells, histogram and ranges, so any number of views can show one grid, each drawn on its own thread if need be.
struct GridDisplay {
    GridDisplaySettings settings;
    GridPicture picture;

    /// The grid's calculated range (computed once) becomes the display range.
    void UseCalculatedRange(GridDataDB& grid);
    /// The display range from the header's stored IZMIN/IZMAX, or the calculated one when those are equal.
    void UseStoredRange(GridDataDB& grid);
};

}  // namespace vorlix
