// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "core/grids/GeosoftGridFile.h"
#include "core/grids/GridDataDB.h"
#include "core/grids/GridDisplay.h"
#include "core/grids/GridTestValues.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/ByteOrder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// A Geosoft grid of `ne` x `nv` cells whose value is col + 1000 * row, written to `path`.
fs::path WriteRampGrid(const fs::path& path, int ne, int nv, double x0 = 1000, double y0 = 5000, double cell = 10)
{
    // Each cell's value encodes its position (col + 1000 * row), so 2003 is column 3 of row 2.
    GridHeader h;
    h.NE = ne;
    h.NV = nv;
    h.DE = h.DV = cell;
    h.X0 = x0;
    h.Y0 = y0;
    std::vector<float> cells;
    // Cells are pushed row by row, row 0 first.
    for (int r = 0; r < nv; ++r)
        for (int c = 0; c < ne; ++c) cells.push_back(static_cast<float>(c + 1000 * r));
    // EXPECT is used rather than ASSERT because a fatal assertion cannot be used in a function
    // that returns a value; a failed write is recorded and the caller goes on.
    EXPECT_TRUE(WriteGeosoftGridFile(path, h, cells));
    return path;
}

// The scale depends only on the longer side: below 200 cells it is 4, from 200 to 999 it is 2, and
// from 1000 up it is 1. The boundary pairs 199/200 and 999/1000 pin both thresholds, and a short
// side of 10 has no effect.
TEST(GridDataDB, DisplayScaleFollowsTheLongerSide)
{
    test::TemporaryFolder folder;
    const struct {
        int ne, nv, scale;
    } cases[] = {{150, 100, 4}, {500, 300, 2}, {1200, 800, 1}, {199, 10, 4}, {200, 10, 2}, {999, 10, 2}, {1000, 10, 1}};
    for (const auto& c : cases) {
        // The same file name is rewritten on each iteration, so every grid read comes from a fresh
        // file.
        GridDataDB grid(WriteRampGrid(folder / "g.grd", c.ne, c.nv));
        ASSERT_TRUE(grid.ReadGrid());
        EXPECT_EQ(grid.DisplayScale(), c.scale) << c.ne << " x " << c.nv;
    }
}

// X0 and Y0 are the centres of the first cell. With 10-unit cells the last centre is at 1000 + 3 *
// 10 = 1030, and the edges lie half a cell outside the centres, at 995 and 1035.
TEST(GridDataDB, CoordinatesAndCellLookups)
{
    test::TemporaryFolder folder;
    GridDataDB grid(WriteRampGrid(folder / "ramp.grd", 4, 3));  // centres x 1000..1030, y 5000..5020
    ASSERT_TRUE(grid.ReadGrid());
    const GridExtents& e = grid.Extents();
    EXPECT_EQ(e.maxX, 1030);
    EXPECT_EQ(e.edgeMinX, 995);
    EXPECT_EQ(e.edgeMaxX, 1035);
    EXPECT_EQ(e.edgeMaxY, 5025);

    EXPECT_EQ(grid.CellX(2), 1020);
    EXPECT_EQ(grid.CellY(1), 5010);
    // Asking for an X beyond the last column returns the grid's null value instead of a
    // coordinate.
    EXPECT_EQ(grid.CellX(4), grid.NullValue());  // outside: the null value
    // Cells are addressed as (column, row). Any column outside 0..3 gives kGridNull.
    EXPECT_EQ(grid.CellValue(3, 2), 2003.0f);
    EXPECT_EQ(grid.CellValue(4, 0), kGridNull);
    EXPECT_EQ(grid.CellValue(-1, 0), kGridNull);

    // Columns are counted from the left edge 995 in 10-unit steps and rounded down, so 1004.9
    // falls in column 0 and 1005 in column 1. The right edge 1035 itself maps to 4, but a point
    // left of the edge gives -1.
    EXPECT_EQ(grid.ColumnOfX(995), 0);
    EXPECT_EQ(grid.ColumnOfX(1004.9), 0);
    EXPECT_EQ(grid.ColumnOfX(1005), 1);
    EXPECT_EQ(grid.ColumnOfX(1035), 4);  // the right edge: one past the last column
    EXPECT_EQ(grid.ColumnOfX(994), -1);
    // RowOfY(5024): (5024 - 4995) / 10 = 2.9, which gives row 2. The value 5026 lies above the top
    // edge 5025, so the result is -1.
    EXPECT_EQ(grid.RowOfY(5024), 2);
    EXPECT_EQ(grid.RowOfY(5026), -1);

    // Image pixels: row 0 of the grid at the bottom of the image.
    const GridDataDB::ImageCell bottomLeft = grid.ImageToCell(0, 11, 16, 12);
    // The 16 x 12 image maps 4 pixels to each cell. Pixel (0, 11) is the bottom-left pixel, so it
    // falls on cell (0, 0), and pixel (15, 0) at the top right gives cell (3, 2), whose value is
    // 2003.
    EXPECT_EQ(bottomLeft.col, 0);
    EXPECT_EQ(bottomLeft.row, 0);
    EXPECT_EQ(grid.ImageToCell(15, 0, 16, 12).value, 2003.0f);
    // A zero-width image yields no cell and so the null value.
    EXPECT_EQ(grid.ImageToCell(1, 1, 0, 12).value, kGridNull);
    const auto world = grid.ImageToWorld(0, 11, 16, 12);
    ASSERT_TRUE(world);
    // The bottom-left pixel maps to the lower-left edge of the grid, not to the first cell's
    // centre.
    EXPECT_DOUBLE_EQ(world->first, 995);
    EXPECT_DOUBLE_EQ(world->second, 4995);
    // A pixel column equal to the width, or a one-pixel-wide image, yields no position.
    EXPECT_FALSE(grid.ImageToWorld(16, 0, 16, 12));
    EXPECT_FALSE(grid.ImageToWorld(0, 0, 1, 12));

    // The fitted size keeps the grid's 4:3 edge extent. At 800 x 800 the width limits the fit and
    // the height is 600. At 400 x 150 the height limits it and the width is 150 * 4 / 3 = 200. A
    // height of 0 is passed through unchanged.
    EXPECT_EQ(grid.FitImage(800, 800), (std::pair{800, 600}));
    EXPECT_EQ(grid.FitImage(400, 150), (std::pair{200, 150}));
    EXPECT_EQ(grid.FitImage(400, 0), (std::pair{400, 0}));
}

TEST(GridDataDB, StoredRangeIsUsedUnlessItIsEmpty)
{
    test::TemporaryFolder folder;
    GridHeader h;
    h.NE = h.NV = 2;
    const std::vector<float> cells = {1, 2, 3, kGridNull};
    // Equal IZMIN and IZMAX count as no stored range. UseStoredRange then falls back to the range
    // of the cells, 1..3, and the null cell takes no part.
    h.IZMIN = h.IZMAX = 7;  // equal: no stored range
    ASSERT_TRUE(WriteGeosoftGridFile(folder / "a.grd", h, cells));
    GridDataDB equal(folder / "a.grd");
    ASSERT_TRUE(equal.ReadGrid());
    GridDisplay equalView;
    equalView.UseStoredRange(equal);
    EXPECT_EQ(equalView.settings.displayMin, 1);
    EXPECT_EQ(equalView.settings.displayMax, 3);

    // A real stored range, -5..50, wins over the cells' own 1..3, both for CalcMin and for the
    // display range.
    h.IZMIN = -5;
    h.IZMAX = 50;
    ASSERT_TRUE(WriteGeosoftGridFile(folder / "b.grd", h, cells));
    GridDataDB stored(folder / "b.grd");
    ASSERT_TRUE(stored.ReadGrid());
    EXPECT_EQ(stored.CalcMin(), -5);  // the file's range stands for the grid's
    GridDisplay storedView;
    storedView.UseStoredRange(stored);
    EXPECT_EQ(storedView.settings.displayMin, -5);
    EXPECT_EQ(storedView.settings.displayMax, 50);
}

TEST(GridDataDB, ErMapperNullValueMakesMatchingCellsInvalid)
{
    test::TemporaryFolder folder;
    // The header refers to a raw data file with the same name minus ".ers". NullCellValue = 0
    // marks stored zeros as invalid.
    ASSERT_TRUE(WriteFileAtomically(folder / "z.ers",
                                    "DatasetHeader Begin\n ByteOrder = LSBFirst\n RasterInfo Begin\n"
                                    "  CellType = IEEE4ByteReal\n  NullCellValue = 0\n  NrOfLines = 2\n"
                                    "  NrOfCellsPerLine = 2\n  CellInfo Begin\n   Xdimension = 12.5\n"
                                    "   Ydimension = 12.5\n  CellInfo End\n  RegistrationCoord Begin\n"
                                    "   Eastings = 100.25\n   Northings = 200.75\n  RegistrationCoord End\n"
                                    " RasterInfo End\nDatasetHeader End\n"));
    // Four little-endian 4-byte floats, 16 bytes in all.
    std::string data(16, '\0');
    const float values[] = {0, 1, 2, -1e32f};
    for (int i = 0; i < 4; ++i) StoreLittleEndian<float>(data.data() + 4 * i, values[i]);
    ASSERT_TRUE(WriteFileAtomically(folder / "z", data));
    GridDataDB grid(folder / "z.ers");
    ASSERT_TRUE(grid.ReadGrid());
    EXPECT_EQ(grid.DisplayScale(), 1);
    // The first stored row is the northern one, so stored value 0 lands at (0, 1) and -1e32 lands
    // at (1, 0).
    EXPECT_FALSE(grid.IsValid(grid.CellValue(0, 1)));  // the stored 0, top-left
    EXPECT_EQ(grid.CellValue(1, 1), 1.0f);
    EXPECT_FALSE(grid.IsValid(grid.CellValue(1, 0)));  // -1e32 is never valid
    EXPECT_DOUBLE_EQ(grid.Header().DE, 12.5);          // cell sizes and origins keep their fractions
    EXPECT_DOUBLE_EQ(grid.Extents().edgeMinX, 100.25);
    EXPECT_DOUBLE_EQ(grid.Extents().edgeMaxY, 200.75);
}

TEST(GridDataDB, UnreadableFilesLeaveItNotLoaded)
{
    test::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "x.txt", "not a grid"));
    // Two failure cases are checked: a missing file and a file that exists but is not a grid. In
    // both, the message names the file, the grid stays unloaded and writing is refused.
    for (const char* name : {"missing.grd", "x.txt"}) {
        GridDataDB grid(folder / name);
        const Status read = grid.ReadGrid();
        EXPECT_FALSE(read);
        EXPECT_NE(read.message().find(name), std::string::npos) << read.message();
        EXPECT_FALSE(grid.IsLoaded());
        EXPECT_FALSE(grid.WriteGeosoftGrid(folder / "out.grd", true));
    }
}

TEST(GridDataDB, WritingRefusesTheOriginalAndAsksBeforeOverwriting)
{
    test::TemporaryFolder folder;
    const fs::path original = WriteRampGrid(folder / "Survey.grd", 3, 3);
    GridDataDB grid(original);
    ASSERT_TRUE(grid.ReadGrid());
    // "survey" differs from the source "Survey.grd" only in letter case and the missing extension,
    // so it is refused as the original. With the last argument true, "survey.GRD" is allowed.
    EXPECT_EQ(grid.CheckGeosoftWrite(folder / "survey", true, false), GridWriteCheck::RefuseOriginal);
    EXPECT_EQ(grid.CheckGeosoftWrite(folder / "survey.GRD", true, true), GridWriteCheck::Write);
    WriteRampGrid(folder / "other.grd", 2, 2);
    // An existing file other than the source requires confirmation, while a new name is written
    // directly.
    EXPECT_EQ(grid.CheckGeosoftWrite(folder / "other", true, false), GridWriteCheck::ConfirmOverwrite);
    EXPECT_EQ(grid.CheckGeosoftWrite(folder / "new", true, false), GridWriteCheck::Write);

    // ".grd" is added to "copy", which is why it is read back from "copy.grd".
    ASSERT_TRUE(grid.WriteGeosoftGrid(folder / "copy", true));
    GridDataDB copy(folder / "copy.grd");
    ASSERT_TRUE(copy.ReadGrid());
    EXPECT_EQ(copy.Cells(), grid.Cells());
    EXPECT_EQ(copy.Header().IZMIN, 0);  // the computed range is stored
    // The stored range equals the range computed from the 3 x 3 ramp: 0 up to 2 + 1000 * 2 = 2002.
    EXPECT_EQ(copy.Header().IZMAX, 2002);
}

TEST(GridDataDB, XyzSkipsInvalidCellsAndNamesItselfAfterTheGrid)
{
    test::TemporaryFolder folder;
    GridHeader h;
    h.NE = 2;
    h.NV = 2;
    h.DE = h.DV = 25;
    h.X0 = 500000;
    h.Y0 = 7000000;
    // The cells in row order are (0,0) 1.5, (1,0) null, (0,1) 3.25 and (1,1) 4. With 25 m cells,
    // row 1 lies at north 7000025.
    ASSERT_TRUE(WriteGeosoftGridFile(folder / "survey.grd", h, std::vector<float>{1.5f, kGridNull, 3.25f, 4}));
    GridDataDB grid(folder / "survey.grd");
    ASSERT_TRUE(grid.ReadGrid());
    const Result<fs::path> xyz = grid.WriteXyz();
    ASSERT_TRUE(xyz) << xyz.message();
    // The output name is the full grid file name plus ".xyz". The third column heading is the
    // grid's stem. Coordinates have one decimal and values three, and the null cell is skipped.
    EXPECT_EQ(xyz.value(), folder / "survey.grd.xyz");
    EXPECT_EQ(ReadWholeFile(xyz.value()).value(),
              "East,North,survey\n500000.0,7000000.0,1.500\n500000.0,7000025.0,3.250\n500025.0,7000025.0,4.000\n");
}

TEST(GridDataDB, HistogramFileBesideTheGridIsRead)
{
    test::TemporaryFolder folder;
    const fs::path gridPath = WriteRampGrid(folder / "mag.GRD", 3, 3);
    // The layout written here: min float at byte 2, max float at byte 6, then kBins 32-bit counts
    // from byte 10, with bin b holding b.
    std::string hst(GridHistogram::kFileSize, '\0');
    StoreLittleEndian<float>(hst.data() + 2, -10.0f);
    StoreLittleEndian<float>(hst.data() + 6, 90.0f);
    for (int b = 0; b < GridHistogram::kBins; ++b) StoreLittleEndian<std::int32_t>(hst.data() + 10 + 4 * b, b);
    ASSERT_TRUE(WriteFileAtomically(folder / "mag.hst", hst));
    GridDataDB grid(gridPath);
    ASSERT_TRUE(grid.ReadGrid());
    ASSERT_TRUE(grid.ReadHistogramFile());
    EXPECT_EQ(grid.Histogram().minimum, -10.0f);
    EXPECT_EQ(grid.Histogram().maximum, 90.0f);
    EXPECT_EQ(grid.Histogram().lookup[4095], 4095);
    // The histogram is found beside the grid as stem + ".hst", even though the grid's extension is
    // upper case.
    EXPECT_EQ(grid.Histogram().path, folder / "mag.hst");

    ASSERT_TRUE(WriteFileAtomically(folder / "short.hst", "xx"));
    GridHistogram damaged;
    // A file shorter than kFileSize is rejected and leaves loaded false.
    EXPECT_FALSE(damaged.ReadFile(folder / "short.hst"));
    EXPECT_FALSE(damaged.loaded);
}

TEST(GridDataDB, EqualisationSpreadsLevelsAndLeavesFlatGridsAlone)
{
    test::TemporaryFolder folder;
    // Values run from 0 to 99 + 1000 * 99 = 99099. CalcMinMax supplies the range that equalisation
    // works from.
    GridDataDB ramp(WriteRampGrid(folder / "ramp.grd", 100, 100));
    ASSERT_TRUE(ramp.ReadGrid());
    ramp.CalcMinMax();
    EXPECT_TRUE(ramp.EqualiseHistogram(0.95f));
    const GridHistogram& h = ramp.Histogram();
    EXPECT_TRUE(h.computed);
    // After equalisation the table starts at 0, rises without decreasing from bin 1 on, and its
    // last entry is 4096.
    EXPECT_EQ(h.lookup[0], 0);
    EXPECT_TRUE(std::is_sorted(h.lookup.begin() + 1, h.lookup.end()));
    EXPECT_EQ(h.lookup[4095], 4096);
    EXPECT_GE(h.minimum, 0.0f);
    EXPECT_LE(h.maximum, 99099.0f);

    GridHeader flat;
    flat.NE = flat.NV = 3;
    ASSERT_TRUE(WriteGeosoftGridFile(folder / "flat.grd", flat, std::vector<float>(9, 5.0f)));
    GridDataDB same(folder / "flat.grd");
    ASSERT_TRUE(same.ReadGrid());
    same.CalcMinMax();
    // A sentinel entry placed in the table: the flat grid's min equals its max, so equalisation
    // reports success but must leave the table untouched.
    same.Histogram().lookup[7] = 123;
    EXPECT_TRUE(same.EqualiseHistogram(0.95f));
    EXPECT_EQ(same.Histogram().lookup[7], 123);  // unchanged
}

TEST(GridDataDB, HistogramTableBesideTheGrid)
{
    test::TemporaryFolder folder;
    GridDataDB ramp(WriteRampGrid(folder / "ramp.grd", 100, 100));
    ASSERT_TRUE(ramp.ReadGrid());
    ramp.CalcMinMax();
    ASSERT_TRUE(ramp.EqualiseHistogram(0.95f));
    GridBinCounts counts{};
    // The counts are supplied by the caller, not taken from the grid.
    counts[4095] = 17;  // as a view counted them when it drew the grid
    const Result<fs::path> saved = ramp.SaveHistogramText(counts);
    ASSERT_TRUE(saved) << saved.message();
    // The file is named after the full grid file name, followed by "_histogram..xyz".
    EXPECT_EQ(saved.value(), folder / "ramp.grd_histogram..xyz");
    const std::string text = ReadWholeFile(saved.value()).value();
    std::vector<std::string> lines;
    // A line is collected only when it ends in CR LF. If the final terminator were missing, the
    // last bin would be dropped and the size check would fail.
    for (std::size_t from = 0, end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    ASSERT_EQ(lines.size(), 1U + GridHistogram::kBins);
    EXPECT_EQ(lines[0], "Index,Value,Count,Cumilative,Value");
    // Bin 0 starts at the grid's minimum, 0; the last bin's level is the top one.
    EXPECT_EQ(lines[1].substr(0, 10), "0000,0000,");
    EXPECT_EQ(lines[1].substr(lines[1].rfind(',')), ",0.000000");
    // Bin 4095 is written with its equalised level 4096 and its count 17, as fixed-width fields of
    // 4, 4 and 6 digits.
    EXPECT_EQ(lines[4096].substr(0, 17), "4095,4096,000017,");
    EXPECT_EQ(text.size(), text.find_last_of('\n') + 1);  // every line ends in CR LF
}

TEST(GridDataDB, DetailsAndOperationLog)
{
    test::TemporaryFolder folder;
    GridDataDB grid(WriteRampGrid(folder / "ramp.grd", 4, 3));
    ASSERT_TRUE(grid.ReadGrid());
    std::vector<std::string> lines;
    grid.DetailsText(lines);
    EXPECT_EQ(lines[0], "---------------");
    EXPECT_EQ(lines[4], "  cellsPerLine;   4");
    EXPECT_EQ(lines[7], "  xCellSize       10");
    EXPECT_EQ(lines[9], "  XOrigin         1000");
    // Grid ranges are cell centres and image ranges are cell edges, half a 10-unit cell outside
    // them: 1000..1030 against 995..1035.
    EXPECT_EQ(grid.RangesText(),
              "\r\nGrid Ranges\r\n\tMin East:   1000.00\tMax East:   1030.00\r\n\tMin North:   5000.00\tMax North:   "
              "5020.00\r\nImage Ranges\r\n\tMin East:    995.00\tMax East:   1035.00\r\n\tMin North:   4995.00\tMax "
              "North:   5025.00\r\n");

    // The log is created in the grid's folder. The first append writes an opening banner and a
    // "Grid File:" line naming the grid before the entry itself, and later appends add only their
    // text.
    ASSERT_TRUE(grid.AppendOperationLog("\"Cliped with overlay:\",x.tab"));
    ASSERT_TRUE(grid.AppendOperationLog("second"));
    const std::string log = ReadWholeFile(folder / "GridOpperation.log").value();
    EXPECT_EQ(log.find("\"---- Grid Opperation LOG Opened ----\"\r\nv"), 0u);
    EXPECT_NE(log.find("\"Grid File:\"," + (folder / "ramp.grd").string() + "\r\n\"Cliped with overlay:\",x.tab\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("second\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vorlix
