// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The grid window end to end on an 8000 x 8000 float32 grid, as whole processes: `vorlix --lattix GRID
// --screenshot OUT.png` (start, read, equalise, draw, picture written, exit) against `gdalinfo -stats` on the
// same cells written as ER Mapper. The grids are the ones grid_bench generates into $VORLIX_BENCH_DIR (default:
// the system's temporary folder): run grid_bench once first.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/util/AtomicFileWriter.h"

namespace {

namespace fs = std::filesystem;

fs::path programFolder;

fs::path BenchFolder()
{
    const char* folder = std::getenv("VORLIX_BENCH_DIR");
    return folder != nullptr ? fs::path(folder) : fs::temp_directory_path();
}

bool GridsExist(benchmark::State& state)
{
    if (fs::exists(BenchFolder() / "bench_8000.grd") && fs::exists(BenchFolder() / "bench_8000.ers")) return true;
    state.SkipWithError("bench_8000.grd and bench_8000.ers are missing: run grid_bench once to generate them");
    return false;
}

void RunEach(benchmark::State& state, const std::string& command, const fs::path& leftover = {})
{
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
        state.PauseTiming();
        std::error_code ec;
        if (!leftover.empty()) fs::remove(leftover, ec);
        state.ResumeTiming();
    }
}

void BM_LattixScreenshot(benchmark::State& state)
{
    if (!GridsExist(state)) return;
    const fs::path picture = BenchFolder() / "bench_8000_lattix.png";
    // The window's settings come from a folder of their own, so the user's options do not change the run: the
    // start-up options off, as a user who saved them unchecked.
    const fs::path settings = BenchFolder() / "bench_lattix_settings";
    std::error_code ec;
    fs::create_directories(settings / "Zelmar", ec);
    if (!vorlix::WriteFileAtomically(settings / "Zelmar" / "Lattix.conf",
                                     "[General]\nStartUp.OneColumn=False\nStartUp.ShowAllGrids=False\n"
                                     "SaveReloadPosition=False\nAutoLoad.IP=False\n")) {
        state.SkipWithError("cannot write the window's settings");
        return;
    }
    const std::string command = "XDG_CONFIG_HOME=\"" + settings.string() + "\" QT_QPA_PLATFORM=offscreen \"" +
                                (programFolder / "vorlix").string() + "\" --lattix \"" +
                                (BenchFolder() / "bench_8000.grd").string() + "\" --screenshot \"" + picture.string() +
                                "\" > /dev/null 2>&1";
    RunEach(state, command, picture);
}
BENCHMARK(BM_LattixScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_GdalinfoStats(benchmark::State& state)
{
    if (!GridsExist(state)) return;
    const fs::path ers = BenchFolder() / "bench_8000.ers";
    // gdalinfo keeps the statistics in a side file and would read them back next time: removed between runs.
    RunEach(state, "gdalinfo -stats \"" + ers.string() + "\" > /dev/null 2>&1", fs::path(ers.string() + ".aux.xml"));
}
BENCHMARK(BM_GdalinfoStats)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    programFolder = fs::absolute(fs::path(argv[0])).parent_path();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
