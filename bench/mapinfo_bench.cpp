// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The per-point work of the coordinate and MapInfo exports: MGA to longitude/latitude (Add Lat/Long, KML),
// value to colour (every coloured display), point-in-polygon (rows inside a polygon) and writing a point table
// through GDAL's MapInfo driver.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "core/colour/COLOURS.h"
#include "core/geo/MgaGrid.h"
#include "core/geo/POLYGON.h"
#include "core/mapinfo/MITAB.h"

namespace {

void BM_GridToGeographic(benchmark::State& state)
{
    // The ellipsoid parameters are computed once outside the loop, so only the per-point
    // conversion is timed.
    const vorlix::EllipsoidParams params = vorlix::computeEllipsoidParams();
    std::vector<double> eastings(4096), northings(4096);
    for (std::size_t i = 0; i < eastings.size(); ++i) {
        // The 4096 points step 97 m east and 53 m north. The last one is at 300000 + 97 × 4095 =
        // 697215 and 6500000 + 53 × 4095 = 6717035.
        eastings[i] = 300000 + 97.0 * static_cast<double>(i);
        northings[i] = 6500000 + 53.0 * static_cast<double>(i);
    }
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < eastings.size(); ++i) {
            const vorlix::GeographicPoint p = vorlix::gridToGeographic(params, eastings[i], northings[i], 53);
            // Summing the results and passing the sum to DoNotOptimize keeps the conversions from
            // being discarded.
            sum += p.longitude + p.latitude;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(eastings.size()));
}
BENCHMARK(BM_GridToGeographic);

void BM_ColourOf(benchmark::State& state)
{
    vorlix::COLOURS colours(vorlix::COLOURS::luRAINBOW, false);
    colours.SetRange(-50.0f, 1250.0f);
    std::vector<float> values(4096);
    // The values run from -100 to -100 + 0.37 × 4095 = 1415.15. That covers both sides of the -50
    // to 1250 range, so the out-of-range cases are timed too.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = -100.0f + 0.37f * static_cast<float>(i);
    for (auto _ : state) {
        std::uint32_t mix = 0;
        // XOR folds every colour into one value that DoNotOptimize keeps live.
        for (const float v : values) mix ^= colours.ColourOf(v, false);
        benchmark::DoNotOptimize(mix);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_ColourOf);

// A star-shaped survey boundary of 2000 vertices, and points spread over its extent.
void BM_ContainsPoint(benchmark::State& state)
{
    vorlix::POLYGON boundary;
    for (int i = 0; i < 2000; ++i) {
        const double angle = 2 * M_PI * i / 2000.0;
        // Even vertices lie at radius 6500 and odd ones at 5000, and alternating them gives the
        // star's 1000 points.
        const double radius = 5000 + (i % 2 == 0 ? 1500 : 0);
        boundary.addVertex(500000 + radius * std::sin(angle), 7000000 + radius * std::cos(angle));
    }
    // The fixed seed gives the same 1024 points on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> offset(-7000, 7000);
    std::vector<vorlix::Vertex> points(1024);
    // The points fall within ±7000 of the centre, beyond the outer radius of 6500. Some points
    // therefore land outside the boundary, some between the points of the star, and some inside.
    for (auto& p : points) p = {500000 + offset(random), 7000000 + offset(random)};
    for (auto _ : state) {
        int inside = 0;
        for (const auto& p : points) inside += boundary.containsPoint(p.x, p.y) ? 1 : 0;
        benchmark::DoNotOptimize(inside);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_ContainsPoint);

void BM_WritePointTable(benchmark::State& state)
{
    // The point count comes from the benchmark's argument: 100000 as registered below.
    const auto count = static_cast<int>(state.range(0));
    vorlix::MITAB table;
    table.coordSys = "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000";
    table.addField({"East", 5, 0, 0});
    table.addField({"North", 5, 0, 0});
    table.addField({"Link", 1, 254, 0});
    for (int i = 0; i < count; ++i) {
        vorlix::POLYGON p;
        // The points form a lattice 1000 wide at 25 m spacing. For example, i = 1234 gives 400000
        // + 234 × 25 = 405850 east and 7000000 + 1 × 25 = 7000025 north.
        const double e = 400000 + (i % 1000) * 25.0, n = 7000000 + (i / 1000) * 25.0;
        p.addVertex(e, n);
        p.attributes = {std::to_string(e), std::to_string(n), "STN" + std::to_string(i)};
        table.addFeature(std::move(p));
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vorlix-mapinfo-bench";
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        // Every iteration writes to the same points.tab, so only the write of an already built
        // table is timed.
        if (!table.writePointTable(folder / "points.tab")) state.SkipWithError("the table could not be written");
    }
    // The folder and the table written in it are removed once timing ends.
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WritePointTable)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
