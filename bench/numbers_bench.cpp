// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// Reading numbers from cells is on every hot path (statistics, charts, exports): compare our parser with the
// C library's strtod on typical survey cell texts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/util/Numbers.h"

namespace {

std::vector<std::string> SurveyCells()
{
    std::vector<std::string> cells;
    for (int i = 0; i < 4096; ++i) {
        cells.push_back(std::to_string(6400000 + i * 7) + "." + std::to_string(i % 100));
        cells.push_back(std::to_string(i % 500) + ".25");
        cells.push_back("-99999.99");
        cells.push_back("1.5e-3");
        cells.push_back("L10" + std::to_string(i % 10));
    }
    return cells;
}

void BM_ParseDecimalNumber(benchmark::State& state)
{
    const auto cells = SurveyCells();
    for (auto _ : state) {
        double total = 0;
        for (const auto& cell : cells) total += vorlix::ParseDecimalNumber(cell).value_or(0.0);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}
BENCHMARK(BM_ParseDecimalNumber);

void BM_Strtod(benchmark::State& state)
{
    const auto cells = SurveyCells();
    for (auto _ : state) {
        double total = 0;
        for (const auto& cell : cells) total += std::strtod(cell.c_str(), nullptr);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}
BENCHMARK(BM_Strtod);

}  // namespace

BENCHMARK_MAIN();
