// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// The data of the table benchmarks: an airborne survey as comma-separated text, one header line then one row per
// fiducial with line, fiducial, easting, northing, elevation, 15 channels and a text ID (21 columns). A million
// rows come to about 180 MB. The content is fixed by the seed, so every run measures the same file.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace vorlix::bench {

inline constexpr int kSurveyRows = 1000000;

/// Writes the survey to `path` (rows of data after the header); false when the file cannot be written.
inline bool WriteSurveyCsv(const std::filesystem::path& path, int rows = kSurveyRows)
{
    std::FILE* out = std::fopen(path.string().c_str(), "wb");
    if (!out) return false;
    std::fputs("Line,Fiducial,Easting,Northing,Elevation", out);
    for (int c = 1; c <= 15; ++c) std::fprintf(out, ",Ch%02d", c);
    std::fputs(",StationID\n", out);
    std::mt19937_64 random(20260101);
    std::normal_distribution<double> channel(0.0, 350.0);
    std::uniform_real_distribution<double> terrain(-8.0, 8.0);
    double elevation = 312.0;
    for (int r = 0; r < rows; ++r) {
        const int line = 10010 + (r / 2500) * 10;
        const double fiducial = 180000.0 + r * 0.1;
        const double easting = 500000.0 + (r % 2500) * 12.5 + terrain(random) * 0.01;
        const double northing = 6400000.0 + (r / 2500) * 200.0 + terrain(random) * 0.01;
        elevation += terrain(random) * 0.1;
        std::fprintf(out, "%d,%.1f,%.2f,%.2f,%.2f", line, fiducial, easting, northing, elevation);
        for (int c = 0; c < 15; ++c) std::fprintf(out, ",%.3f", channel(random) * (1 + c % 3));
        std::fprintf(out, ",L%d-%06d\n", line, r % 2500);
    }
    return std::fclose(out) == 0;
}

/// The survey file the benchmarks use: $VORLIX_BENCH_DATA, or survey_1M.csv in the system's temporary folder;
/// written first when it is not there yet.
inline std::filesystem::path SurveyCsvPath()
{
    const char* chosen = std::getenv("VORLIX_BENCH_DATA");
    const std::filesystem::path path =
        chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path() / "survey_1M.csv";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) WriteSurveyCsv(path);
    return path;
}

}  // namespace vorlix::bench
