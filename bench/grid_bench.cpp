// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// Grid display path on an 8000 x 8000 float32 grid: read + equalise + draw, and the ER Mapper read of the same
// cells. The grids are generated once into $VORLIX_BENCH_DIR (default: the system's temporary folder).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/grids/ErMapperGridFile.h"
#include "core/grids/GeosoftGridFile.h"
#include "core/grids/GridDataDB.h"
#include "core/grids/GridRenderer.h"
#include "core/util/AtomicFileWriter.h"

namespace {

namespace fs = std::filesystem;
// The grid is square, 8000 cells a side: 64,000,000 float32 cells, 256,000,000 bytes in each
// written file.
constexpr int kSide = 8000;

fs::path BenchFolder()
{
    const char* folder = std::getenv("VORLIX_BENCH_DIR");
    // When VORLIX_BENCH_DIR is set but empty, the path is empty and the grid names below resolve
    // against the current directory.
    return folder != nullptr ? fs::path(folder) : fs::temp_directory_path();
}

// A smooth magnetic-looking field with a few missing patches.
std::vector<float> SyntheticCells()
{
    std::vector<float> cells(static_cast<std::size_t>(kSide) * kSide);
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const double x = c * 0.003, y = r * 0.002;
            float v = static_cast<float>(50000 + 300 * std::sin(x) * std::cos(y) + 40 * std::sin(7 * x + 3 * y) +
                                         5 * std::sin(0.5 * x * y));
            // Null patches come from 500-row by 700-column blocks whose block indices sum to a
            // multiple of 23. For example, r < 500 with c < 700 gives (0 + 0) % 23 == 0, so that
            // whole corner block is null.
            if ((r / 500 + c / 700) % 23 == 0) v = vorlix::kGridNull;
            cells[static_cast<std::size_t>(r) * kSide + static_cast<std::size_t>(c)] = v;
        }
    }
    return cells;
}

// bench_8000.grd (Geosoft float32) and bench_8000.ers + bench_8000 (ER Mapper, same cells, north row first).
void EnsureGrids()
{
    const fs::path grd = BenchFolder() / "bench_8000.grd";
    const fs::path ers = BenchFolder() / "bench_8000.ers";
    // Only existence is checked, so grids left by an earlier run are reused whatever their
    // content. Both files must be present; if either is missing, all the files are written again.
    if (fs::exists(grd) && fs::exists(ers)) return;
    const std::vector<float> cells = SyntheticCells();
    vorlix::GridHeader h;
    h.NE = h.NV = kSide;
    h.DE = h.DV = 25;
    // The origin sits half a cell (12.5 of the 25 spacing) inside the 400000 / 6000000 corner. The
    // ER Mapper header below registers 400000 and 6000000 + 8000 × 25 = 6200000.
    h.X0 = 400012.5;
    h.Y0 = 6000012.5;
    if (!vorlix::WriteGeosoftGridFile(grd, h, cells)) std::abort();
    std::string data(cells.size() * 4, '\0');
    // The ER Mapper rows are written in reverse: file row 0 is cell row 7999. At 4 bytes a cell,
    // each row occupies 32,000 bytes, and the bytes are the host's float layout, which the header
    // declares as LSBFirst.
    for (int r = 0; r < kSide; ++r)
        std::memcpy(data.data() + static_cast<std::size_t>(r) * kSide * 4,
                    cells.data() + static_cast<std::size_t>(kSide - 1 - r) * kSide, kSide * 4);
    if (!vorlix::WriteFileAtomically(BenchFolder() / "bench_8000", data)) std::abort();
    const std::string header =
        "DatasetHeader Begin\n\tVersion = \"7.0\"\n\tDataSetType = ERStorage\n\tDataType = Raster\n"
        "\tByteOrder = LSBFirst\n\tCoordinateSpace Begin\n\t\tDatum = \"GDA94\"\n\t\tProjection = \"MGA55\"\n"
        "\t\tCoordinateType = EN\n\tCoordinateSpace End\n\tRasterInfo Begin\n\t\tCellType = IEEE4ByteReal\n"
        "\t\tNullCellValue = -1e32\n\t\tCellInfo Begin\n\t\t\tXdimension = 25\n\t\t\tYdimension = 25\n"
        "\t\tCellInfo End\n\t\tNrOfLines = 8000\n\t\tNrOfCellsPerLine = 8000\n\t\tRegistrationCoord Begin\n"
        "\t\t\tEastings = 400000\n\t\t\tNorthings = 6200000\n\t\tRegistrationCoord End\n\t\tNrOfBands = 1\n"
        "\tRasterInfo End\nDatasetHeader End\n";
    // The header is written after the data file. A run that stops earlier leaves the .ers missing,
    // and the check above then regenerates everything.
    if (!vorlix::WriteFileAtomically(ers, header)) std::abort();
}

void BM_ReadEqualiseRender(benchmark::State& state)
{
    EnsureGrids();
    for (auto _ : state) {
        // The grid object is built inside the loop, so every iteration times the file read along
        // with the histogram and the draw.
        vorlix::GridDataDB grid(BenchFolder() / "bench_8000.grd");
        vorlix::GridDisplay display;
        if (!vorlix::GridRenderer::LoadGridImage(grid, display, {.recomputeHistogram = true}))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(display.picture.image.pixels.data());
    }
}
// Wall-clock time is reported instead of CPU time, so the figure matches the delay a user waits
// through.
BENCHMARK(BM_ReadEqualiseRender)->Unit(benchmark::kMillisecond)->UseRealTime();

// Drawing a grid already in memory again into the view's own picture (a change of colours or range).
void BM_Redraw(benchmark::State& state)
{
    EnsureGrids();
    vorlix::GridDataDB grid(BenchFolder() / "bench_8000.grd");
    vorlix::GridDisplay display;
    // The load happens once, before the loop, so only the redraw of the grid already in memory is
    // timed.
    if (!vorlix::GridRenderer::LoadGridImage(grid, display, {.recomputeHistogram = true}))
        state.SkipWithError("read failed");
    for (auto _ : state) {
        // Flipping grey each iteration makes every Render produce a different colouring from the
        // picture left by the previous one.
        display.settings.grey = !display.settings.grey;
        if (!vorlix::GridRenderer::Render(grid, display.settings, display.picture)) state.SkipWithError("cancelled");
        benchmark::DoNotOptimize(display.picture.image.pixels.data());
    }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadGeosoft(benchmark::State& state)
{
    EnsureGrids();
    for (auto _ : state) {
        auto grid = vorlix::ReadGeosoftGrid(BenchFolder() / "bench_8000.grd");
        benchmark::DoNotOptimize(grid->cells.data());
    }
}
BENCHMARK(BM_ReadGeosoft)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadErMapper(benchmark::State& state)
{
    EnsureGrids();
    for (auto _ : state) {
        auto grid = vorlix::ReadErMapperGrid(BenchFolder() / "bench_8000.ers");
        benchmark::DoNotOptimize(grid->cells.data());
    }
}
BENCHMARK(BM_ReadErMapper)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
