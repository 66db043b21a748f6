// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/colour/COLOURS.h"
#include "core/grids/GridDataDB.h"
#include "core/grids/GridDisplay.h"

namespace vorlix {

/// One bar of a grid's histogram chart: the lower value of its bin, the cells counted there and its colour.
struct GridHistogramBar {
    float value = 0;
    std::int32_t count = 0;
    Colour colour = 0;
};

/// The bars of a view's histogram chart, bins 0 to 4094 of the range the view coloured over (the histogram's range
/// in histogram mode, else the display range), with the cells the view counted when it drew the grid and each
/// bin's colour in that drawing. Empty when the view has no range yet.
std::vector<GridHistogramBar> GridHistogramBars(const GridDataDB& grid, const GridDisplay& display);

/// The value range those bars span: first the minimum, then the maximum.
std::pair<float, float> GridColourRange(const GridDataDB& grid, const GridDisplaySettings& settings);

/// What a histogram picture of a grid shows: the cells per bin over the grid's calculated range, coloured as a
/// view with `settings` colours that range, and the statistics of the cells.
struct GridHistogramSummary {
    std::vector<GridHistogramBar> bars;  ///< bins 0 to 4094
    float minimum = 0;                   ///< the calculated range
    float maximum = 0;
    float mean = 0;
    float sd = 0;
    std::int32_t largestCount = 0;
    std::vector<std::string> statistics;  ///< the statistics report, one line each
};

/// Equalises the grid's histogram (fraction 0.95), gathers the statistics of its cells and counts the valid cells
/// per bin of its calculated range.
GridHistogramSummary SummariseGridHistogram(GridDataDB& grid, const GridDisplaySettings& settings);

}  // namespace vorlix
