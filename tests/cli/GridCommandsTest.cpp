// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "CliRun.h"
#include "TestSupport.h"
#include "cli/CliCommand.h"
#include "core/grids/GeosoftGridFile.h"
#include "core/grids/GridTestValues.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix::cli {
namespace {

using test::CliOutcome;
using test::RunCliCommand;

TEST(GridCommands, InfoAndXyzOfASmallGrid)
{
    test::TemporaryFolder folder;
    // NE cells run along one line and NV lines are stacked; X0 and Y0 place the first cell.
    GridHeader h;
    h.NE = 2;
    h.NV = 1;
    h.X0 = 10;
    h.Y0 = 20;
    ASSERT_TRUE(WriteGeosoftGridFile(folder / "g.grd", h, std::vector<float>{1, 2}));
    const CliOutcome info = RunCliCommand({"grid-info", (folder / "g.grd").string()});
    EXPECT_EQ(info.code, 0) << info.err;
    EXPECT_NE(info.out.find("  cellsPerLine;   2\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("  CalcMaxVal      2\n"), std::string::npos) << info.out;
    // Console output uses LF only, unlike the CRLF of the table files.
    EXPECT_EQ(info.out.find('\r'), std::string::npos);

    const CliOutcome xyz = RunCliCommand({"grid-xyz", (folder / "g.grd").string(), (folder / "out.xyz").string()});
    EXPECT_EQ(xyz.code, 0) << xyz.err;
    // The second cell lies at East 11, one step from X0 10 with the header's spacing left unset.
    // The value column is named after the grid file's stem "g".
    EXPECT_EQ(ReadWholeFile(folder / "out.xyz").value(), "East,North,g\n  10.0,   20.0,1.000\n  11.0,   20.0,2.000\n");
}

TEST(GridCommands, ErrorsGoToStandardErrorWithAFailingExitCode)
{
    test::TemporaryFolder folder;
    const CliOutcome missing = RunCliCommand({"grid-info", (folder / "none.grd").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("none.grd"), std::string::npos);
    EXPECT_TRUE(missing.out.empty());
    EXPECT_EQ(RunCliCommand({"grid-info"}).code, kUsageError);
    // grid-xyz takes exactly two paths, so a third argument is a usage error.
    EXPECT_EQ(RunCliCommand({"grid-xyz", "a", "b", "c"}).code, kUsageError);
}

}  // namespace
}  // namespace vorlix::cli

namespace vorlix::cli {
namespace {

TEST(GridCommands, ToolsWriteGridsThatReadBack)
{
    test::TemporaryFolder folder;
    GridHeader h;
    h.NE = 3;
    h.NV = 1;
    ASSERT_TRUE(WriteGeosoftGridFile(folder / "a.grd", h, std::vector<float>{5, 6, 7}));
    // kGridNull marks an empty cell; the difference has to keep it empty.
    ASSERT_TRUE(WriteGeosoftGridFile(folder / "b.grd", h, std::vector<float>{1, 1, kGridNull}));
    const auto path = [&](const char* name) { return (folder / name).string(); };

    ASSERT_EQ(RunCliCommand({"grid-diff", path("a.grd"), path("b.grd"), path("d.grd")}).code, 0);
    // Cell by cell a minus b: 5-1=4, 6-1=5, and 7 minus an empty cell stays empty.
    EXPECT_EQ(test::Values(ReadGeosoftGrid(folder / "d.grd")->cells), (std::vector<float>{4, 5, kGridNull}));

    const CliOutcome trim = RunCliCommand({"grid-trim", path("a.grd"), "1"});
    ASSERT_EQ(trim.code, 0) << trim.err;
    EXPECT_EQ(trim.out, path("a_LRTrim_1.grd") + "\n");
    // Trimming by 1 empties one cell at each end of the line, which leaves only the middle 6.
    EXPECT_EQ(test::Values(ReadGeosoftGrid(folder / "a_LRTrim_1.grd")->cells),
              (std::vector<float>{kGridNull, 6, kGridNull}));
    // A trim width of 0 is refused with exit code 1.
    EXPECT_EQ(RunCliCommand({"grid-trim", path("a.grd"), "0"}).code, 1);

    ASSERT_EQ(RunCliCommand({"grid-shift", path("a.grd")}).code, 0);
    // The output name appends "_ORI_MOVED.grd" to the whole input name, extension included.
    EXPECT_EQ(ReadGeosoftGrid(folder / "a.grd_ORI_MOVED.grd")->header.Y0, 25.0);

    // A 1 by 3 grid has as many cells as a 3 by 1 grid but different dimensions, so the difference
    // is refused.
    GridHeader other;
    other.NE = 1;
    other.NV = 3;
    ASSERT_TRUE(WriteGeosoftGridFile(folder / "c.grd", other, std::vector<float>{1, 2, 3}));
    const CliOutcome refused = RunCliCommand({"grid-diff", path("a.grd"), path("c.grd"), path("x.grd")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "Grids are NOT equal dimanesion!\n");
    // The refusal comes before any output is written.
    EXPECT_FALSE(std::filesystem::exists(folder / "x.grd"));
}

TEST(GridCommands, RenderWritesThePictureAndItsRegistrations)
{
    test::TemporaryFolder folder;
    GridHeader h;
    h.NE = 4;
    h.NV = 4;
    std::vector<float> cells(16);
    // Squares from 0 to 225 give an uneven spread of values for --equalise to work on.
    for (int i = 0; i < 16; ++i) cells[static_cast<std::size_t>(i)] = static_cast<float>(i * i);
    ASSERT_TRUE(WriteGeosoftGridFile(folder / "g.grd", h, cells));
    const CliOutcome render =
        RunCliCommand({"grid-render", (folder / "g.grd").string(), (folder / "g.png").string(), "--equalise"});
    ASSERT_EQ(render.code, 0) << render.err;
    // Besides the picture, three registration files with the same stem are written.
    for (const char* name : {"g.png", "g.bmpw", "g.hdr", "g.tab"})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_NE(ReadWholeFile(folder / "g.tab").value().find("CoordSys NonEarth Units \"m\""), std::string::npos);
    // Without an output path the call is a usage error.
    EXPECT_EQ(RunCliCommand({"grid-render", (folder / "g.grd").string()}).code, kUsageError);
}

}  // namespace
}  // namespace vorlix::cli

namespace vorlix::cli {
namespace {

TEST(GridCommands, SampleAppendsTheGridColumnToTheTable)
{
    test::TemporaryFolder folder;
    GridHeader h;
    h.NE = h.NV = 2;
    // A 2 by 2 grid with spacing 10 whose first cell sits at (1005, 2005).
    h.DE = h.DV = 10;
    h.X0 = 1005;
    h.Y0 = 2005;
    ASSERT_TRUE(WriteGeosoftGridFile(folder / "tmi.grd", h, std::vector<float>{1.5f, 2, 3, 4}));
    ASSERT_TRUE(WriteFileAtomically(folder / "points.csv", "ID,East,North\r\nA,1001,2001\r\nB,1012,2018\r\n"));
    const CliOutcome sample = RunCliCommand(
        {"grid-sample", (folder / "tmi.grd").string(), (folder / "points.csv").string(), "--x", "2", "--y", "3"});
    ASSERT_EQ(sample.code, 0) << sample.err;
    // A at (1001, 2001) lies nearest the first cell (1.5), and B at (1012, 2018) lies nearest the
    // last (4). Values print with two decimals.
    EXPECT_EQ(sample.out, "ID,East,North,tmi\r\nA,1001,2001,1.50\r\nB,1012,2018,4.00\r\n");
    // Without --x and --y the columns labelled East and North are used.
    const CliOutcome byLabels =
        RunCliCommand({"grid-sample", (folder / "tmi.grd").string(), (folder / "points.csv").string()});
    ASSERT_EQ(byLabels.code, 0) << byLabels.err;
    EXPECT_EQ(byLabels.out, sample.out);
    const CliOutcome wrongColumn = RunCliCommand(
        {"grid-sample", (folder / "tmi.grd").string(), (folder / "points.csv").string(), "--x", "9", "--y", "3"});
    EXPECT_EQ(wrongColumn.code, 1);
    // The error names both the problem and the table file.
    EXPECT_NE(wrongColumn.err.find("Incorrect X and Y Index set!"), std::string::npos) << wrongColumn.err;
    EXPECT_NE(wrongColumn.err.find((folder / "points.csv").string()), std::string::npos) << wrongColumn.err;
}

// A table whose labels follow a "#" comment line: the labels row is found past it, or given with --label-row.
TEST(GridCommands, SampleFindsTheLabelsBelowAComment)
{
    test::TemporaryFolder folder;
    GridHeader h;
    h.NE = 3;
    h.NV = 1;
    h.DE = h.DV = 50;
    h.X0 = 330000;
    h.Y0 = 6629200;
    ASSERT_TRUE(WriteGeosoftGridFile(folder / "mag.grd", h, std::vector<float>{1, 2, 3}));
    ASSERT_TRUE(WriteFileAtomically(folder / "mag_data.csv",
                                    "# (X, Y) are on NAD83, UTM Zone 15N\n"
                                    "X,Y,Z,mag\n330000,6629200,211.05,5535\n"
                                    "330100,6629200,210.28,5476\n"));
    const std::string grid = (folder / "mag.grd").string(), table = (folder / "mag_data.csv").string();
    // The first run finds the label row by itself; the second names it as row 2.
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--label-row", "2"}}) {
        std::vector<std::string> args = {"grid-sample", grid, table};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliOutcome run = RunCliCommand(args);
        ASSERT_EQ(run.code, 0) << run.err;
        // The grid's column comes after the widest row (the comment's nine cells).
        EXPECT_NE(run.out.find("330000,6629200,211.05,5535,,,,,,1.00\r\n330100,6629200,210.28,5476,,,,,,3.00\r\n"),
                  std::string::npos)
            << run.out;
    }
    // When the shared file is absent the macro skips the rest of the test, so the check on label
    // row 0 below runs only where that file exists.
    VORLIX_SHARED_FILE_OR_SKIP(shared, "delimited/gxpy/mag_data.csv");
    const CliOutcome real = RunCliCommand({"grid-sample", grid, shared.string()});
    EXPECT_EQ(real.code, 0) << real.err;
    // Label row 0 is refused while the arguments are read, which gives a usage error.
    EXPECT_EQ(RunCliCommand({"grid-sample", grid, table, "--label-row", "0"}).code, kUsageError);
}

}  // namespace
}  // namespace vorlix::cli

namespace vorlix::cli {
namespace {

// A colour file that cannot be used fails the drawing, naming the file; nothing is written.
TEST(GridCommands, RenderRefusesAColourFileItCannotUse)
{
    test::TemporaryFolder folder;
    GridHeader h;
    h.NE = 2;
    h.NV = 2;
    ASSERT_TRUE(WriteGeosoftGridFile(folder / "g.grd", h, std::vector<float>{1, 2, 3, 4}));
    // An empty file, an unparsable line, a folder and a named pipe (plus a missing name below)
    // each have to be refused.
    ASSERT_TRUE(WriteFileAtomically(folder / "empty.lut", ""));
    ASSERT_TRUE(WriteFileAtomically(folder / "corrupt.lut", "1 red green blue\n"));
    std::filesystem::create_directory(folder / "folder.lut");
    // mkfifo creates a POSIX named pipe; reading it as a colour file must fail and not block the
    // test.
    ASSERT_EQ(mkfifo((folder / "pipe.lut").c_str(), 0600), 0);
    for (const char* lut : {"missing.lut", "empty.lut", "corrupt.lut", "folder.lut", "pipe.lut"}) {
        const CliOutcome run = RunCliCommand({"grid-render", (folder / "g.grd").string(), (folder / "g.png").string(),
                                              "--lut", (folder / lut).string()});
        EXPECT_EQ(run.code, 1) << lut;
        EXPECT_NE(run.err.find((folder / lut).string()), std::string::npos) << run.err;
        // The picture is not written for any bad colour file.
        EXPECT_FALSE(std::filesystem::exists(folder / "g.png")) << lut;
    }
    const CliOutcome good = RunCliCommand({"grid-render", (folder / "g.grd").string(), (folder / "g.png").string(),
                                           "--lut", test::DataFile("colour/three_entries.lut").string()});
    EXPECT_EQ(good.code, 0) << good.err;
}

}  // namespace
}  // namespace vorlix::cli
