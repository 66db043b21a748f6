// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/geo/VEC.h"
#include "core/grids/GridDataDB.h"
#include "core/grids/GridOverlayTools.h"
#include "core/table/StatsCalculator.h"

namespace vorlix {

/// One sample of a profile line across a grid.
struct ProfilePoint {
    float east = 0;
    float north = 0;
    float distance = 0;
    float value = 0;
};

/// A grid's profile along a line: the line, the samples and the grid's path as its label.
struct GridProfile {
    VEC line;
    std::vector<ProfilePoint> points;
    std::filesystem::path label;

    /// Samples `grid` along `line` from its start in steps of the grid's cell size along a row (DE) while the
    /// distance stays below the line's length, keeping the samples whose cell holds a valid value.
    static GridProfile Sample(const GridDataDB& grid, const VEC& line);

    /// The profile as comma text: "East,North,Dist," + the grid path, then east, north, distance and value of
    /// every sample in the default number text, one line each.
    std::string CsvText() const;

    /// The file a profile is saved to: label + "_" + the grid's file name + "_profile.csv".
    static std::string FileName(const std::string& lineLabel, const std::filesystem::path& gridPath);
};

/// The statistics (three decimals) of the valid cells whose centres lie inside any polygon of `overlay`.
StatsCalculator InsidePolygonStatistics(const GridDataDB& grid, const GridOverlay& overlay);

}  // namespace vorlix
