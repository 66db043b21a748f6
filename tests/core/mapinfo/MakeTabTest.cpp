// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/mapinfo/MITAB.h"
#include "core/mapinfo/MakeTab.h"
#include "core/mapinfo/MapInfoLayer.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix {
namespace {

MakeTab FlightLines(const std::filesystem::path& output)
{
    MakeTab maker;
    maker.inputFileName = test::DataFile("mapinfo/flight_lines.csv").string();
    maker.outputFileName = output.string();
    maker.xColumn = 1;
    maker.yColumn = 2;
    maker.lineColumn = 0;
    return maker;
}

MapInfoLayer ReadBack(const std::filesystem::path& tab)
{
    Result<MapInfoLayer> layer = MapInfoLayer::Read(tab);
    EXPECT_TRUE(layer) << layer.message();
    return layer ? std::move(layer).value() : MapInfoLayer();
}

TEST(MakeTab, FlightPathTable)
{
    test::TemporaryFolder folder;
    MakeTab maker = FlightLines(folder / "lines.tab");
    maker.linkColumn = 4;
    maker.sizeColumn = 5;
    maker.sizeScale = 2.0f;
    ASSERT_TRUE(maker.run());
    EXPECT_TRUE(maker.flightPath);
    EXPECT_TRUE(maker.hasLink);
    ASSERT_GE(maker.log.size(), 3u);
    EXPECT_EQ(maker.log.front(),
              "Input filename: " + maker.inputFileName + "\nOutput filename: " + (folder / "lines.tab").string());
    EXPECT_EQ(maker.log[1], "Coordinate String:   CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000");
    EXPECT_EQ(maker.log.back(), "\nPath Completed OK");

    const MapInfoLayer layer = ReadBack(folder / "lines.tab");
    EXPECT_EQ(layer.fieldNames(), (std::vector<std::string>{"Line", "Link", "Length_km"}));
    ASSERT_EQ(layer.features().size(), 4u);
    struct Expected {
        int kind;
        std::vector<std::string> values;
        std::size_t vertices;
        int penWidth;
    } expected[] = {
        // L100 and l100 are one line; the row with an unreadable easting is left out but does not break it.
        {MapInfoFeature::kPolyline, {"L100", "A1", "0.2"}, 3, 4},
        {MapInfoFeature::kRegion, {"L200", "B1", "0.34"}, 4, 6},    // closed: a region
        {MapInfoFeature::kFontPoint, {"L300", "C1", "0"}, 1, 1},    // one point: a symbol, size 1.0 x 2
        {MapInfoFeature::kPolyline, {"L100", "D1", "0.01"}, 2, 2},  // L100 again after other lines: a new feature
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const MapInfoFeature& f = layer.features()[i];
        EXPECT_EQ(f.kind, expected[i].kind) << i;
        EXPECT_EQ(f.values, expected[i].values) << i;
        std::size_t vertices = 0;
        for (const auto& part : f.parts) vertices += part.size();
        EXPECT_EQ(vertices, expected[i].vertices) << i;
        if (f.kind != MapInfoFeature::kFontPoint) {
            EXPECT_EQ(f.penWidth, expected[i].penWidth) << i;
        }
    }
}

TEST(MakeTab, PointTables)
{
    test::TemporaryFolder folder;
    MakeTab points;
    points.inputFileName = test::DataFile("mapinfo/drill_points.csv").string();
    points.xColumn = 1;
    points.yColumn = 2;
    points.colourColumn = 3;
    ASSERT_TRUE(points.run()) << points.log.back();
    EXPECT_EQ(points.outputFileName, points.inputFileName + "_Points.tab") << "the output name is derived";
    EXPECT_FALSE(points.flightPath);
    EXPECT_EQ(points.log[1], "Calculating stats for colour lookup for Index: 3");
    EXPECT_EQ(points.log[2], "\tStats: Min: 0.500\n\tStats: Max: 12.000");
    EXPECT_EQ(points.log.back(), "\nPoints Completed OK");
    const MapInfoLayer layer = ReadBack(points.outputFileName);
    std::filesystem::path written = points.outputFileName;
    for (const char* extension : {".tab", ".dat", ".map", ".id"})
        std::filesystem::remove(written.replace_extension(extension));
    EXPECT_EQ(layer.fieldNames(), std::vector<std::string>{"Link"});
    ASSERT_EQ(layer.features().size(), 3u) << "rows with a null or missing coordinate are left out";
    EXPECT_EQ(layer.features()[0].values, std::vector<std::string>{"DH1"}) << "column 0 serves as the link";
    EXPECT_EQ(layer.features()[2].values, std::vector<std::string>{"DH4"});
    EXPECT_EQ(layer.features()[1].parts[0][0], (Vertex{400010.25, 7000020.75}));
    // Colours run over the colour column's range with the table read backwards: 0.5 takes the last entry.
    EXPECT_EQ(layer.features()[0].symbolColour, MakeColour(255, 1, 0));
    EXPECT_EQ(layer.features()[1].symbolColour, MakeColour(0, 0, 255));

    MakeTab all;
    all.inputFileName = points.inputFileName;
    all.outputFileName = (folder / "all.tab").string();
    all.xColumn = 1;
    all.yColumn = 2;
    all.allFields = true;
    all.labelRow = 0;
    all.linkColumn = 0;
    ASSERT_TRUE(all.run()) << all.log.back();
    EXPECT_EQ(all.log.back(), "\nPoints Completed - All Fields - OK : # Points : 3");
    const MapInfoLayer allLayer = ReadBack(folder / "all.tab");
    // The label line is read as comma text, so "Hole ID" gives two names.
    EXPECT_EQ(allLayer.fieldNames(), (std::vector<std::string>{"Link", "Hole", "ID", "East", "North", "Au_ppm"}));
    EXPECT_EQ(allLayer.features()[1].values,
              (std::vector<std::string>{"DH2", "DH2", "400010.25", "7000020.75", "12", ""}));
}

TEST(MakeTab, PresetColourStatisticsAreNotComputedAgain)
{
    test::TemporaryFolder folder;
    MakeTab maker = FlightLines(folder / "preset.tab");
    maker.colourColumn = 3;
    maker.colourStatistics.AddValue(0.0f, false);
    maker.colourStatistics.AddValue(100.0f, false);
    ASSERT_TRUE(maker.run());
    for (const std::string& line : maker.log) EXPECT_EQ(line.find("Calculating stats"), std::string::npos) << line;
}

TEST(MakeTab, ProjectionChoices)
{
    test::TemporaryFolder folder;
    MakeTab kept = FlightLines(folder / "kept.tab");
    kept.projectionName.clear();  // the given coordinate string (a projection list line) stands
    ASSERT_TRUE(kept.run());
    EXPECT_EQ(kept.coordinateString, "  CoordSys Earth Projection 8,33, \"m\",135,0,0.9996,500000,10000000");

    MakeTab named = FlightLines(folder / "named.tab");
    named.projectionName = "Feet Grid";
    named.projectionFile = test::DataFile("geo/small_list.prj").string();
    ASSERT_TRUE(named.run());
    EXPECT_EQ(named.coordinateString, "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000");
}

TEST(MakeTab, CancelledWriteLeavesNothing)
{
    test::TemporaryFolder folder;
    for (const int line : {0, -1}) {
        MakeTab maker = FlightLines(folder / "cancelled.tab");
        maker.lineColumn = line;
        CancelFlagProgress progress;
        progress.Cancel();
        EXPECT_FALSE(maker.run(progress));
        EXPECT_EQ(maker.log.back(), MITAB::kCancelled);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(MakeTab, FailedChecksWriteNothing)
{
    test::TemporaryFolder folder;
    struct Case {
        const char* name;
        void (*change)(MakeTab&);
        const char* message;
    } cases[] = {
        {"no input", [](MakeTab& m) { m.inputFileName.clear(); }, "Invalid input filename: "},
        {"missing input", [](MakeTab& m) { m.inputFileName = "/no/such/file.csv"; },
         "Invalid input filename - DOES NOT EXISTS: /no/such/file.csv"},
        {"no X", [](MakeTab& m) { m.xColumn = -1; }, "Invalid X or Y field references"},
        {"unknown projection", [](MakeTab& m) { m.projectionName = "Zone 99 of nowhere"; },
         "Projection not found: Zone 99 of nowhere"},
        {"unwritable folder", [](MakeTab& m) { m.outputFileName = "/no/such/folder/out.tab"; },
         "Cannot create MapInfo table \"/no/such/folder/out.tab\""},
    };
    for (const Case& c : cases) {
        MakeTab maker = FlightLines(folder / "out.tab");
        c.change(maker);
        EXPECT_FALSE(maker.run()) << c.name;
        ASSERT_FALSE(maker.log.empty()) << c.name;
        bool found = false;
        for (const std::string& line : maker.log) found = found || line.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.name << ": " << maker.log.back();
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace vorlix
