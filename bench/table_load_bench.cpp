// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// Loading a large survey CSV into a FileGrid (Open + Parse, default mode), computing every column's statistics,
// and filling the window's grid from the table. See README.md for the figures and the comparison with pandas.
//
//   table_load_bench --generate=PATH    writes the survey file and exits
//   table_load_bench --load-once=PATH   loads PATH once and prints the time (for measuring peak memory)
//   table_load_bench --stats-once=PATH  the same, then computes every column's statistics
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "SurveyCsv.h"
#include "core/table/FileGrid.h"
#include "core/table/StringGrid.h"

namespace {

using vorlix::FileGrid;

void BM_OpenAndParse(benchmark::State& state)
{
    const std::string path = vorlix::bench::SurveyCsvPath().string();
    for (auto _ : state) {
        FileGrid table;
        const vorlix::Status status = table.Open(path);
        if (!status.ok()) state.SkipWithError(status.message().c_str());
        benchmark::DoNotOptimize(table.RowCount());
        state.counters["rows"] = table.RowCount();
        state.counters["columns"] = table.ColumnCount();
    }
}
BENCHMARK(BM_OpenAndParse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ComputeStatsAllColumns(benchmark::State& state)
{
    FileGrid table;
    table.Open(vorlix::bench::SurveyCsvPath().string());
    for (auto _ : state) {
        table.Restore(table.Snapshot());  // drops the statistics: start from nothing each time
        benchmark::DoNotOptimize(table.ComputeStats(-1));
    }
}
BENCHMARK(BM_ComputeStatsAllColumns)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_FillGrid(benchmark::State& state)
{
    FileGrid table;
    table.Open(vorlix::bench::SurveyCsvPath().string());
    for (auto _ : state) {
        vorlix::StringGrid grid;
        benchmark::DoNotOptimize(table.FillGrid(grid).ok());
    }
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int LoadOnce(const char* path, bool withStats)
{
    const auto start = std::chrono::steady_clock::now();
    FileGrid table;
    const vorlix::Status status = table.Open(path);
    const auto loaded = std::chrono::steady_clock::now();
    if (withStats) table.ComputeStats(-1);
    const auto computed = std::chrono::steady_clock::now();
    const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::printf("%s: %d rows x %d columns, load %.0f ms", path, table.RowCount(), table.ColumnCount(),
                ms(start, loaded));
    if (withStats) std::printf(", statistics %.0f ms", ms(loaded, computed));
    std::printf("%s%s\n", status.ok() ? "" : ", ", status.message().c_str());
    return status.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--generate=", 11) == 0) return vorlix::bench::WriteSurveyCsv(argv[i] + 11) ? 0 : 1;
        if (std::strncmp(argv[i], "--load-once=", 12) == 0) return LoadOnce(argv[i] + 12, false);
        if (std::strncmp(argv[i], "--stats-once=", 13) == 0) return LoadOnce(argv[i] + 13, true);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
