// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The table's edit operations on the million-row survey (see README.md): deleting, moving and inserting a
// column, a sort's reordering of every row, a filter, and the undo of each (restoring a snapshot taken before).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "SurveyCsv.h"
#include "core/table/FileGrid.h"

namespace {

using vorlix::FileGrid;

FileGrid& Survey()
{
    static FileGrid table;
    if (table.RowCount() == 0) table.Open(vorlix::bench::SurveyCsvPath().string());
    return table;
}

// Runs `edit` on the survey, then the undo; each is timed on its own.
template <class Edit>
void TimeEditAndUndo(benchmark::State& state, Edit edit, bool undo)
{
    FileGrid& table = Survey();
    for (auto _ : state) {
        state.PauseTiming();
        const vorlix::TableContent before = table.Snapshot();
        if (undo) edit(table);
        state.ResumeTiming();
        if (undo) {
            table.Restore(before);
        } else {
            edit(table);
        }
        state.PauseTiming();
        table.Restore(before);
        state.ResumeTiming();
    }
    state.counters["rows"] = table.RowCount();
}

void DeleteColumn(FileGrid& table)
{
    table.RemoveColumns(std::vector<int>{5});
}

void MoveColumn(FileGrid& table)
{
    table.MoveColumn(20, 0);
}

void InsertColumn(FileGrid& table)
{
    std::vector<std::string> cells(static_cast<std::size_t>(table.RowCount()), "12345.678");
    table.InsertColumn(3, cells);
}

void Reorder(FileGrid& table)
{
    std::vector<int> order(static_cast<std::size_t>(table.RowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin() + 1, order.end(), std::mt19937(7));
    table.ReorderRows(order);
}

void FilterByValue(FileGrid& table)
{
    // Keeps the labels and the rows of one flight line.
    const std::string_view line = table.Cell(0, 500000);
    table.RemoveRowsIf([&](int r) { return r >= 1 && table.Cell(0, r) != line; });
}

void BM_DeleteColumn(benchmark::State& state)
{
    TimeEditAndUndo(state, DeleteColumn, false);
}
void BM_UndoDeleteColumn(benchmark::State& state)
{
    TimeEditAndUndo(state, DeleteColumn, true);
}
void BM_MoveColumn(benchmark::State& state)
{
    TimeEditAndUndo(state, MoveColumn, false);
}
void BM_InsertColumn(benchmark::State& state)
{
    TimeEditAndUndo(state, InsertColumn, false);
}
void BM_ReorderRows(benchmark::State& state)
{
    TimeEditAndUndo(state, Reorder, false);
}
void BM_FilterByValue(benchmark::State& state)
{
    TimeEditAndUndo(state, FilterByValue, false);
}
void BM_UndoFilterByValue(benchmark::State& state)
{
    TimeEditAndUndo(state, FilterByValue, true);
}

BENCHMARK(BM_DeleteColumn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_UndoDeleteColumn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_MoveColumn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_InsertColumn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReorderRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_FilterByValue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_UndoFilterByValue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
