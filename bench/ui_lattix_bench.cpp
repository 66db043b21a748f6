// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The grid window's redraws on Qt's offscreen platform: nine tiles of an 8000 x 8000 float32 grid's picture in a
// 1500 x 1000 tile area, repainted after a zoom step, a pan step, and a cursor move echoed on every tile.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <cmath>
#include <memory>

#include "QtBenchmarkMain.h"
#include "core/grids/GridRenderer.h"
#include "ui/grids/GridTileArea.h"
#include "ui/grids/GridViewEntry.h"

using vorlix::GridDataDB;
using vorlix::ui::GridTileArea;
using vorlix::ui::GridViewEntry;
using vorlix::ui::GridViewEntryPtr;

namespace {

constexpr int kSide = 8000;

/// Nine entries sharing one drawn grid (a smooth field, drawn linearly over its range).
QList<GridViewEntryPtr> NineEntries()
{
    static const QList<GridViewEntryPtr> entries = [] {
        auto grid = std::make_shared<GridDataDB>();
        vorlix::GridRaster raster;
        raster.header.NE = raster.header.NV = kSide;
        raster.header.DE = raster.header.DV = 25;
        raster.cells.resize(static_cast<std::size_t>(kSide) * kSide);
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                raster.cells[static_cast<std::size_t>(r) * kSide + c] =
                    static_cast<float>(std::sin(c * 0.003) * std::cos(r * 0.002));
        grid->SetRaster(std::move(raster));
        vorlix::GridDisplay display;
        display.settings.histogramMode = false;
        display.UseCalculatedRange(*grid);
        if (!vorlix::GridRenderer::Render(*grid, display.settings, display.picture)) std::abort();
        const QImage image = vorlix::ui::TakePictureImage(display.picture.image);
        QList<GridViewEntryPtr> list;
        for (int i = 0; i < 9; ++i) {
            auto entry = std::make_shared<GridViewEntry>();
            entry->path = QStringLiteral("grid%1.grd").arg(i);
            entry->grid = grid;
            entry->image = image;
            entry->ready = true;
            list << entry;
        }
        return list;
    }();
    return entries;
}

std::unique_ptr<GridTileArea> NineTiles()
{
    auto area = std::make_unique<GridTileArea>();
    area->resize(1500, 1000);
    area->ShowEntries(NineEntries(), vorlix::GridViewLayout::ForTiles(9, false, false));
    for (const GridViewEntryPtr& entry : NineEntries()) area->EntryUpdated(entry);
    area->show();
    return area;
}

// A zoom step (in, then out on the next iteration) and the repaint of every tile.
void BM_ZoomRedraw(benchmark::State& state)
{
    const auto area = NineTiles();
    bool in = true;
    for (auto _ : state) {
        if (in) {
            area->ZoomIn();
        } else {
            area->ZoomOut();
        }
        in = !in;
        benchmark::DoNotOptimize(area->grab());
    }
}
BENCHMARK(BM_ZoomRedraw)->Unit(benchmark::kMillisecond);

// A pan step of every picture, zoomed in twice, and the repaint.
void BM_PanRedraw(benchmark::State& state)
{
    const auto area = NineTiles();
    area->ZoomIn();
    area->ZoomIn();
    int step = 0;
    for (auto _ : state) {
        area->Pan(++step % 2 == 0 ? QPoint(7, 5) : QPoint(-7, -5));
        benchmark::DoNotOptimize(area->grab());
    }
}
BENCHMARK(BM_PanRedraw)->Unit(benchmark::kMillisecond);

// The cursor moves on the first tile: the marker is echoed on the other eight, and the tiles repaint.
void BM_HoverNineTiles(benchmark::State& state)
{
    const auto area = NineTiles();
    vorlix::ui::GridTile* first = area->ShownTiles().first();
    int x = 10;
    for (auto _ : state) {
        x = x >= 300 ? 10 : x + 3;
        area->EchoMarker(first, QPoint(x, x / 2));
        benchmark::DoNotOptimize(area->grab());
    }
}
BENCHMARK(BM_HoverNineTiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return vorlix::bench::RunQtBenchmarks(argc, argv);
}
