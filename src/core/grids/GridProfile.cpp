// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridProfile.h"

#include <cmath>

#include "core/util/NumberText.h"

namespace vorlix {

// Samples are taken every DE along the line, even when rows and columns use different cell sizes.
GridProfile GridProfile::Sample(const GridDataDB& grid, const VEC& line)
{
    GridProfile profile;
    profile.line = line;
    profile.label = grid.Path();
    const double step = grid.Header().DE;
    // A cell size that is not a positive number would never move along the line.
    if (!grid.IsLoaded() || !(step > 0) || !std::isfinite(line.length)) return profile;
    // The line's end is never sampled: a length of 100 with step 25 gives distances 0, 25, 50 and
    // 75.
    for (double distance = 0; distance < line.length; distance += step) {
        double x = 0;
        double y = 0;
        // A failed position lookup ends sampling, keeping the points found so far.
        if (!line.pointAlong(distance, 0, x, y)) break;
        const float value = grid.CellValue(grid.ColumnOfX(x), grid.RowOfY(y));
        // Missing cells are skipped, so distances can jump where the grid has gaps.
        if (!grid.IsValid(value)) continue;
        profile.points.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(distance), value});
    }
    return profile;
}

std::string GridProfile::CsvText() const
{
    std::string text = "East,North,Dist," + label.string() + "\r\n";
    for (const ProfilePoint& p : points) {
        text += GeneralNumberText(p.east) + "," + GeneralNumberText(p.north) + "," + GeneralNumberText(p.distance) +
                "," + GeneralNumberText(p.value) + "\r\n";
    }
    return text;
}

// "L1" and "/data/mag.grd" give "L1_mag.grd_profile.csv".
std::string GridProfile::FileName(const std::string& lineLabel, const std::filesystem::path& gridPath)
{
    return lineLabel + "_" + gridPath.filename().string() + "_profile.csv";
}

StatsCalculator InsidePolygonStatistics(const GridDataDB& grid, const GridOverlay& overlay)
{
    StatsCalculator statistics;
    statistics.precision = 3;
    // Uses the grid's own null value, matching the cells added below.
    statistics.nullValue = grid.NullValue();
    const GridHeader& h = grid.Header();
    for (int r = 0; r < h.NV; ++r) {
        const double y = grid.CellY(r);
        for (int c = 0; c < h.NE; ++c) {
            const float v = grid.CellValue(c, r);
            if (!grid.IsValid(v)) continue;
            const double x = grid.CellX(c);
            for (const POLYGON& polygon : overlay.polygons) {
                // The break counts a cell once, however many polygons contain its centre.
                if (polygon.containsPoint(x, y)) {
                    statistics.AddValue(v, true);
                    break;
                }
            }
        }
    }
    return statistics;
}

}  // namespace vorlix
