// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The workspace's editing commands on the million-row survey (see README.md), each run the way the window runs
// it (through the edit history) and its undo timed on its own; the split by line field against writing the whole
// table once as comma text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "SurveyCsv.h"
#include "core/table/EditHistory.h"
#include "core/table/FileGrid.h"
#include "core/table/LineSplitter.h"
#include "core/table/TableEdits.h"

namespace {

using vorlix::EditHistory;
using vorlix::FileGrid;

FileGrid& Survey()
{
    static FileGrid table;
    if (table.RowCount() == 0) (void)table.Open(vorlix::bench::SurveyCsvPath().string());
    return table;
}

// Times `command` through the history (or, with `undo`, the undo that follows it); the table is put back after
// every iteration.
template <class Command>
void TimeCommand(benchmark::State& state, Command command, bool undo)
{
    FileGrid& table = Survey();
    for (auto _ : state) {
        state.PauseTiming();
        const vorlix::TableContent before = table.Snapshot();
        EditHistory history(table);
        if (undo) history.Apply("command", command);
        state.ResumeTiming();
        if (undo)
            history.Undo();
        else
            history.Apply("command", command);
        state.PauseTiming();
        table.Restore(before);
        state.ResumeTiming();
    }
    state.counters["rows"] = table.RowCount();
}

void NumericSort(FileGrid& table)
{
    vorlix::SortGrid(table, 5, false, true);  // a channel: random values, few ties
}

void NumericSortEasting(FileGrid& table)
{
    vorlix::SortGrid(table, 2, false, true);
}

void TextSort(FileGrid& table)
{
    vorlix::SortGrid(table, 20, false, false);
}

void Filter(FileGrid& table)
{
    const std::string line(table.Cell(0, 500000));
    vorlix::FilterBySelection(table, 0, line, false);
}

void DeleteColumn(FileGrid& table)
{
    vorlix::DeleteColumns(table, 5, 5);
}

void BM_NumericSort(benchmark::State& state)
{
    TimeCommand(state, NumericSort, false);
}
void BM_NumericSortEasting(benchmark::State& state)
{
    TimeCommand(state, NumericSortEasting, false);
}
void BM_NumericSortUndo(benchmark::State& state)
{
    TimeCommand(state, NumericSort, true);
}
void BM_TextSort(benchmark::State& state)
{
    TimeCommand(state, TextSort, false);
}
void BM_FilterByValue(benchmark::State& state)
{
    TimeCommand(state, Filter, false);
}
void BM_FilterByValueUndo(benchmark::State& state)
{
    TimeCommand(state, Filter, true);
}
void BM_DeleteColumn(benchmark::State& state)
{
    TimeCommand(state, DeleteColumn, false);
}
void BM_DeleteColumnUndo(benchmark::State& state)
{
    TimeCommand(state, DeleteColumn, true);
}

// The order alone (reading the keys and sorting them), without moving the rows.
void BM_SortOrderOnly(benchmark::State& state)
{
    FileGrid& table = Survey();
    for (auto _ : state) benchmark::DoNotOptimize(vorlix::SortOrder(table.Rows(), 5, false, true, 1));
}

std::filesystem::path OutputFolder()
{
    const auto folder = std::filesystem::temp_directory_path() / "vorlix-split-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_SplitByLine(benchmark::State& state)
{
    const std::string source = vorlix::bench::SurveyCsvPath().string();
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = OutputFolder();
        state.ResumeTiming();
        vorlix::SplitByLineOptions options;
        options.lineColumn = 0;
        options.headerLines = 1;
        options.outputDirectory = folder.string();
        const auto outcome = vorlix::SplitFileByLine(source, options);
        if (!outcome) state.SkipWithError(outcome.message().c_str());
    }
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "vorlix-split-bench");
}

void BM_WriteTableOnce(benchmark::State& state)
{
    FileGrid& table = Survey();
    const auto target = std::filesystem::temp_directory_path() / "vorlix-write-once.csv";
    for (auto _ : state) {
        const vorlix::Status status = table.SaveCsv("", target.string(), false);
        if (!status) state.SkipWithError(status.message().c_str());
    }
    std::filesystem::remove(target);
}

}  // namespace

// Five iterations each: an iteration also runs untimed work (the command before its undo, putting the table back),
// which would make the library's own choice of iteration count take minutes.
BENCHMARK(BM_NumericSort)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortOrderOnly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NumericSortEasting)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NumericSortUndo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TextSort)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilterByValue)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilterByValueUndo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DeleteColumn)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DeleteColumnUndo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SplitByLine)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WriteTableOnce)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
