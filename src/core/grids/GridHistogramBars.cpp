// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridHistogramBars.h"

#include <algorithm>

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

GridHistogramSummary SummariseGridHistogram(GridDataDB& grid, const GridDisplaySettings& settings)
{
    GridHistogramSummary summary;
    grid.EqualiseHistogram(0.95f, settings.displayMin, settings.displayMax);
    StatsCalculator statistics = grid.Statistics();
    summary.mean = statistics.Mean();
    summary.sd = statistics.Sd();
    summary.statistics = statistics.StatsText(true);
    grid.CalcMinMax();
    summary.minimum = grid.CalcMin();
    summary.maximum = grid.CalcMax();
    float width = (summary.maximum - summary.minimum) / static_cast<float>(GridHistogram::kBins);
    if (!(width > 0)) width = 0.001f;
    COLOURS colours = GridColourTable(settings);
    colours.SetRange(summary.minimum, summary.maximum);
    if (settings.fixedLimits) colours.SetRange(settings.displayMin, settings.displayMax);
    GridBinCounts counts{};
    for (const float v : grid.Cells()) {
        if (!grid.IsValid(v)) continue;
        const float bin = (v - summary.minimum) / width;
        if (bin >= 0 && bin < static_cast<float>(GridHistogram::kBins)) ++counts[static_cast<std::size_t>(bin)];
    }
    summary.bars.reserve(GridHistogram::kBins - 1);
    for (int i = 0; i < GridHistogram::kBins - 1; ++i) {
        GridHistogramBar bar;
        bar.value = summary.minimum + static_cast<float>(i) * width;
        bar.count = counts[static_cast<std::size_t>(i)];
        bar.colour = colours.ColourOf(bar.value, false);
        summary.largestCount = std::max(summary.largestCount, bar.count);
        summary.bars.push_back(bar);
    }
    return summary;
}

}  // namespace vorlix
