// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "CliRun.h"
#include "TestSupport.h"
#include "cli/CliCommand.h"
#include "core/grids/GeosoftGridFile.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix::cli {
namespace {

using test::CliOutcome;
using test::RunCliCommand;

TEST(GridCommands, InfoAndXyzOfASmallGrid)
{
    test::TemporaryFolder folder;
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
    EXPECT_EQ(info.out.find('\r'), std::string::npos);

    const CliOutcome xyz = RunCliCommand({"grid-xyz", (folder / "g.grd").string(), (folder / "out.xyz").string()});
    EXPECT_EQ(xyz.code, 0) << xyz.err;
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
    EXPECT_EQ(RunCliCommand({"grid-xyz", "a", "b", "c"}).code, kUsageError);
}

}  // namespace
}  // namespace vorlix::cli
