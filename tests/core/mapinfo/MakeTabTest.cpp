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

// Tests MakeTab::run, which reads a text table from the options, writes a MapInfo line table for
// flight paths or a point table, and returns a MakeTabResult with a status, a log, counts and the
// values it settled on. FlightLines builds the shared options for the flight_lines.csv sample, and
// each test changes some of them before run. ReadBack opens the written table with MapInfoLayer so
// that kinds, values, vertices and styles can be compared. The tests also check that run leaves
// the options as given, that preset colour statistics are kept, how the projection is chosen, and
// that cancelled or failed runs leave the output folder empty.
MakeTab FlightLines(const std::filesystem::path& output)
{
    MakeTab maker;
    maker.options.inputFileName = test::DataFile("mapinfo/flight_lines.csv").string();
    maker.options.outputFileName = output.string();
    maker.options.xColumn = 1;
    maker.options.yColumn = 2;
    maker.options.lineColumn = 0;
    return maker;
}

MapInfoLayer ReadBack(const std::filesystem::path& tab)
{
    // A failed read is recorded with its message but does not stop the test. An empty layer is
    // returned instead, so the size assertions that follow fail rather than touch missing data.
    Result<MapInfoLayer> layer = MapInfoLayer::Read(tab);
    EXPECT_TRUE(layer) << layer.message();
    return layer ? std::move(layer).value() : MapInfoLayer();
}

TEST(MakeTab, FlightPathTable)
{
    test::TemporaryFolder folder;
    MakeTab maker = FlightLines(folder / "lines.tab");
    maker.options.linkColumn = 4;
    maker.options.sizeColumn = 5;
    maker.options.sizeScale = 2.0f;
    // Setting a line column makes run take the flight-path route; result.flightPath reports which
    // route was taken.
    const MakeTabResult result = maker.run();
    ASSERT_TRUE(result.Written());
    EXPECT_TRUE(result.flightPath);
    EXPECT_TRUE(result.hasLink);
    EXPECT_EQ(result.featuresWritten, 4u);
    ASSERT_GE(result.log.size(), 3u);
    // The first log entry holds both file names, joined by a newline.
    EXPECT_EQ(result.log.front(), "Input filename: " + maker.options.inputFileName +
                                      "\nOutput filename: " + (folder / "lines.tab").string());
    EXPECT_EQ(result.log[1],
              "Coordinate String:   CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000");
    EXPECT_EQ(result.log.back(), "\nPath Completed OK");

    const MapInfoLayer layer = ReadBack(folder / "lines.tab");
    EXPECT_EQ(layer.FieldNames(), (std::vector<std::string>{"Line", "Link", "Length_km"}));
    ASSERT_EQ(layer.Features().size(), 4u);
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
        const MapInfoFeature& f = layer.Features()[i];
        EXPECT_EQ(f.kind, expected[i].kind) << i;
        EXPECT_EQ(f.values, expected[i].values) << i;
        std::size_t vertices = 0;
        // A feature's vertex count is the sum over all of its parts.
        for (const auto& part : f.parts) vertices += part.size();
        EXPECT_EQ(vertices, expected[i].vertices) << i;
        // Font points carry a symbol rather than a pen, so the pen width is compared only for
        // lines and regions.
        if (f.kind != MapInfoFeature::kFontPoint) {
            EXPECT_EQ(f.penWidth, expected[i].penWidth) << i;
        }
    }
}

TEST(MakeTab, PointTables)
{
    test::TemporaryFolder folder;
    MakeTab points;
    points.options.inputFileName = test::DataFile("mapinfo/drill_points.csv").string();
    points.options.xColumn = 1;
    points.options.yColumn = 2;
    points.options.colourColumn = 3;
    // No output name is given, so run derives one from the input name.
    const MakeTabResult made = points.run();
    ASSERT_TRUE(made.Written()) << made.log.back();
    EXPECT_EQ(made.outputFileName, points.options.inputFileName + "_Points.tab") << "the output name is derived";
    EXPECT_TRUE(points.options.outputFileName.empty()) << "the options stay as given";
    EXPECT_FALSE(made.flightPath);
    EXPECT_EQ(made.log[1], "Calculating stats for colour lookup for Index: 3");
    // The statistics are logged with three decimals and returned as colourRange.
    EXPECT_EQ(made.log[2], "\tStats: Min: 0.500\n\tStats: Max: 12.000");
    EXPECT_EQ(made.colourRange, (std::pair{0.5f, 12.0f}));
    EXPECT_EQ(made.log.back(), "\nPoints Completed OK");
    const MapInfoLayer layer = ReadBack(made.outputFileName);
    std::filesystem::path written = made.outputFileName;
    // The derived output lies beside the sample data rather than in the temporary folder, so the
    // table and its companion files are removed by hand. replace_extension changes written in
    // place at each pass.
    for (const char* extension : {".tab", ".dat", ".map", ".id"})
        std::filesystem::remove(written.replace_extension(extension));
    EXPECT_EQ(layer.FieldNames(), std::vector<std::string>{"Link"});
    ASSERT_EQ(layer.Features().size(), 3u) << "rows with a null or missing coordinate are left out";
    EXPECT_EQ(layer.Features()[0].values, std::vector<std::string>{"DH1"}) << "column 0 serves as the link";
    EXPECT_EQ(layer.Features()[2].values, std::vector<std::string>{"DH4"});
    EXPECT_EQ(layer.Features()[1].parts[0][0], (Vertex{400010.25, 7000020.75}));
    // Colours run over the colour column's range with the table read backwards: 0.5 takes the last entry.
    EXPECT_EQ(layer.Features()[0].symbolColour, MakeColour(255, 1, 0));
    // DH2 holds the column's maximum, 12, which takes the first colour table entry.
    EXPECT_EQ(layer.Features()[1].symbolColour, MakeColour(0, 0, 255));

    MakeTab all;
    all.options.inputFileName = points.options.inputFileName;
    all.options.outputFileName = (folder / "all.tab").string();
    all.options.xColumn = 1;
    all.options.yColumn = 2;
    all.options.allFields = true;
    all.options.labelRow = 0;
    all.options.linkColumn = 0;
    // Run twice: the second run writes the same table (its columns are not appended to the options again).
    for (int run = 1; run <= 2; ++run) {
        const MakeTabResult allMade = all.run();
        ASSERT_TRUE(allMade.Written()) << allMade.log.back();
        EXPECT_EQ(allMade.log.back(), "\nPoints Completed - All Fields - OK : # Points : 3");
        EXPECT_EQ(allMade.extraColumns, (std::vector<int>{0, 1, 2, 3, 4})) << "run " << run;
        EXPECT_TRUE(all.options.extraColumns.empty()) << "run " << run;
        const MapInfoLayer allLayer = ReadBack(folder / "all.tab");
        // The label line is read as comma text, so "Hole ID" gives two names.
        EXPECT_EQ(allLayer.FieldNames(), (std::vector<std::string>{"Link", "Hole", "ID", "East", "North", "Au_ppm"}))
            << "run " << run;
        // The label line has one name more than the data rows have cells, so values shift: DH2's
        // easting is stored under "ID", its northing under "East", 12 under "North", and "Au_ppm"
        // is empty.
        EXPECT_EQ(allLayer.Features()[1].values,
                  (std::vector<std::string>{"DH2", "DH2", "400010.25", "7000020.75", "12", ""}));
    }
}

TEST(MakeTab, PresetColourStatisticsAreNotComputedAgain)
{
    test::TemporaryFolder folder;
    MakeTab maker = FlightLines(folder / "preset.tab");
    maker.options.colourColumn = 3;
    // With a range preset in the options, run keeps it and does not scan the colour column.
    maker.options.colourRange = std::pair{0.0f, 100.0f};
    const MakeTabResult result = maker.run();
    ASSERT_TRUE(result.Written());
    EXPECT_EQ(result.colourRange, maker.options.colourRange);
    for (const std::string& line : result.log) EXPECT_EQ(line.find("Calculating stats"), std::string::npos) << line;
}

TEST(MakeTab, ProjectionChoices)
{
    test::TemporaryFolder folder;
    MakeTab kept = FlightLines(folder / "kept.tab");
    // With no projection name, the options' own coordinate string is used unchanged.
    kept.options.projectionName.clear();  // the given coordinate string (a projection list line) stands
    const MakeTabResult keptMade = kept.run();
    ASSERT_TRUE(keptMade.Written());
    EXPECT_EQ(keptMade.coordinateString, "  CoordSys Earth Projection 8,33, \"m\",135,0,0.9996,500000,10000000");

    MakeTab named = FlightLines(folder / "named.tab");
    named.options.projectionName = "Feet Grid";
    // The name is looked up in the given projection list; the matching line's CoordSys becomes the
    // result's string, while options.coordinateString still holds the default.
    named.options.projectionFile = test::DataFile("geo/small_list.prj").string();
    const MakeTabResult namedMade = named.run();
    ASSERT_TRUE(namedMade.Written());
    EXPECT_EQ(namedMade.coordinateString, "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000");
    EXPECT_EQ(named.options.coordinateString, MakeTabOptions::kDefaultCoordinateString);
}

TEST(MakeTab, CancelledWriteLeavesNothing)
{
    test::TemporaryFolder folder;
    // Line column 0 takes the flight-path route and -1 the point route, so cancellation is checked
    // on both.
    for (const int line : {0, -1}) {
        MakeTab maker = FlightLines(folder / "cancelled.tab");
        maker.options.lineColumn = line;
        CancelFlagProgress progress;
        // Cancelling before run makes the run stop at its first progress check, with nothing
        // written and the log ending in MITAB::kCancelled.
        progress.Cancel();
        const MakeTabResult result = maker.run(progress);
        EXPECT_FALSE(result.Written());
        EXPECT_EQ(result.status.kind(), StatusKind::Cancelled);
        EXPECT_EQ(result.featuresWritten, 0u);
        EXPECT_EQ(result.log.back(), MITAB::kCancelled);
    }
    // Neither route left a finished table or a temporary file in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(MakeTab, FailedChecksWriteNothing)
{
    test::TemporaryFolder folder;
    struct Case {
        const char* name;
        void (*change)(MakeTabOptions&);
        const char* message;
    } cases[] = {
        {"no input", [](MakeTabOptions& m) { m.inputFileName.clear(); }, "Invalid input filename: "},
        {"missing input", [](MakeTabOptions& m) { m.inputFileName = "/no/such/file.csv"; },
         "Invalid input filename - DOES NOT EXISTS: /no/such/file.csv"},
        {"no X", [](MakeTabOptions& m) { m.xColumn = -1; }, "Invalid X or Y field references"},
        {"unknown projection", [](MakeTabOptions& m) { m.projectionName = "Zone 99 of nowhere"; },
         "Projection not found: Zone 99 of nowhere"},
        {"unwritable folder", [](MakeTabOptions& m) { m.outputFileName = "/no/such/folder/out.tab"; },
         "Cannot create MapInfo table \"/no/such/folder/out.tab\""},
    };
    // Each case starts from the working flight-line options and breaks one of them. The expected
    // message may be on any log line, not only the last one.
    for (const Case& c : cases) {
        MakeTab maker = FlightLines(folder / "out.tab");
        c.change(maker.options);
        const MakeTabResult result = maker.run();
        EXPECT_FALSE(result.Written()) << c.name;
        EXPECT_EQ(result.status.kind(), StatusKind::Failed) << c.name;
        ASSERT_FALSE(result.log.empty()) << c.name;
        bool found = false;
        for (const std::string& line : result.log) found = found || line.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.name << ": " << result.log.back();
    }
    // None of the failed runs created anything in the folder, not even for the unwritable output
    // path.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace vorlix
