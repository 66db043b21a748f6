// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The result grid of the database window with 100,000 rows: showing it, scrolling it and fitting its columns.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <random>
#include <string>

#include "QtBenchmarkMain.h"
#include "core/table/StringGrid.h"
#include "ui/common/StringGridView.h"

using vorlix::StringGrid;
using vorlix::ui::StringGridView;

namespace {

constexpr int kRows = 100000;

// A result grid as a select of eight columns fills it: a header row, then numbers, names and "<BLOB>" cells.
const StringGrid& ResultGrid()
{
    static const StringGrid grid = [] {
        StringGrid g(8, kRows + 1);
        g.SetFixedRows(1);
        g.SetRowCells(0, std::vector<std::string>{"ID", "Line", "Station", "Easting", "Northing", "Elevation", "Name",
                                                  "LayerDefs"});
        std::mt19937 random(7);
        std::uniform_real_distribution<double> metres(0, 1000);
        std::vector<std::string> cells(8);
        for (int r = 1; r <= kRows; ++r) {
            cells[0] = std::to_string(r);
            cells[1] = std::to_string(1000 + r / 500);
            cells[2] = std::to_string(r % 500);
            cells[3] = std::to_string(450000 + metres(random));
            cells[4] = std::to_string(7150000 + metres(random));
            cells[5] = std::to_string(metres(random) / 3);
            cells[6] = "Station " + std::to_string(r);
            cells[7] = "<BLOB>";
            g.SetRowCells(r, cells);
        }
        return g;
    }();
    return grid;
}

// The grid handed to a view and painted once, as the window shows a select's result.
void BM_ResultGridShow100k(benchmark::State& state)
{
    const StringGrid& grid = ResultGrid();
    StringGridView view;
    view.resize(1000, 600);
    for (auto _ : state) {
        view.SetGrid(grid);
        const QPixmap picture = view.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_ResultGridShow100k)->Unit(benchmark::kMillisecond);

// A jump to another part of the grid and its repaint, as dragging the scroll bar gives.
void BM_ResultGridScroll100k(benchmark::State& state)
{
    StringGridView view;
    view.resize(1000, 600);
    view.SetGrid(ResultGrid());
    view.grab();
    std::mt19937 random(11);
    QScrollBar* bar = view.verticalScrollBar();
    std::uniform_int_distribution<int> position(bar->minimum(), bar->maximum());
    for (auto _ : state) {
        bar->setValue(position(random));
        const QPixmap picture = view.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_ResultGridScroll100k)->Unit(benchmark::kMillisecond);

// Every column fitted to its widest text.
void BM_ResultGridAutoSize100k(benchmark::State& state)
{
    StringGridView view;
    view.SetGrid(ResultGrid());
    for (auto _ : state) view.AutoSizeColumns();
}
BENCHMARK(BM_ResultGridAutoSize100k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return vorlix::bench::RunQtBenchmarks(argc, argv);
}
