// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The grid readers against public grids whose contents are known (values asserted by the formats' own
// libraries, see the test data's EXPECTED.md) and against GDAL, cell by cell.
#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "core/grids/ErMapperGridFile.h"
#include "core/grids/GeosoftGridFile.h"
#include "core/grids/GridTestValues.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix {
namespace {

// min and max start beyond any float, so the first valid cell replaces both. The mean is sum /
// valid.
struct GridSummary {
    int valid = 0;
    int missing = 0;
    double min = 1e300;
    double max = -1e300;
    double sum = 0;
};

GridSummary Summarise(const GridRaster& raster)
{
    GridSummary s;
    for (const float v : raster.cells) {
        // Any value at or below kGridNull counts as missing, not only kGridNull itself.
        if (v <= kGridNull) {
            ++s.missing;
            continue;
        }
        ++s.valid;
        s.min = std::min(s.min, double(v));
        s.max = std::max(s.max, double(v));
        s.sum += v;
    }
    return s;
}

// A test name from a file name: letters and digits only.
std::string TestName(std::string_view file)
{
    std::string name;
    // gtest parameter names may contain only letters, digits and underscores, so "Wittichica
    // DEM.grd" becomes "Wittichica_DEM_grd".
    for (const char c : file) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

float At(const GridRaster& r, int col, int row)
{
    // Cells are stored row-major with NE cells per row. Column and row are used unchecked.
    return r.cells[static_cast<std::size_t>(col + row * r.header.NE)];
}

// Expected header fields, the number of blank cells, and the min, max and mean of the valid cells
// for one public Geosoft grid.
struct GeosoftCase {
    const char* file;
    int ne, nv;
    double x0, y0, cell;
    int blanks;
    double min, max, mean;
};

class GeosoftPublicGrids : public ::testing::TestWithParam<GeosoftCase> {};

TEST_P(GeosoftPublicGrids, DecodeToTheirKnownContents)
{
    const GeosoftCase& c = GetParam();
    VORLIX_SHARED_FILE_OR_SKIP(path, std::string("grids-geosoft/gxpy/") + c.file);
    const Result<GridRaster> grid = ReadGeosoftGrid(path);
    ASSERT_TRUE(grid) << grid.message();
    const GridHeader& h = grid->header;
    EXPECT_EQ(h.NE, c.ne);
    EXPECT_EQ(h.NV, c.nv);
    EXPECT_NEAR(h.X0, c.x0, 1e-3);
    EXPECT_NEAR(h.Y0, c.y0, 1e-3);
    EXPECT_NEAR(h.DE, c.cell, 1e-6);
    const GridSummary s = Summarise(grid.value());
    EXPECT_EQ(s.missing, c.blanks);
    // Compared as floats because the cells are floats, while the expected values are float values
    // written out in full.
    EXPECT_FLOAT_EQ(float(s.min), float(c.min));
    EXPECT_FLOAT_EQ(float(s.max), float(c.max));
    // The mean is taken over valid cells only.
    EXPECT_NEAR(s.sum / s.valid, c.mean, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Known, GeosoftPublicGrids,
                         ::testing::Values(GeosoftCase{"test_agg_utm.grd", 180, 153, 335495.4, 6159697.8, 28.2, 2293,
                                                       93.0, 366.927490234375, 194.81703},
                                           GeosoftCase{"dem_small.grd", 56, 48, 662225, 23833225, 25, 275,
                                                       132.8416290283203, 309.62481689453125, 204.41058},
                                           GeosoftCase{"bhn_tmi_250m.grd", 399, 467, 885210.718, 6126284.23, 100, 0,
                                                       -1486.3922119140625, 1525.6654052734375, 33.49383},
                                           GeosoftCase{"TMI.GRD", 234, 194, 860310.718, 6167984.23, 100, 0,
                                                       -550.0264282226562, 1705.046142578125, -124.10503},
                                           GeosoftCase{"Wittichica DEM.grd", 486, 485, 405300, 6087125, 25, 11090,
                                                       877.437255859375, 1467.0897216796875, 1114.32538},
                                           // Stored as columns (KX = -1): 279 cells per stored vector, 183 vectors.
                                           GeosoftCase{"mag.grd", 183, 279, 329950, 6629150, 50, 0, 3796.71142578125,
                                                       6295.0, 4987.8241}),
                         [](const auto& info) { return TestName(info.param.file); });

TEST(GeosoftGrid, RowsStartInTheSouthWest)
{
    VORLIX_SHARED_FILE_OR_SKIP(one, "grids-geosoft/gxpy/test_grid_1.grd");
    const Result<GridRaster> grid = ReadGeosoftGrid(one);
    ASSERT_TRUE(grid) << grid.message();
    // Fixed cells check the orientation: row 0 is the southern row.
    EXPECT_EQ(At(grid.value(), 0, 0), 771.0f);
    EXPECT_EQ(At(grid.value(), 100, 100), 243.0f);
    const GridSummary s = Summarise(grid.value());
    EXPECT_EQ(s.missing, 91);
    EXPECT_DOUBLE_EQ(s.sum, 10081870.0);

    VORLIX_SHARED_FILE_OR_SKIP(mag, "grids-geosoft/gxpy/mag.grd");
    const Result<GridRaster> columns = ReadGeosoftGrid(mag);
    ASSERT_TRUE(columns);
    // The column-stored grid must decode to the same south-west-first layout as the row-stored
    // ones.
    EXPECT_EQ(At(columns.value(), 0, 0), 5575.33984375f);  // the first stored value is the south-west cell
}

// Every storage type, the value base and multiplier, dummies, column order and compression decode to the same
// grid.
class GeosoftStorageTypes : public ::testing::TestWithParam<std::pair<const char*, double>> {};

TEST_P(GeosoftStorageTypes, DecodeToTheExpectedGrid)
{
    // Each parameter pairs a file with the tolerance allowed for its storage type.
    const auto [file, tolerance] = GetParam();
    VORLIX_SHARED_FILE_OR_SKIP(expectedPath, "grids-geosoft/harmonica/om_expected_values.csv");
    VORLIX_SHARED_FILE_OR_SKIP(path, std::string("grids-geosoft/harmonica/") + file);
    const Result<GridRaster> grid = ReadGeosoftGrid(path);
    ASSERT_TRUE(grid) << grid.message();
    ASSERT_EQ(grid->header.NE, 50);
    ASSERT_EQ(grid->header.NV, 49);
    EXPECT_DOUBLE_EQ(grid->header.X0, 1.0);
    EXPECT_DOUBLE_EQ(grid->header.Y0, -24.0);

    std::ifstream csv(expectedPath);
    std::string line;
    int compared = 0;
    // Data lines start with a digit and hold the row j, column i, northing, easting and value. An
    // empty value marks a dummy cell.
    while (std::getline(csv, line)) {
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        std::istringstream fields(line);
        std::string j, i, northing, easting, value;
        std::getline(fields, j, ',');
        std::getline(fields, i, ',');
        std::getline(fields, northing, ',');
        std::getline(fields, easting, ',');
        std::getline(fields, value, ',');
        // At takes (column, row), so i comes before j.
        const float cell = At(grid.value(), std::stoi(i), std::stoi(j));
        if (value.empty()) {
            EXPECT_LE(cell, kGridNull) << file << " cell " << i << "," << j;
        } else {
            EXPECT_NEAR(cell, std::stod(value), tolerance) << file << " cell " << i << "," << j;
        }
        ++compared;
    }
    // Every one of the 50 x 49 cells must appear in the CSV and be compared.
    EXPECT_EQ(compared, 50 * 49);
}

// The 16-bit and 8-bit versions get wider tolerances than the float, double and 32-bit integer
// ones.
INSTANTIATE_TEST_SUITE_P(Harmonica, GeosoftStorageTypes,
                         ::testing::Values(std::pair{"om_float.grd", 1e-5}, std::pair{"om_double.grd", 1e-5},
                                           std::pair{"om_compress.grd", 1e-5}, std::pair{"om_order.grd", 1e-5},
                                           std::pair{"om_rotate.grd", 1e-5}, std::pair{"om_long.grd", 1e-5},
                                           std::pair{"om_short.grd", 1e-3}, std::pair{"om_byte.grd", 0.15}),
                         [](const auto& info) { return TestName(info.param.first); });

TEST(GeosoftGrid, RefusesWhatItCannotReadWithAMessageNamingTheFile)
{
    // For each unreadable file, the message must name its full path and contain a word giving the
    // reason.
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"harmonica/incomplete_grid.grd", "truncated"},
        {"gxpy/elevation_surfer.GRD", "Surfer"},
        {"gxpy/test_bool1_color.grd", "colour grids"},
    };
    for (const auto& c : cases) {
        VORLIX_SHARED_FILE_OR_SKIP(path, std::string("grids-geosoft/") + c.file);
        const Result<GridRaster> grid = ReadGeosoftGrid(path);
        ASSERT_FALSE(grid) << c.file;
        EXPECT_NE(grid.message().find(path.string()), std::string::npos) << grid.message();
        EXPECT_NE(grid.message().find(c.reason), std::string::npos) << grid.message();
    }
}

TEST(GeosoftGrid, RefusesDamagedHeadersBeforeAllocating)
{
    test::TemporaryFolder folder;
    GridHeader h;
    h.NE = 100000;
    // The header declares 100000 x 100000 cells, far more than the file's 64 data bytes can hold,
    // and it must be refused.
    h.NV = 100000;  // 10^10 cells declared in a file of a few bytes
    const auto bytes = FormatGeosoftHeader(h);
    const auto huge = folder / "huge.grd";
    ASSERT_TRUE(WriteFileAtomically(huge, std::string(bytes.data(), bytes.size()) + std::string(64, '\0')));
    EXPECT_FALSE(ReadGeosoftGrid(huge));

    // An ES of 1028 marks the data as compressed. The file ends after the header, so there is no
    // block table to read.
    h.ES = 1028;  // compressed, with no block table
    h.NE = h.NV = 10;
    const auto compressed = FormatGeosoftHeader(h);
    const auto noTable = folder / "notable.grd";
    ASSERT_TRUE(WriteFileAtomically(noTable, std::string_view(compressed.data(), compressed.size())));
    EXPECT_FALSE(ReadGeosoftGrid(noTable));

    const auto tiny = folder / "tiny.grd";
    ASSERT_TRUE(WriteFileAtomically(tiny, "abc"));
    EXPECT_FALSE(ReadGeosoftGrid(tiny));
    EXPECT_FALSE(ReadGeosoftGrid(folder / "missing.grd"));
}

TEST(GeosoftGrid, WrittenGridsReadBackExactly)
{
    test::TemporaryFolder folder;
    GridHeader h;
    h.NE = 3;
    h.NV = 2;
    h.DE = 12.5;
    h.DV = 25;
    h.X0 = 500000.25;
    h.Y0 = 6400000.75;
    h.ROT = 15;
    h.IZMIN = 1;
    h.IZMAX = 6;
    // Twelve characters are copied with no terminator. The read-back at the label check relies on
    // a zero byte following them in the stored label.
    std::copy_n("survey label", 12, h.LABEL.begin());
    const std::vector<float> cells = {1, 2, 3, 4, kGridNull, 6};
    const auto path = folder / "out.grd";
    ASSERT_TRUE(WriteGeosoftGridFile(path, h, cells));
    const Result<GridRaster> back = ReadGeosoftGrid(path);
    ASSERT_TRUE(back) << back.message();
    EXPECT_EQ(test::Values(back->cells), cells);
    EXPECT_EQ(back->header.DE, 12.5);
    EXPECT_EQ(back->header.X0, 500000.25);
    EXPECT_EQ(back->header.ROT, 15);
    EXPECT_EQ(back->header.IZMAX, 6.0f);
    EXPECT_EQ(std::string(back->header.LABEL.data()), "survey label");
    // 512 header bytes plus 6 cells of 4 bytes each, 536 in all.
    EXPECT_EQ(std::filesystem::file_size(path), 512u + 6u * 4u);
    // Writing is refused when the cell count, 5, does not match NE * NV = 6.
    EXPECT_FALSE(WriteGeosoftGridFile(folder / "bad.grd", h, std::vector<float>(5)));
}

// ---- ER Mapper ----

// Reads band 1 through GDAL, north row first, with no-data cells as kGridNull.
std::vector<float> GdalCells(const std::filesystem::path& path, int& width, int& height)
{
    GDALAllRegister();
    // Read-only raster open. An empty vector signals that the file could not be opened or read.
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(path.string().c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!dataset) return {};
    GDALRasterBand* band = dataset->GetRasterBand(1);
    width = band->GetXSize();
    height = band->GetYSize();
    std::vector<float> cells(static_cast<std::size_t>(width) * height);
    // Band 1 is read as Float32 into a packed width x height buffer. Zero spacings select GDAL's
    // default packing.
    if (band->RasterIO(GF_Read, 0, 0, width, height, cells.data(), width, height, GDT_Float32, 0, 0) != CE_None)
        return {};
    int hasNoData = 0;
    const double noData = band->GetNoDataValue(&hasNoData);
    for (float& v : cells)
        if ((hasNoData && v == static_cast<float>(noData)) || v <= kGridNull) v = kGridNull;
    return cells;
}

class ErMapperPublicGrids : public ::testing::TestWithParam<const char*> {};

TEST_P(ErMapperPublicGrids, AgreeWithGdalCellByCellAndOnTheGeoreference)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, std::string("grids-ermapper/") + GetParam());
    const Result<GridRaster> grid = ReadErMapperGrid(path);
    ASSERT_TRUE(grid) << grid.message();
    int width = 0, height = 0;
    const std::vector<float> gdal = GdalCells(path, width, height);
    ASSERT_FALSE(gdal.empty());
    ASSERT_EQ(grid->header.NE, width);
    ASSERT_EQ(grid->header.NV, height);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            // GDAL's first row is the northern one; ours is the southern one.
            ASSERT_EQ(At(grid.value(), col, height - 1 - row), gdal[static_cast<std::size_t>(row * width + col)])
                << GetParam() << " cell " << col << "," << row;
        }
    }
    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(path.string().c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    double transform[6];
    // GDAL's transform gives the left edge in [0], the top edge in [3], the cell width in [1] and
    // a negative cell height in [5] for a north-up raster.
    ASSERT_EQ(dataset->GetGeoTransform(transform), CE_None);
    const GridHeader& h = grid->header;
    // X0 and Y0 are the centres of the first cell, so half a cell is subtracted to reach the
    // edges. The top edge adds the NV cells' full height.
    EXPECT_NEAR(h.X0 - h.DE / 2, transform[0], 1e-6);                // left edge
    EXPECT_NEAR(h.Y0 - h.DV / 2 + h.NV * h.DV, transform[3], 1e-6);  // top edge
    EXPECT_NEAR(h.DE, transform[1], 1e-9);
    EXPECT_NEAR(h.DV, -transform[5], 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Public, ErMapperPublicGrids,
                         ::testing::Values("gdal/srtm.ers", "gdal/ers_dem.ers", "gdal/8s.ers", "gxpy/elevation.ers"),
                         [](const auto& info) { return TestName(info.param); });

TEST(ErMapperGrid, KnownValuesOfThePublicGrids)
{
    VORLIX_SHARED_FILE_OR_SKIP(srtm, "grids-ermapper/gdal/srtm.ers");
    const Result<GridRaster> s = ReadErMapperGrid(srtm);
    ASSERT_TRUE(s) << s.message();
    // A row index of 9 marks the top row, so the first stored row must become the highest row.
    EXPECT_DOUBLE_EQ(Summarise(s.value()).sum, -482430.0);  // big-endian 16-bit integers
    EXPECT_EQ(At(s.value(), 0, 9), -3763.0f);               // first stored row is the northern one

    VORLIX_SHARED_FILE_OR_SKIP(elevation, "grids-ermapper/gxpy/elevation.ers");
    const Result<GridRaster> e = ReadErMapperGrid(elevation);
    ASSERT_TRUE(e) << e.message();
    const GridSummary summary = Summarise(e.value());
    EXPECT_EQ(summary.valid, 20199);
    EXPECT_EQ(summary.missing, 4875);
    EXPECT_FLOAT_EQ(float(summary.min), 88.0616683959961f);
    EXPECT_FLOAT_EQ(At(e.value(), 0, 125), 247.5303192138672f);  // top-left stored value
    // The registration easting 336562.5 is the cell's edge, and half of a 25-unit cell moves it to
    // the first cell's centre.
    EXPECT_DOUBLE_EQ(e->header.X0, 336562.5 + 12.5);             // real-valued origin, centre of the first cell
}

TEST(ErMapperGrid, RefusesEmptyDataAndTranslatedRasters)
{
    VORLIX_SHARED_FILE_OR_SKIP(empty, "grids-ermapper/gdal/caseinsensitive.ers");
    const Result<GridRaster> e = ReadErMapperGrid(empty);
    ASSERT_FALSE(e);
    // The header parses, but the data file holds nothing, so the read stops as truncated.
    EXPECT_NE(e.message().find("truncated"), std::string::npos) << e.message();  // the header itself parsed

    VORLIX_SHARED_FILE_OR_SKIP(ecw, "grids-ermapper/gdal/references_ecw.ers");
    const Result<GridRaster> t = ReadErMapperGrid(ecw);
    ASSERT_FALSE(t);
    // The header points at an .ecw dataset, and the message names that file.
    EXPECT_NE(t.message().find("references_ecw.ecw"), std::string::npos) << t.message();
}

TEST(ErMapperGrid, ADamagedHeaderNamesItsLine)
{
    const test::TemporaryFolder folder;
    struct Case {
        const char* text;
        std::int64_t line;
    } cases[] = {
        {"DatasetHeader Begin\n\tVersion = \"6.0\n\tDataType = Raster\nDatasetHeader End\n", 2},
        {"DatasetHeader Begin\n\tRasterInfo Begin\n\t\tNrOfLines = 2", 3},
    };
    for (const Case& c : cases) {
        const std::filesystem::path header = folder / "damaged.ers";
        ASSERT_TRUE(WriteFileAtomically(header, c.text));
        const Result<GridRaster> read = ReadErMapperGrid(header);
        ASSERT_FALSE(read) << c.text;
        // A damaged header is reported as Failed, with the offending line number both in the
        // status and in the message text.
        EXPECT_EQ(read.status().kind(), StatusKind::Failed);
        EXPECT_EQ(read.status().line(), c.line) << read.message();
        EXPECT_NE(read.message().find("line " + std::to_string(c.line)), std::string::npos) << read.message();
    }
}

}  // namespace
}  // namespace vorlix
