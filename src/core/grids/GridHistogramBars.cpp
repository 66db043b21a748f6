// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridHistogramBars.h"

#include "core/grids/GridRenderer.h"

namespace vorlix {

std::pair<float, float> GridColourRange(const GridDataDB& grid, const GridDisplaySettings& settings)
{
    if (settings.histogramMode) return {grid.Histogram().minimum, grid.Histogram().maximum};
    return {settings.displayMin, settings.displayMax};
}

std::vector<GridHistogramBar> GridHistogramBars(const GridDataDB& grid, const GridDisplay& display)
{
    std::vector<GridHistogramBar> bars;
    const GridDisplaySettings& settings = display.settings;
    const auto [minimum, maximum] = GridColourRange(grid, settings);
    if (!(minimum <= maximum)) return bars;
    float width = (maximum - minimum) / static_cast<float>(GridHistogram::kBins);
    if (!(width > 0)) width = 0.001f;
    COLOURS colours = GridColourTable(settings);
    colours.SetRange(minimum, maximum);
    if (settings.fixedLimits) colours.SetRange(settings.displayMin, settings.displayMax);
    const std::vector<Colour>& table = colours.Table();
    bars.reserve(GridHistogram::kBins - 1);
    for (int i = 0; i < GridHistogram::kBins - 1; ++i) {
        GridHistogramBar bar;
        bar.value = minimum + static_cast<float>(i) * width;
        bar.count = display.picture.counts[static_cast<std::size_t>(i)];
        if (settings.histogramMode && !table.empty()) {
            const std::size_t entry =
                static_cast<std::size_t>(grid.Histogram().lookup[static_cast<std::size_t>(i)] / 16);
            bar.colour = entry < table.size() ? table[entry] : table.back();
        } else {
            bar.colour = colours.ColourOf(bar.value, false);
        }
        bars.push_back(bar);
    }
    return bars;
}

}  // namespace vorlix
