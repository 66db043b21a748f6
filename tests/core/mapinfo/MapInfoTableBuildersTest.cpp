// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "OpenedTable.h"
#include "TestSupport.h"
#include "core/mapinfo/MapInfoLayer.h"
#include "core/mapinfo/MapInfoTableBuilders.h"
#include "core/table/FileGrid.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix {
namespace {

// Tests the builders that turn a FileGrid, or the file behind it, into MITAB tables: flight paths
// with length, direction and spacing fields and optional colours, point tables, vector tables and
// hole-ID tables. Also tests saving the rows that fall inside polygons, and converting a MapInfo
// region into one POLYGON ring walk. Load opens a CSV as a test::OpenedTable. It records an open
// failure but still returns the table, so a bad sample shows up as a failed expectation. Several
// tests build the same data two ways, from the loaded grid and from the file, because the grid
// splits the label "Hole ID" into two cells while the file's data rows do not.
std::unique_ptr<FileGrid> Load(const std::filesystem::path& path)
{
    auto table = std::make_unique<test::OpenedTable>(path.string());
    EXPECT_TRUE(table->OpenStatus()) << table->OpenStatus().message();
    return table;
}

POLYGON Square(double x0, double y0, double side)
{
    // The five vertices walk the square's corners and end on the first one again, so the ring is
    // closed.
    POLYGON p;
    for (const Vertex& v :
         {Vertex{x0, y0}, Vertex{x0 + side, y0}, Vertex{x0 + side, y0 + side}, Vertex{x0, y0 + side}, Vertex{x0, y0}})
        p.addVertex(v);
    return p;
}

// A spacing minimum that no segment lowers keeps this starting value, and the maximum keeps its
// negative.
const std::string kEmptyMinimum = "100000003318135351409612647563264.00";  // 1e32 as a float

TEST(MapInfoTableBuilders, FlightPathFromTheTableGrid)
{
    auto table = Load(test::DataFile("mapinfo/flight_lines.csv"));
    MapInfoColumns columns;
    columns.x = 1;
    columns.y = 2;
    columns.line = 0;
    columns.link = 4;
    // Spacing and attribute values are formatted with two decimals.
    Result<MITAB> paths = FlightPathFromTable(*table, columns, {});
    ASSERT_TRUE(paths) << paths.message();
    std::vector<std::string> names;
    for (const MapInfoField& f : paths->Fields()) names.push_back(f.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Line", "Link", "Length_km", "Direction_deg", "MinSpacing", "MaxSpacing"}));
    ASSERT_EQ(paths->Features().size(), 4u);
    EXPECT_EQ(paths->Features()[0].attributes,
              (std::vector<std::string>{"L100", "A1", "0.20", "45.00", "100.00", "100.00"}));
    // No size column is given, so each feature keeps size 1.
    EXPECT_EQ(paths->Features()[0].size, 1);
    EXPECT_EQ(paths->Features()[0].colour, 0u) << "no colour column, no colour";
    // A line of one point: zero length, the bearing of a zero-length segment, and the empty spacing extent.
    EXPECT_EQ(paths->Features()[2].attributes,
              (std::vector<std::string>{"L300", "C1", "0.00", "90.00", kEmptyMinimum, "-" + kEmptyMinimum}));

    columns.line = -1;
    // A flight path needs a line column; without one the builder fails and names the columns to
    // check.
    const Result<MITAB> noLine = FlightPathFromTable(*table, columns, {});
    ASSERT_FALSE(noLine);
    EXPECT_EQ(noLine.message(), "Error! make sure the Line, X and Y are selected correclty!");
}

TEST(MapInfoTableBuilders, FlightPathColoursAndEmptyLineCells)
{
    test::TemporaryFolder folder;
    const std::filesystem::path csv = folder / "lines.csv";
    // Rows: A at (0,0) with V 0, a row with an empty line cell at (5,5), A at (1,0), then B twice
    // with V 100.
    ASSERT_TRUE(WriteFileAtomically(csv, "Line,X,Y,V\nA,0,0,0\n,5,5,50\nA,1,0,50\nB,0,1,100\nB,1,1,100\n"));
    auto table = Load(csv);
    MapInfoColumns columns;
    columns.x = 1;
    columns.y = 2;
    columns.line = 0;
    columns.colour = 3;
    FlightPathColouring colouring;
    colouring.rainbow = true;
    const Result<MITAB> grid = FlightPathFromTable(*table, columns, colouring);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Features().size(), 2u) << "a row with an empty line cell neither breaks nor extends a line";
    EXPECT_EQ(grid->Features()[0].vertices.size(), 2u);
    // Each line takes its colour from its first row: A starts at 0, the bottom of the range, and
    // gets blue; B starts at 100 and gets red.
    EXPECT_EQ(grid->Features()[0].colour, MakeColour(0, 0, 255)) << "the first row's value, rainbow table";
    EXPECT_EQ(grid->Features()[1].colour, MakeColour(255, 0, 0));
    colouring.invert = true;
    const Result<MITAB> inverted = FlightPathFromTable(*table, columns, colouring);
    // Inverting swaps the ends of the table, so A's 0 now gives red.
    EXPECT_EQ(inverted->Features()[0].colour, MakeColour(255, 0, 0));

    // Read from the file, the row with the empty line cell is a line of its own.
    const Result<MITAB> file = FlightPathFromFile(*table, columns, {});
    ASSERT_TRUE(file) << file.message();
    // From the file the rows come as A, empty, A, B; the empty cell ends the first A, and the A
    // that follows starts a new feature.
    EXPECT_EQ(file->Features().size(), 4u);
}

TEST(MapInfoTableBuilders, PointTables)
{
    auto table = Load(test::DataFile("mapinfo/drill_points.csv"));
    MapInfoColumns columns;
    columns.x = 2;  // the label "Hole ID" splits into two cells, so East is column 2 in the table
    columns.y = 3;
    columns.link = 0;
    // The file's data rows have the hole ID in column 0, East in 1 and North in 2.
    MapInfoColumns fileColumns = columns;
    fileColumns.x = 1;
    fileColumns.y = 2;
    // The point table has fields X, Y and the link, with X and Y first; the coordinates are kept
    // as the text in the file.
    const Result<MITAB> points = PointTableFromFile(*table, fileColumns);
    ASSERT_TRUE(points) << points.message();
    ASSERT_EQ(points->Fields().size(), 3u);
    EXPECT_EQ(points->Fields()[2], (MapInfoField{"Hole", 1, 254, 0})) << "named by the label, 254 wide";
    ASSERT_EQ(points->Features().size(), 3u);
    EXPECT_EQ(points->Features()[1].attributes, (std::vector<std::string>{"400010.25", "7000020.75", "DH2"}));

    const Result<MITAB> all = PointTableAllColumnsFromFile(*table, fileColumns);
    ASSERT_TRUE(all) << all.message();
    // Two coordinate fields come first, then one field for each of the five label names.
    ASSERT_EQ(all->Fields().size(), 2u + 5u);
    EXPECT_EQ(all->Fields()[2].name, "Hole");
    EXPECT_EQ(all->Fields()[2].type, 1);
    EXPECT_EQ(all->Fields()[6].name, "Au-ppm");
    EXPECT_EQ(all->Features()[0].attributes,
              (std::vector<std::string>{"400000", "7000000", "DH1", "400000", "7000000", "0.5", ""}));

    fileColumns.x = -1;
    EXPECT_EQ(PointTableAllColumnsFromFile(*table, fileColumns).message(),
              "Error! make sure the X and Y are selected correclty!");
}

TEST(MapInfoTableBuilders, VectorTable)
{
    auto table = Load(test::DataFile("mapinfo/vectors.csv"));
    // The four columns are given as start x, start y, end x and end y.
    const Result<MITAB> vectors = VectorTable(*table, {0, 1, 2, 3}, false);
    ASSERT_TRUE(vectors) << vectors.message();
    ASSERT_EQ(vectors->Fields().size(), 1u);
    EXPECT_EQ(vectors->Fields()[0].name, "Length_m");
    ASSERT_EQ(vectors->Features().size(), 2u);
    // Worked case: (1000,2000) to (1030,2040) gives dx 30 and dy 40, so the length is 50.00.
    EXPECT_EQ(vectors->Features()[0].attributes, std::vector<std::string>{"50.00"});
    EXPECT_EQ(vectors->Features()[1].vertices.size(), 1u) << "coinciding ends make a point";
    EXPECT_EQ(vectors->Features()[1].attributes, std::vector<std::string>{"0.00"});

    const Result<MITAB> all = VectorTable(*table, {0, 1, 2, 3}, true);
    ASSERT_TRUE(all);
    // With all columns on, every column of the file comes before Length_m.
    EXPECT_EQ(all->Fields().size(), 6u);
    EXPECT_EQ(all->Features()[0].attributes,
              (std::vector<std::string>{"1000", "2000", "1030", "2040", "seg1", "50.00"}));
    // A column of -1 among the four makes the build fail.
    EXPECT_FALSE(VectorTable(*table, {0, 1, -1, 3}, false));
}

TEST(MapInfoTableBuilders, HoleIds)
{
    struct Case {
        const char* path;
        const char* fromFile;
        const char* fromFolder;
    } cases[] = {
        {"C:\\Drill\\DDH012\\DDH012_assay.las", "DDH012", "DDH012"},
        {"DH7.csv", "DH7", ""},
        {"/data/holes/RC001.v2.csv", "RC001", "holes"},
        {"C:\\logs\\", "", "logs"},
        {"", "", ""},
    };
    // HoleIdsOfPath accepts both separators. The ID from the file is the name up to its first dot,
    // and the ID from the folder is the name of the parent folder, so a bare file name gives no
    // folder ID and a trailing separator gives no file ID.
    for (const Case& c : cases) {
        const auto [fromFile, fromFolder] = HoleIdsOfPath(c.path);
        EXPECT_EQ(fromFile, c.fromFile) << c.path;
        EXPECT_EQ(fromFolder, c.fromFolder) << c.path;
    }

    FileGrid list;
    ASSERT_TRUE(list.LoadText("C:\\Drill\\DDH012\\DDH012_assay.las\nC:\\Drill\\DH7.csv\n"));
    const MITAB holes = HoleIdTable(list);
    ASSERT_EQ(holes.Features().size(), 2u);
    // Each feature's attributes are the path, the ID from the file and the ID from the folder.
    EXPECT_EQ(holes.Features()[1].attributes, (std::vector<std::string>{"C:\\Drill\\DH7.csv", "DH7", "Drill"}));
    EXPECT_EQ(holes.Features()[1].vertices, (std::vector<Vertex>{{3, 3}, {4, 4}}));
    test::TemporaryFolder folder;
    // holes is const and writeLineTable is not, so a copy is written.
    MITAB writable = holes;
    ASSERT_TRUE(writable.writeLineTable(folder / "holes.tab"));
    EXPECT_EQ(MapInfoLayer::Read(folder / "holes.tab")->Features().size(), 2u);
}

TEST(MapInfoTableBuilders, RowsInsidePolygons)
{
    test::TemporaryFolder folder;
    const std::filesystem::path csv = folder / "stations.csv";
    ASSERT_TRUE(WriteFileAtomically(csv, "Stn,X,Y\r\n1,5,5\r\n2,15,5\r\n3,50,50\r\n4,x,5\r\n"));
    auto table = Load(csv);
    // Station 1 at (5,5) is in both squares, station 2 at (15,5) only in the larger one, station 3
    // in neither, and station 4 has an X that cannot be read.
    const std::vector<POLYGON> polygons = {Square(0, 0, 10), Square(0, 0, 20)};
    MapInfoColumns columns;
    columns.x = 1;
    columns.y = 2;

    // Rows are written once for each polygon that contains them, after the header, with CRLF line
    // endings.
    ASSERT_TRUE(SaveRowsInsidePolygons(*table, columns, polygons, folder / "grid.csv"));
    EXPECT_EQ(ReadWholeFile(folder / "grid.csv").value(), "Stn,X,Y\r\n1,5,5\r\n1,5,5\r\n2,15,5\r\n")
        << "a station in two polygons is kept twice";
    // This variant writes each line of the file at most once, whatever the number of polygons that
    // contain it.
    ASSERT_TRUE(SaveLinesInsidePolygons(*table, columns, polygons, folder / "ascii.csv"));
    EXPECT_EQ(ReadWholeFile(folder / "ascii.csv").value(), "Stn,X,Y\r\n1,5,5\r\n2,15,5\r\n");

    columns.x = 7;
    // An X column outside the table makes the save fail before any file is created.
    EXPECT_FALSE(SaveRowsInsidePolygons(*table, columns, polygons, folder / "none.csv"));
    EXPECT_FALSE(std::filesystem::exists(folder / "none.csv"));
    columns.x = 1;
    // A folder that does not exist fails with only this short message.
    EXPECT_EQ(SaveRowsInsidePolygons(*table, columns, polygons, folder / "no" / "such.csv").message(), "Error!");
}

TEST(MapInfoTableBuilders, InsidePolygonKeepsTheDfnDescription)
{
    test::TemporaryFolder folder;
    for (const char* name : {"survey.dat", "survey.dfn", "survey.des"})
        std::filesystem::copy_file(test::DataFile(std::string("mapinfo/dfn_survey/") + name), folder / name);
    test::OpenedTable table((folder / "survey.dat").string());
    // With a DFN beside the data, the grid's first row holds the names from the DFN.
    ASSERT_TRUE(table.CompanionNames()) << "the field names come from the DFN beside the data";
    ASSERT_EQ(table.Cell(0, 0), "East");
    MapInfoColumns columns;
    columns.x = 0;
    columns.y = 1;
    ASSERT_TRUE(SaveRowsInsidePolygons(table, columns, {Square(500000, 7000000, 100)}, folder / "inside.dat"));
    // Values are written as fixed-width columns with two decimals and no header row.
    EXPECT_EQ(ReadWholeFile(folder / "inside.dat").value(), "  500050.00  7000050.00  1.00\r\n")
        << "no header lines: the names come from the DFN";
    EXPECT_TRUE(std::filesystem::exists(folder / "inside.dfn"));
    EXPECT_TRUE(std::filesystem::exists(folder / "inside.des"));
    EXPECT_FALSE(std::filesystem::exists(folder / "inside.ddf"));
}

TEST(MapInfoTableBuilders, RegionPartsMakeOneRingWalk)
{
    MapInfoFeature region;
    region.kind = MapInfoFeature::kRegion;
    region.parts = {{{0, 0}, {10, 0}, {10, 10}}, {{2, 2}, {4, 2}, {4, 4}, {2, 2}}};
    region.values = {"R"};
    // ToPolygon joins the parts into one walk: the outer ring is closed back to (0,0), the hole
    // follows, and the walk then returns to (0,0).
    const POLYGON p = MapInfoLayer::ToPolygon(region);
    EXPECT_EQ(p.vertices,
              (std::vector<Vertex>{{0, 0}, {10, 0}, {10, 10}, {0, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 2}, {0, 0}}));
    EXPECT_EQ(p.attributes, std::vector<std::string>{"R"});
    EXPECT_TRUE(p.containsPoint(8, 2));
    // (3.5,2.5) lies inside the triangle (2,2), (4,2), (4,4), which the walk crosses a second
    // time, so it counts as outside; (8,2) lies in the outer ring only.
    EXPECT_FALSE(p.containsPoint(3.5, 2.5)) << "inside the hole";

    MapInfoFeature line;
    line.kind = MapInfoFeature::kPolyline;
    line.parts = {{{0, 0}, {10, 0}, {10, 10}}};
    // A polyline's vertices are copied as they are, with nothing added to close them.
    EXPECT_EQ(MapInfoLayer::ToPolygon(line).vertices.size(), 3u) << "polylines are not closed";
}

}  // namespace
}  // namespace vorlix
