// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <sstream>

#include "TestSupport.h"
#include "cli/CliCommand.h"
#include "core/mapinfo/GoldenFile.h"
#include "core/mapinfo/MapInfoLayer.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix::cli {
namespace {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

CliRun RunCommand(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(MapInfoCommands, LatLong)
{
    // Flinders Peak, the worked example of the GDA94 technical manual.
    const CliRun run = RunCommand({"latlong", "55", "273741.297", "5796489.777"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "144.424867892956 -37.951033415545\n");
    EXPECT_EQ(RunCommand({"latlong", "53", "500000", "10000000"}).out, "135.000000000000 0.000000000000\n");

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"latlong"}, {"latlong", "53", "500000"}, {"latlong", "5x", "1", "2"}, {"latlong", "53", "east", "2"}}) {
        const CliRun r = RunCommand(bad);
        EXPECT_EQ(r.code, kUsageError);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("usage: vorlix-cli latlong"), std::string::npos) << r.err;
    }
}

TEST(MapInfoCommands, CoordSysLooksUpTheProjectionList)
{
    const CliRun shipped = RunCommand({"coordsys", "MGA Zone 53"});
    EXPECT_EQ(shipped.code, 0) << shipped.err;
    EXPECT_EQ(shipped.out, "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000\n");

    const std::string list = test::DataFile("geo/small_list.prj").string();
    const CliRun given = RunCommand({"coordsys", "--projection-file", list, "feet grid"});
    EXPECT_EQ(given.code, 0) << given.err;
    EXPECT_EQ(given.out, "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000\n");

    const CliRun nowhere = RunCommand({"coordsys", "--projection-file", list, "Zone 99"});
    EXPECT_EQ(nowhere.code, 1);
    EXPECT_NE(nowhere.err.find("contains \"Zone 99\""), std::string::npos) << nowhere.err;

    const CliRun malformed =
        RunCommand({"coordsys", "--projection-file", test::DataFile("geo/no_categories.prj").string(), "x"});
    EXPECT_EQ(malformed.code, 1);
    EXPECT_NE(malformed.err.find("holds no projection category"), std::string::npos) << malformed.err;
    EXPECT_EQ(RunCommand({"coordsys", "--projection-file", "/no/such.prj", "x"}).code, 1);
    EXPECT_EQ(RunCommand({"coordsys"}).code, kUsageError);
    EXPECT_EQ(RunCommand({"coordsys", "--bogus", "x"}).code, kUsageError);
}

TEST(MapInfoCommands, KmlToStdoutOrFile)
{
    const std::vector<std::string> args = {"kml",    "53",      "380000",  "7050000",
                                           "420000", "7090000", "--image", "/maps/aeromag.png"};
    const CliRun run = RunCommand(args);
    EXPECT_EQ(run.code, 0) << run.err;
    test::ExpectMatchesGolden(run.out, "mapinfo/golden/ground_overlay.kml");

    test::TemporaryFolder folder;
    std::vector<std::string> toFile = args;
    toFile.insert(toFile.end(), {"--output", (folder / "overlay.kml").string()});
    const CliRun written = RunCommand(toFile);
    EXPECT_EQ(written.code, 0) << written.err;
    EXPECT_TRUE(written.out.empty());
    EXPECT_EQ(ReadWholeFile(folder / "overlay.kml").value(), run.out);

    EXPECT_EQ(RunCommand({"kml", "53", "1", "2", "3"}).code, kUsageError);
    const CliRun unwritable = RunCommand({"kml", "53", "1", "2", "3", "4", "--output", "/no/such/folder/x.kml"});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("Cannot create file"), std::string::npos) << unwritable.err;
}

TEST(MapInfoCommands, TabCopy)
{
    VORLIX_SHARED_FILE_OR_SKIP(source, "mapinfo/gdal/poly_indexed.tab");
    test::TemporaryFolder folder;
    const CliRun run = RunCommand({"tab-copy", source.string(), (folder / "copy.tab").string()});
    EXPECT_EQ(run.code, 0) << run.err;
    const Result<MapInfoLayer> copy = MapInfoLayer::Read(folder / "copy.tab");
    ASSERT_TRUE(copy) << copy.message();
    EXPECT_EQ(copy->features().size(), 10u);

    const CliRun notATable =
        RunCommand({"tab-copy", test::DataFile("geo/small_list.prj").string(), (folder / "bad.tab").string()});
    EXPECT_EQ(notATable.code, 1);
    EXPECT_NE(notATable.err.find("is not a MapInfo table"), std::string::npos) << notATable.err;
}

}  // namespace
}  // namespace vorlix::cli
