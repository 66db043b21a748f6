// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <set>

#include "TestSupport.h"
#include "core/colour/COLOURS.h"
#include "core/grids/GridImageExport.h"
#include "core/grids/GridRenderer.h"
#include "core/grids/GridTestValues.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// The grids drawn here have their first cell centred on (1005, 2005): edges from (1000, 2000).
GridDataDB MakeGrid(int ne, int nv, const std::vector<float>& cells, const fs::path& path = "/data/g.grd")
{
    return test::MakeGrid(ne, nv, cells, path, 1005, 2005);
}

TEST(GridRenderer, ColoursCellsOverTheDisplayRangeWithTheFirstRowAtTheBottom)
{
    GridDataDB grid = MakeGrid(2, 2, {0, 10, kGridNull, 5});
    grid.histogramMode = false;
    grid.CalcMinMax();
    GridRenderer::Render(grid);
    ASSERT_EQ(grid.image.width, 8);  // 4 pixels per cell for a small grid
    ASSERT_EQ(grid.image.height, 8);
    COLOURS rainbow(COLOURS::luRAINBOW);
    rainbow.SetRange(0, 10);
    const auto pixel = [&](int x, int y) { return grid.image.pixels[static_cast<std::size_t>(y * 8 + x)]; };
    EXPECT_EQ(pixel(0, 7), rainbow.ColourOf(0, false) | 0xFF000000u);   // row 0, bottom left
    EXPECT_EQ(pixel(7, 4), rainbow.ColourOf(10, false) | 0xFF000000u);  // row 0, column 1
    EXPECT_EQ(pixel(0, 0), 0xFFFFFFFFu);                                // missing: white
    EXPECT_EQ(pixel(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(grid.viewPlan.pixelRight, 8);
    EXPECT_EQ(grid.viewPlan.worldMinX, 1000);
    EXPECT_EQ(grid.Histogram().counts[0], 1);  // the value 0 fell in bin 0

    grid.grey = true;
    GridRenderer::Render(grid);
    COLOURS grey(COLOURS::luGREY);
    grey.SetRange(0, 10);
    EXPECT_EQ(pixel(0, 7), grey.ColourOf(0, false) | 0xFF000000u);
}

TEST(GridRenderer, HistogramModeUsesTheEqualisedLevels)
{
    std::vector<float> cells;
    for (int i = 0; i < 100; ++i) cells.push_back(i < 90 ? static_cast<float>(i) : 1000.0f);  // a long tail
    GridDataDB grid = MakeGrid(10, 10, cells);
    grid.CalcMinMax();
    grid.EqualiseHistogram(0.95f);
    grid.histogramMode = true;
    GridRenderer::Render(grid);
    std::int64_t counted = 0;
    for (int c : grid.Histogram().counts) counted += c;
    EXPECT_GT(counted, 0);
    // Equalisation spreads the 90 clustered values over most of the colour table.
    std::set<std::uint32_t> colours(grid.image.pixels.begin(), grid.image.pixels.end());
    EXPECT_GT(colours.size(), 50u);
}

TEST(GridImageExport, AnUnprojectedPictureIsBoundedByTheGridEdges)
{
    const GridDataDB grid = MakeGrid(3, 2, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(GridNonEarthCoordSys(grid),
              "CoordSys NonEarth Units \"m\" Bounds (1000.000000, 2000.000000) (1030.000000, 2020.000000)");
}

TEST(GridImageExport, PictureAndRegistrationsDescribeTheSameWorld)
{
    test::TemporaryFolder folder;
    GridDataDB grid = MakeGrid(3, 2, {1, 2, 3, 4, 5, 6}, folder / "g.grd");
    grid.histogramMode = false;
    grid.CalcMinMax();
    GridRenderer::Render(grid);
    const GridImageExport saved = SaveGridImage(grid, folder / "g.png", "CoordSys Earth Projection 8, 33, \"m\", 141");
    ASSERT_TRUE(saved.status) << saved.status.message();

    GDALAllRegister();
    std::unique_ptr<GDALDataset> png(GDALDataset::Open((folder / "g.png").string().c_str(), GDAL_OF_RASTER));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->GetRasterXSize(), 12);
    EXPECT_EQ(png->GetRasterYSize(), 8);
    EXPECT_EQ(png->GetRasterCount(), 3);
    std::uint8_t red = 0;
    ASSERT_EQ(png->GetRasterBand(1)->RasterIO(GF_Read, 0, 7, 1, 1, &red, 1, 1, GDT_Byte, 0, 0), CE_None);
    EXPECT_EQ(red, grid.image.pixels[7 * 12] & 0xFF);

    EXPECT_EQ(ReadWholeFile(folder / "g.bmpw").value(),
              " 2.500000\r\n0\r\n0\r\n-2.500000\r\n 1001.250000\r\n 2018.750000");
    const std::string hdr = ReadWholeFile(folder / "g.hdr").value();
    EXPECT_NE(hdr.find("NCOLS             12\r\nNROWS             8\r\n"), std::string::npos);
    const std::string tab = ReadWholeFile(folder / "g.tab").value();
    EXPECT_NE(tab.find("File \"g.png\""), std::string::npos) << tab;
    EXPECT_NE(tab.find("(1000.000000,2020.000000) (0,0)"), std::string::npos) << tab;
    EXPECT_NE(tab.find("(1030.000000,2020.000000) (12,0)"), std::string::npos) << tab;
    EXPECT_NE(tab.find("(1000.000000,2000.000000) (0,8)"), std::string::npos) << tab;

    const GridImageExport refused = SaveGridImage(grid, folder / "g.tif", "");
    EXPECT_FALSE(refused.status);
    EXPECT_EQ(refused.status.message(), "Unable to save image!");
    EXPECT_EQ(refused.lastFile, folder / "g.tif");
}

}  // namespace
}  // namespace vorlix
