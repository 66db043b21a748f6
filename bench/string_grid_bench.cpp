// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The window's grid at survey size: copying it, writing one column of every row (the first write to a row copies
// that row out of the shared table), inserting a column, and reading every cell.
#include <benchmark/benchmark.h>

#include <string>

#include "SurveyCsv.h"
#include "core/table/FileGrid.h"
#include "core/table/StringGrid.h"

namespace {

using vorlix::StringGrid;

// The survey grid, loaded once for all benchmarks.
const StringGrid& SurveyGrid()
{
    static const StringGrid grid = [] {
        vorlix::FileGrid table;
        table.Open(vorlix::bench::SurveyCsvPath().string());
        StringGrid filled;
        table.FillGrid(filled);
        return filled;
    }();
    return grid;
}

void BM_CopyGrid(benchmark::State& state)
{
    const StringGrid& source = SurveyGrid();
    for (auto _ : state) {
        StringGrid copy = source;
        copy.SetCell(0, 0, "written");  // the first write copies the row list, not the cells
        benchmark::DoNotOptimize(copy.Cell(0, 0));
    }
}
BENCHMARK(BM_CopyGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteOneColumnOfEveryRow(benchmark::State& state)
{
    for (auto _ : state) {
        StringGrid grid = SurveyGrid();
        for (int r = 1; r < grid.RowCount(); ++r) grid.SetCell(2, r, "123.45");
        benchmark::DoNotOptimize(grid.Cell(2, 1));
    }
}
BENCHMARK(BM_WriteOneColumnOfEveryRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_InsertColumn(benchmark::State& state)
{
    for (auto _ : state) {
        StringGrid grid = SurveyGrid();
        grid.InsertColumn(3);
        benchmark::DoNotOptimize(grid.Cell(3, 1));
    }
}
BENCHMARK(BM_InsertColumn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_ReadEveryCell(benchmark::State& state)
{
    const StringGrid& grid = SurveyGrid();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c) bytes += grid.Cell(c, r).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(grid.RowCount()) * grid.ColCount());
}
BENCHMARK(BM_ReadEveryCell)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
