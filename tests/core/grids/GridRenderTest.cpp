// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestSupport.h"
#include "core/colour/COLOURS.h"
#include "core/grids/GeosoftGridFile.h"
#include "core/grids/GridImageExport.h"
#include "core/grids/GridRenderer.h"
#include "core/grids/GridTestValues.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/ByteOrder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// The grids drawn here have their first cell centred on (1005, 2005): edges from (1000, 2000).
GridDataDB MakeGrid(int ne, int nv, const std::vector<float>& cells, const fs::path& path = "/data/g.grd")
{
    // The cell centres are passed as (1005, 2005); with 10 m cells the grid's outer edges fall
    // half a cell earlier, at (1000, 2000).
    return test::MakeGrid(ne, nv, cells, path, 1005, 2005);
}

// A linear view of `grid` over its calculated range.
GridDisplay LinearView(GridDataDB& grid)
{
    // Histogram mode is switched off before the range is taken, so Render maps values linearly
    // between the grid's calculated minimum and maximum.
    GridDisplay view;
    view.settings.histogramMode = false;
    view.UseCalculatedRange(grid);
    return view;
}

TEST(GridRenderer, ColoursCellsOverTheDisplayRangeWithTheFirstRowAtTheBottom)
{
    // Cells run row by row from the south: row 0 is {0, 10} and row 1 is {missing, 5}, so the
    // valid range is 0..10.
    GridDataDB grid = MakeGrid(2, 2, {0, 10, kGridNull, 5});
    GridDisplay view = LinearView(grid);
    ASSERT_TRUE(GridRenderer::Render(grid, view.settings, view.picture));
    const RgbaImage& image = view.picture.image;
    // Two cells at four pixels each give 8 pixels a side.
    ASSERT_EQ(image.width, 8);  // 4 pixels per cell for a small grid
    ASSERT_EQ(image.height, 8);
    EXPECT_EQ(view.picture.scale, 4);
    COLOURS rainbow(COLOURS::luRAINBOW);
    rainbow.SetRange(0, 10);
    // The image is stored top row first, at index y * 8 + x. Because image is a reference into
    // view.picture, this lambda also reads the picture drawn by the second Render below.
    const auto pixel = [&](int x, int y) { return image.pixels[static_cast<std::size_t>(y * 8 + x)]; };
    // Pixel (0, 7) is the image's bottom-left corner, inside grid cell (0, 0), which holds the
    // range's low value 0. The OR sets the top byte that every drawn pixel carries.
    EXPECT_EQ(pixel(0, 7), rainbow.ColourOf(0, false) | 0xFF000000u);   // row 0, bottom left
    // Pixel x 7 falls in column 7 / 4 = 1. Image rows 4..7 belong to grid row 0, so this pixel
    // shows the value 10.
    EXPECT_EQ(pixel(7, 4), rainbow.ColourOf(10, false) | 0xFF000000u);  // row 0, column 1
    // The top-left 4 x 4 block is grid row 1, column 0: the missing cell.
    EXPECT_EQ(pixel(0, 0), 0xFFFFFFFFu);                                // missing: white
    // Pixel (3, 3) is the last pixel of that same missing block, so the whole cell is white and
    // not just its first pixel.
    EXPECT_EQ(pixel(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(view.picture.viewPlan.pixelRight, 8);
    // The plan starts at the west edge 1000, not at the first centre 1005.
    EXPECT_EQ(view.picture.viewPlan.worldMinX, 1000);
    EXPECT_EQ(view.picture.counts[0], 1);  // the value 0 fell in bin 0

    // Only the colour table changes: the same range 0..10 is now drawn through the grey table.
    view.settings.grey = true;
    ASSERT_TRUE(GridRenderer::Render(grid, view.settings, view.picture));
    COLOURS grey(COLOURS::luGREY);
    grey.SetRange(0, 10);
    EXPECT_EQ(pixel(0, 7), grey.ColourOf(0, false) | 0xFF000000u);
}

TEST(GridRenderer, HistogramModeUsesTheEqualisedLevels)
{
    std::vector<float> cells;
    // The cells are 90 values 0..89 plus ten cells of 1000. A linear range of 0..1000 would
    // squeeze 0..89 into the bottom 9% of the colour table.
    for (int i = 0; i < 100; ++i) cells.push_back(i < 90 ? static_cast<float>(i) : 1000.0f);  // a long tail
    GridDataDB grid = MakeGrid(10, 10, cells);
    grid.CalcMinMax();
    grid.EqualiseHistogram(0.95f);
    GridDisplay view;
    // A default GridDisplay draws in histogram mode, so this picture uses the levels that
    // EqualiseHistogram stored in the grid.
    ASSERT_TRUE(GridRenderer::Render(grid, view.settings, view.picture));
    std::int64_t counted = 0;
    for (int c : view.picture.counts) counted += c;
    EXPECT_GT(counted, 0);
    // Equalisation spreads the 90 clustered values over most of the colour table.
    std::set<std::uint32_t> colours(view.picture.image.pixels.begin(), view.picture.image.pixels.end());
    EXPECT_GT(colours.size(), 50u);
}

TEST(GridRenderer, OneGridShownByTwoViewsWithTheirOwnSettings)
{
    std::vector<float> cells;
    // Values cycle through 0..36. The last 40 cells (i >= 360, the top two rows) are multiplied by
    // 50, up to 1800, which gives the equalised view a long tail.
    for (int i = 0; i < 400; ++i) cells.push_back(static_cast<float>(i % 37) * (i < 360 ? 1.0f : 50.0f));
    GridDataDB grid = MakeGrid(20, 20, cells);
    grid.CalcMinMax();
    grid.EqualiseHistogram(0.95f);
    // Both snapshots are compared at the end to show that neither Render changed the grid.
    const GridCells before = grid.Cells();
    const GridHistogram histogram = grid.Histogram();

    GridDisplay equalised;  // histogram mode, rainbow, the grid's own scale
    GridDisplay linear;     // grey over the ordinary values only, one pixel a cell
    linear.settings.histogramMode = false;
    linear.settings.grey = true;
    // A range of 0..40 covers the ordinary values 0..36 and pushes the scaled cells off the top of
    // the colour table.
    linear.settings.displayMin = 0;
    linear.settings.displayMax = 40;
    linear.settings.displayScale = 1;
    ASSERT_TRUE(GridRenderer::Render(grid, equalised.settings, equalised.picture));
    ASSERT_TRUE(GridRenderer::Render(grid, linear.settings, linear.picture));

    // 20 columns drawn 80 pixels wide means 4 pixels per cell in the equalised view.
    EXPECT_EQ(equalised.picture.image.width, 80);
    EXPECT_EQ(linear.picture.image.width, 20);
    EXPECT_EQ(linear.picture.scale, 1);
    EXPECT_NE(equalised.picture.counts, linear.picture.counts);  // over different ranges
    // Each picture matches what its settings ask, whatever the other view drew.
    COLOURS grey(COLOURS::luGREY);
    grey.SetRange(0, 40);
    // Column 1 of the bottom row lands at y 19, x 1 in the 20-pixel-wide linear image, which is
    // index 19 * 20 + 1 = 381.
    const float bottomLeft = grid.CellValue(1, 0);
    EXPECT_EQ(linear.picture.image.pixels[19 * 20 + 1], grey.ColourOf(bottomLeft, false) | 0xFF000000u);
    GridPicture again;
    // Redrawing into a fresh picture after the linear view has drawn gives identical pixels and
    // counts. This shows the linear view's drawing did not change the equalised result.
    ASSERT_TRUE(GridRenderer::Render(grid, equalised.settings, again));
    EXPECT_EQ(again.image.pixels, equalised.picture.image.pixels);
    EXPECT_EQ(again.counts, equalised.picture.counts);
    // Drawing only reads the grid.
    EXPECT_EQ(grid.Cells(), before);
    EXPECT_EQ(grid.Histogram().lookup, histogram.lookup);
}

TEST(GridRenderer, ACancelStopsTheDrawing)
{
    // 10 columns by 40 rows, 400 cells in all.
    GridDataDB grid = MakeGrid(10, 40, std::vector<float>(400, 1.0f));
    GridDisplay view = LinearView(grid);
    CancelFlagProgress progress;
    // The flag is set before drawing starts, so Render meets the cancel at its first check.
    progress.Cancel();
    const Status drawn = GridRenderer::Render(grid, view.settings, view.picture, progress);
    EXPECT_EQ(drawn.kind(), StatusKind::Cancelled);
    EXPECT_EQ(drawn.message(), GridRenderer::kCancelled);
    EXPECT_EQ(progress.Done(), 1);  // stopped after the first ten rows
}

TEST(GridRenderer, LoadGridImageReadsEqualisesAndDrawsTheView)
{
    test::TemporaryFolder folder;
    // A 30 x 20 ramp whose values run 0..599 in cell order.
    GridDataDB source = MakeGrid(30, 20, [] {
        std::vector<float> v;
        for (int i = 0; i < 600; ++i) v.push_back(static_cast<float>(i));
        return v;
    }());
    ASSERT_TRUE(source.WriteGeosoftGrid(folder / "ramp.grd", false));

    // This grid is built from the path only; LoadGridImage below is what reads the cells from
    // disk.
    GridDataDB grid(folder / "ramp.grd");
    GridDisplay linear;
    linear.settings.histogramMode = false;
    // Asking for the calculated range sets the display range to the cells' own minimum and
    // maximum, 0 and 599.
    ASSERT_TRUE(GridRenderer::LoadGridImage(grid, linear, {.calculatedRange = true}));
    EXPECT_TRUE(grid.IsLoaded());
    EXPECT_EQ(linear.settings.displayMin, 0.0f);
    EXPECT_EQ(linear.settings.displayMax, 599.0f);
    // 30 columns at 4 pixels each gives 120.
    EXPECT_EQ(linear.picture.image.width, 120);
    EXPECT_TRUE(grid.Histogram().computed);  // equalised for any view that wants it

    GridDisplay second;  // a second view of the same grid: read once, drawn again
    // The grid is already loaded. Without options, this view keeps no display range of its own yet
    // is still drawn at full size.
    ASSERT_TRUE(GridRenderer::LoadGridImage(grid, second));
    EXPECT_FALSE(second.settings.HasDisplayRange());
    EXPECT_EQ(second.picture.image.pixels.size(), linear.picture.image.pixels.size());
}

TEST(GridRenderer, AnEqualisedErMapperGridIsDrawnInManyColours)
{
    // An ER Mapper header stores no range: equalisation takes the cells' own.
    test::TemporaryFolder folder;
    // The header gives only the byte order, cell type and a 40 x 40 size; it holds no value range.
    ASSERT_TRUE(WriteFileAtomically(folder / "ramp.ers",
                                    "DatasetHeader Begin\n ByteOrder = LSBFirst\n RasterInfo Begin\n"
                                    "  CellType = IEEE4ByteReal\n  NrOfLines = 40\n  NrOfCellsPerLine = 40\n"
                                    " RasterInfo End\nDatasetHeader End\n"));
    // 1600 little-endian 4-byte floats with values i % 97, so the cells span 0..96.
    std::string data(40 * 40 * 4, '\0');
    for (int i = 0; i < 40 * 40; ++i) StoreLittleEndian<float>(data.data() + 4 * i, static_cast<float>(i % 97));
    // The cell data is written to "ramp", beside the "ramp.ers" header that opens it below.
    ASSERT_TRUE(WriteFileAtomically(folder / "ramp", data));
    GridDataDB grid(folder / "ramp.ers");
    GridDisplay view;
    ASSERT_TRUE(GridRenderer::LoadGridImage(grid, view));
    const std::set<std::uint32_t> colours(view.picture.image.pixels.begin(), view.picture.image.pixels.end());
    EXPECT_GT(colours.size(), 50u);
    // 96 is the largest value of i % 97 among 1600 cells.
    EXPECT_EQ(grid.CalcMax(), 96.0f);
}

TEST(GridImageExport, AnUnprojectedPictureIsBoundedByTheGridEdges)
{
    const GridDataDB grid = MakeGrid(3, 2, {1, 2, 3, 4, 5, 6});
    // The bounds are cell edges, not centres: 3 columns of 10 m from 1000 reach 1030, and 2 rows
    // from 2000 reach 2020.
    EXPECT_EQ(GridNonEarthCoordSys(grid),
              "CoordSys NonEarth Units \"m\" Bounds (1000.000000, 2000.000000) (1030.000000, 2020.000000)");
}

TEST(GridImageExport, PictureAndRegistrationsDescribeTheSameWorld)
{
    test::TemporaryFolder folder;
    GridDataDB grid = MakeGrid(3, 2, {1, 2, 3, 4, 5, 6}, folder / "g.grd");
    GridDisplay view = LinearView(grid);
    // 3 x 2 cells at 4 pixels per cell make a 12 x 8 picture.
    ASSERT_TRUE(GridRenderer::Render(grid, view.settings, view.picture));
    const GridImageExport saved =
        SaveGridImage(grid, view.picture, folder / "g.png", "CoordSys Earth Projection 8, 33, \"m\", 141");
    ASSERT_TRUE(saved.status) << saved.status.message();

    GDALAllRegister();
    // The PNG is reopened with GDAL to check the size, bands and pixels that were actually
    // written.
    std::unique_ptr<GDALDataset> png(GDALDataset::Open((folder / "g.png").string().c_str(), GDAL_OF_RASTER));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->GetRasterXSize(), 12);
    EXPECT_EQ(png->GetRasterYSize(), 8);
    // Three bands: the saved file has red, green and blue but no alpha.
    EXPECT_EQ(png->GetRasterCount(), 3);
    std::uint8_t red = 0;
    // One band-1 pixel is read at column 0, row 7, which is the bottom-left pixel. It is compared
    // with the low byte of pixels[7 * 12], so red sits in the low byte of each pixel.
    ASSERT_EQ(png->GetRasterBand(1)->RasterIO(GF_Read, 0, 7, 1, 1, &red, 1, 1, GDT_Byte, 0, 0), CE_None);
    EXPECT_EQ(red, view.picture.image.pixels[7 * 12] & 0xFF);

    // World file arithmetic: the pixel size is 10 / 4 = 2.5 with a negative y step. The origin is
    // the centre of the top-left pixel, at 1000 + 1.25 = 1001.25 and 2020 - 1.25 = 2018.75.
    EXPECT_EQ(ReadWholeFile(folder / "g.bmpw").value(),
              " 2.500000\r\n0\r\n0\r\n-2.500000\r\n 1001.250000\r\n 2018.750000");
    const std::string hdr = ReadWholeFile(folder / "g.hdr").value();
    EXPECT_NE(hdr.find("NCOLS             12\r\nNROWS             8\r\n"), std::string::npos);
    const std::string tab = ReadWholeFile(folder / "g.tab").value();
    EXPECT_NE(tab.find("File \"g.png\""), std::string::npos) << tab;
    // The control points tie image corners to grid edges: top-left (0,0) to (1000,2020), top-right
    // (12,0) to (1030,2020), and bottom-left (0,8) to (1000,2000).
    EXPECT_NE(tab.find("(1000.000000,2020.000000) (0,0)"), std::string::npos) << tab;
    EXPECT_NE(tab.find("(1030.000000,2020.000000) (12,0)"), std::string::npos) << tab;
    EXPECT_NE(tab.find("(1000.000000,2000.000000) (0,8)"), std::string::npos) << tab;

    // A .tif target with an empty coordinate system gives a failed status, and lastFile still
    // names the file that was attempted.
    const GridImageExport refused = SaveGridImage(grid, view.picture, folder / "g.tif", "");
    EXPECT_FALSE(refused.status);
    EXPECT_EQ(refused.status.message(), "Unable to save image!");
    EXPECT_EQ(refused.lastFile, folder / "g.tif");
}

}  // namespace
}  // namespace vorlix

namespace vorlix {
namespace {

// Integer Geosoft grids keep their stored range in their own element type and scale: read as a float it was a
// nonsense range that drew every cell in one of two colours.
TEST(GridRenderer, IntegerGeosoftGridsGetTheirStoredRangeAndManyColours)
{
    // One shared sample grid for each stored element type, from byte to double.
    for (const char* name : {"om_byte.grd", "om_short.grd", "om_long.grd", "om_float.grd", "om_double.grd"}) {
        // The macro skips the test when the shared data file is absent.
        VORLIX_SHARED_FILE_OR_SKIP(path, std::string("grids-geosoft/harmonica/") + name);
        GridDataDB grid(path);
        GridDisplay view;
        view.settings.histogramMode = false;  // linear, over the stored range
        ASSERT_TRUE(GridRenderer::LoadGridImage(grid, view)) << name;
        // The cells' true range is found here by scanning every valid cell, independent of the
        // range stored in the header.
        float low = 1e30f, high = -1e30f;
        for (int r = 0; r < grid.Header().NV; ++r) {
            for (int c = 0; c < grid.Header().NE; ++c) {
                const float v = grid.CellValue(c, r);
                if (!grid.IsValid(v)) continue;
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
        // The tolerance is 1% of the cells' span.
        const float slack = 0.01f * (high - low);
        EXPECT_NEAR(view.settings.displayMin, low, slack) << name;
        EXPECT_NEAR(view.settings.displayMax, high, slack) << name;
        const std::set<std::uint32_t> colours(view.picture.image.pixels.begin(), view.picture.image.pixels.end());
        EXPECT_GT(colours.size(), 50u) << name;
    }
}

TEST(GridRenderer, AStoredRangeThatDoesNotHoldTheCellsIsIgnored)
{
    test::TemporaryFolder folder;
    GridHeader h;
    h.NE = 4;
    h.NV = 1;
    const std::vector<float> cells = {1, 2, 3, 4};
    struct Case {
        float low, high;
    };
    // None of the three stored ranges holds the cells 1..4: the first lies above them, the second
    // tops out at a tiny value below 1, and the third sits inside them.
    for (const Case c : {Case{10, 11}, Case{-1e32f, 1.6e-43f}, Case{2, 3}}) {
        h.IZMIN = c.low;
        h.IZMAX = c.high;
        ASSERT_TRUE(WriteGeosoftGridFile(folder / "g.grd", h, cells));
        GridDataDB grid(folder / "g.grd");
        GridDisplay view;
        view.settings.histogramMode = false;
        ASSERT_TRUE(GridRenderer::LoadGridImage(grid, view));
        // Each time, the display range falls back to the cells' own 1..4.
        EXPECT_EQ(view.settings.displayMin, 1) << c.low << " " << c.high;
        EXPECT_EQ(view.settings.displayMax, 4) << c.low << " " << c.high;
    }
}

}  // namespace
}  // namespace vorlix
