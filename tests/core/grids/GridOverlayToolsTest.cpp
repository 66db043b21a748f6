// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include "TestSupport.h"
#include "core/grids/GridOverlayTools.h"
#include "core/grids/GridTestValues.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// Corners (x0, y0) and (x1, y1) of an axis-aligned square, with the two attribute strings given to
// its feature.
struct Square {
    double x0, y0, x1, y1;
    const char* name;
    const char* value;
};

// An overlay table of square regions with a text attribute "Name" and a number-like attribute "Value".
fs::path WriteOverlay(const fs::path& path, const std::vector<Square>& squares)
{
    // Drivers must be registered before GetDriverByName can find "MapInfo File".
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("MapInfo File");
    std::unique_ptr<GDALDataset> ds(driver->Create(path.string().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    // The BOUNDS option sets the coordinate range the layer can hold, and it covers all test
    // squares. The option list is null-terminated and mutable because the API takes char**.
    char bounds[] = "BOUNDS=0,0,100000,100000";
    char* options[] = {bounds, nullptr};
    OGRLayer* layer = ds->CreateLayer("overlay", nullptr, wkbPolygon, options);
    OGRFieldDefn name("Name", OFTString);
    name.SetWidth(20);
    layer->CreateField(&name);
    OGRFieldDefn value("Value", OFTString);
    value.SetWidth(20);
    layer->CreateField(&value);
    for (const Square& s : squares) {
        // GDAL's SetGeometry copies the polygon, so the ring, polygon and feature can live on the
        // stack for one iteration.
        OGRFeature feature(layer->GetLayerDefn());
        feature.SetField("Name", s.name);
        feature.SetField("Value", s.value);
        OGRLinearRing ring;
        ring.addPoint(s.x0, s.y0);
        ring.addPoint(s.x1, s.y0);
        ring.addPoint(s.x1, s.y1);
        ring.addPoint(s.x0, s.y1);
        // closeRings repeats the first point at the end, closing the four-corner ring.
        ring.closeRings();
        OGRPolygon polygon;
        polygon.addRing(&ring);
        feature.SetGeometry(&polygon);
        EXPECT_EQ(layer->CreateFeature(&feature), OGRERR_NONE);
    }
    return path;
}

// A 4 x 4 grid of 10 m cells whose centres are at 5, 15, 25, 35 on both axes; cell value = 10 * row + col.
GridDataDB Grid(const fs::path& path)
{
    std::vector<float> cells;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) cells.push_back(static_cast<float>(10 * r + c));
    // Per the comment above the helper, the last two arguments place the first cell centre at (5,
    // 5).
    return test::MakeGrid(4, 4, cells, path, 5, 5);
}

// Cells are counted only when the grid itself judges them valid, so nulls and clipped-out cells
// are excluded.
int ValidCells(const GridDataDB& grid)
{
    int n = 0;
    for (float v : grid.Cells()) n += grid.IsValid(v) ? 1 : 0;
    return n;
}

TEST(GridOverlayTools, ClipKeepsCellsInsideEveryPolygonAndClipInsideRemovesCellsInsideAny)
{
    test::TemporaryFolder folder;
    // Two overlapping squares: the first covers columns/rows 0..2, the second 1..3.
    const fs::path overlayPath = WriteOverlay(folder / "o.tab", {{0, 0, 30, 30, "A", "1"}, {10, 10, 40, 40, "B", "2"}});
    const Result<GridOverlay> overlay = ReadGridOverlay(overlayPath);
    ASSERT_TRUE(overlay) << overlay.message();
    ASSERT_EQ(overlay->polygons.size(), 2u);
    // maxX is the largest x of any polygon, here B's 40.
    EXPECT_EQ(overlay->maxX, 40);

    GridDataDB clipped = Grid(folder / "g.grd");
    // Clipping with false keeps only cells inside every polygon: columns and rows 1..2.
    ClipGrid(clipped, overlay.value(), false);
    EXPECT_EQ(ValidCells(clipped), 4);  // the 2 x 2 overlap
    EXPECT_TRUE(clipped.IsValid(clipped.CellValue(1, 1)));
    EXPECT_FALSE(clipped.IsValid(clipped.CellValue(0, 0)));

    GridDataDB holed = Grid(folder / "g.grd");
    // Clipping with true removes cells inside any polygon, 16 - (9 + 9 - 4) = 2 remain. It also
    // writes the overlay's path to the grid's operation log.
    ClipGrid(holed, overlay.value(), true);
    EXPECT_EQ(ValidCells(holed), 2);  // only (3, 0) and (0, 3) lie in neither square
    EXPECT_NE(
        ReadWholeFile(folder / "GridOpperation.log").value().find("\"Cliped with overlay:\"," + overlayPath.string()),
        std::string::npos);
}

TEST(GridOverlayTools, OverlayMustExist)
{
    test::TemporaryFolder folder;
    // A missing file and an empty path are reported with the same message.
    EXPECT_EQ(ReadGridOverlay(folder / "none.tab").message(), "Overlay MapInfo TAB file name is invalid!");
    EXPECT_EQ(ReadGridOverlay("").message(), "Overlay MapInfo TAB file name is invalid!");
}

TEST(GridOverlayTools, SplitAndMakeFromAttributes)
{
    test::TemporaryFolder folder;
    const Result<GridOverlay> overlay =
        ReadGridOverlay(WriteOverlay(folder / "o.tab", {{0, 0, 20, 20, "a/b", "7.5"}, {10, 10, 40, 40, "C", "x"}}));
    ASSERT_TRUE(overlay) << overlay.message();
    const GridDataDB grid = Grid(folder / "tmi.grd");

    // Attribute 0 is "Name". Each part is named stem + "_" + value with "/" replaced by "_".
    // Square A, 0..20, covers centres 5 and 15 (2 x 2 cells), and C, 10..40, covers 3 x 3.
    const auto parts = SplitGridByPolygonAttribute(grid, overlay.value(), 0);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].first, "tmi_a_b.grd");
    EXPECT_EQ(ValidCells(parts[0].second), 4);
    EXPECT_EQ(parts[1].first, "tmi_C.grd");
    EXPECT_EQ(ValidCells(parts[1].second), 9);  // cell (1,1) is in both and goes to both

    // Attribute 1 is "Value". Cells in a polygon take its value as a number, and cells with a
    // non-numeric value or in no polygon become kGridNull.
    const GridDataDB made = GridFromPolygonAttribute(grid, overlay.value(), 1);
    EXPECT_EQ(made.CellValue(0, 0), 7.5f);
    EXPECT_EQ(made.CellValue(3, 3), kGridNull);  // "x" is not a number
    EXPECT_EQ(made.CellValue(3, 0), kGridNull);  // in no polygon
}

TEST(GridOverlayTools, StationFilesFollowTheLinesInsideTheOverlay)
{
    test::TemporaryFolder folder;
    // The single square spans x 8..22 over the whole height of the grid.
    const Result<GridOverlay> overlay = ReadGridOverlay(WriteOverlay(folder / "o.tab", {{8, 0, 22, 40, "A", "1"}}));
    ASSERT_TRUE(overlay);
    const GridDataDB grid = Grid(folder / "g.grd");
    StationFileOptions options;
    options.lineSpacing = 10;
    options.stationSpacing = 10;
    options.startLine = 5;
    const auto files = WriteStationFiles(grid, overlay.value(), options);
    ASSERT_TRUE(files) << files.message();
    // Lines x = 5, 15, 25 (below the grid's max X 35 and the overlay's 22): only x = 15 crosses the overlay.
    ASSERT_EQ(files->size(), 1u);
    // Files are named "<line>E.stn" in the grid's folder. Each row has the station, x, y and value
    // in fixed widths. The station takes the value of the cell containing it: y = 10 sits on the
    // row 0/1 edge and gets row 1's 11, not an interpolated 6.
    EXPECT_EQ(files->front(), folder / "15E.stn");
    EXPECT_EQ(ReadWholeFile(files->front()).value(),
              "        0     15.0       0.0     1.0000\n       10     15.0      10.0    11.0000\n"
              "       20     15.0      20.0    21.0000\n       30     15.0      30.0    31.0000\n");
    EXPECT_FALSE(fs::exists(folder / "5E.stn"));

    // A second run may replace its files only when told so; refused, it leaves the file as it was.
    ASSERT_TRUE(WriteFileAtomically(folder / "15E.stn", "kept"));
    options.replaceExisting = false;
    options.howToReplace = "give --force to replace it";
    const auto refused = WriteStationFiles(grid, overlay.value(), options);
    ASSERT_FALSE(refused);
    // The refusal message carries the caller's instruction text.
    EXPECT_NE(refused.message().find("give --force to replace it"), std::string::npos) << refused.message();
    EXPECT_EQ(ReadWholeFile(folder / "15E.stn").value(), "kept");
}

TEST(GridOverlayTools, StationFileAnswersAreChecked)
{
    const auto none = std::nullopt;
    // The four answers are direction, line spacing, station spacing and start line. An unset
    // answer takes its default.
    const Result<StationFileOptions> defaults = ParseStationFileAnswers(none, none, none, none);
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->northSouth);
    EXPECT_EQ(defaults->lineSpacing, 200);
    EXPECT_EQ(defaults->startLine, 529000);
    // The direction is accepted in lower case, and "ew" selects east-west lines.
    const Result<StationFileOptions> ew = ParseStationFileAnswers("ew", none, "25", none);
    ASSERT_TRUE(ew);
    EXPECT_FALSE(ew->northSouth);
    EXPECT_EQ(ew->stationSpacing, 25);
    // Spacings and the start line must parse as integers above zero. "0", "x" and "-5" are each
    // rejected with their own message.
    EXPECT_EQ(ParseStationFileAnswers("NE", none, none, none).message(),
              "Incorrect line direction - must be NS or EW!");
    EXPECT_EQ(ParseStationFileAnswers(none, "0", none, none).message(),
              "Incorrect line spacing - must be positive integer");
    EXPECT_EQ(ParseStationFileAnswers(none, none, "x", none).message(),
              "Incorrect station spacing - must be positive integer");
    EXPECT_EQ(ParseStationFileAnswers(none, none, none, "-5").message(),
              "Incorrect Start Line - must be positive integer");
}

}  // namespace
}  // namespace vorlix
