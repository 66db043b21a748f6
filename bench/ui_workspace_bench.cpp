// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The workspace's data grid on the 1,000,000-row survey (bench/SurveyCsv.h): loading it and drawing the first
// screen, jumping to a row, sizing every column and the Stats page's statistics. Runs on Qt's offscreen platform
// unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <random>

#include "QtBenchmarkMain.h"
#include "SurveyCsv.h"
#include "core/formats/TableFormats.h"
#include "core/table/FileGrid.h"
#include "core/table/StringGrid.h"
#include "ui/workspace/ColumnRoles.h"
#include "ui/workspace/DataGridDelegate.h"
#include "ui/workspace/DataGridView.h"
#include "ui/workspace/FileGridModel.h"

using namespace vorlix;
using namespace vorlix::ui;

namespace {

/// A table, the view of it and what the view draws with, as the workspace window holds them.
struct Workspace {
    FileGrid table;
    ColumnRoles roles;
    FileGridModel model{table};
    DataGridDelegate delegate{table, roles, model};
    DataGridView view{model, delegate, roles};

    Workspace() { view.resize(1280, 760); }
    void Load()
    {
        Result<LoadedTable> loaded = ReadTableFile(bench::SurveyCsvPath().string(), TableLoadOptions{});
        if (!loaded) throw std::runtime_error(loaded.status().message());
        table.Adopt(loaded->fileName, std::move(loaded->content), loaded->format);
    }
};

Workspace& Loaded()
{
    static Workspace* workspace = [] {
        auto* w = new Workspace;
        w->Load();
        w->view.AutoSizeColumns();
        return w;
    }();
    return *workspace;
}

// Read the file, hand it to the view, size the columns and draw the first screen.
void BM_WorkspaceLoadAndShow1M(benchmark::State& state)
{
    for (auto _ : state) {
        Workspace workspace;
        workspace.Load();
        workspace.view.AutoSizeColumns();
        const QPixmap picture = workspace.view.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_WorkspaceLoadAndShow1M)->Unit(benchmark::kMillisecond)->Iterations(3);

// Jump to a random row and draw the screen (dragging the scroll bar).
void BM_WorkspaceScroll1M(benchmark::State& state)
{
    Workspace& workspace = Loaded();
    std::mt19937 random(3);
    QScrollBar* bar = workspace.view.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(std::uniform_int_distribution<int>(0, bar->maximum())(random));
        const QPixmap picture = workspace.view.viewport()->grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_WorkspaceScroll1M)->Unit(benchmark::kMillisecond);

// "Resize All Columns".
void BM_WorkspaceResizeAll1M(benchmark::State& state)
{
    Workspace& workspace = Loaded();
    for (auto _ : state) workspace.view.AutoSizeColumns();
}
BENCHMARK(BM_WorkspaceResizeAll1M)->Unit(benchmark::kMillisecond);

// The Stats page: every column's statistics worked out as background work, taken back and laid out.
void BM_WorkspaceStatsPage1M(benchmark::State& state)
{
    Workspace& workspace = Loaded();
    for (auto _ : state) {
        FileGrid::StatsJob job = workspace.table.PrepareStats(-1);
        job.Run(NullProgress::Instance());
        workspace.table.AdoptStats(std::move(job));
        StringGrid grid;
        workspace.table.StatsToGrid(grid);
        benchmark::DoNotOptimize(grid.RowCount());
        state.PauseTiming();
        // The next round starts from no statistics again.
        workspace.table.SetNullValue(workspace.table.NullValue() + 1);
        workspace.table.SetNullValue(workspace.table.NullValue() - 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorkspaceStatsPage1M)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return vorlix::bench::RunQtBenchmarks(argc, argv);
}
