// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "core/grids/GridTestValues.h"
#include "core/grids/GridTools.h"

namespace vorlix {
namespace {

using test::MakeGrid;

TEST(GridTools, DifferenceIsMissingWhereEitherIsAndStoresTheNewRange)
{
    // Cells run row by row from the south. The difference is taken cell by cell: 5 - 1 = 4 and 7 -
    // 9 = -2, and a missing cell in either grid gives a missing result.
    GridDataDB a = MakeGrid(2, 2, {5, 7, kGridNull, 10});
    const GridDataDB b = MakeGrid(2, 2, {1, 9, 3, kGridNull});
    ASSERT_TRUE(SubtractGrid(a, b));
    EXPECT_EQ(test::Values(a.Cells()), (std::vector<float>{4, -2, kGridNull, kGridNull}));
    // The stored range is recomputed over the valid results only, giving -2..4.
    EXPECT_EQ(a.Header().IZMIN, -2);
    EXPECT_EQ(a.Header().IZMAX, 4);

    // A 1 x 4 grid has the same four cells as a 2 x 2 grid, yet it is refused because the shapes
    // differ.
    GridDataDB other = MakeGrid(1, 4, {1, 2, 3, 4});
    const Status refused = SubtractGrid(a, other);
    EXPECT_EQ(refused.message(), "Grids are NOT equal dimanesion!");
}

TEST(GridTools, TernaryImageMapsEachGridToOneChannel)
{
    // Each 2 x 1 grid supplies one channel. At scale 2 the image is 4 x 2 pixels.
    GridDataDB r = MakeGrid(2, 1, {0, 10});
    GridDataDB g = MakeGrid(2, 1, {10, 0});
    GridDataDB b = MakeGrid(2, 1, {kGridNull, 5});
    const Result<RgbaImage> image = TernaryImage(r, g, b, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels[0], 0xFF00FF00u);  // red 0, green 255, blue missing
    // Index 3 is x 3 in the first image row, inside the second cell because each cell is 2 pixels
    // wide.
    EXPECT_EQ(image->pixels[3], 0xFF0000FFu);  // red 255, green 0; blue has a single value, so no range: 0
    GridDataDB wrong = MakeGrid(1, 2, {1, 2});
    // A 1 x 2 grid does not match the 2 x 1 grids, so no image is made.
    EXPECT_FALSE(TernaryImage(r, g, wrong, 1));
}

TEST(GridTools, TrimMakesMarginColumnsMissing)
{
    // Each margin blanks that many columns from both sides. A margin of 2 on 5 columns leaves only
    // the centre column, and any margin of 5 or more blanks the whole row.
    const struct {
        int margin;
        std::vector<float> expected;
    } cases[] = {
        {0, {1, 2, 3, 4, 5}},
        {1, {kGridNull, 2, 3, 4, kGridNull}},
        {2, {kGridNull, kGridNull, 3, kGridNull, kGridNull}},
        {5, std::vector<float>(5, kGridNull)},
        {9, std::vector<float>(5, kGridNull)},
    };
    for (const auto& c : cases) {
        GridDataDB grid = MakeGrid(5, 1, {1, 2, 3, 4, 5});
        TrimColumns(grid, c.margin);
        EXPECT_EQ(test::Values(grid.Cells()), c.expected) << "margin " << c.margin;
    }
    // The name is the default path's stem "survey", then "_LRTrim_", then the margin text as
    // given.
    EXPECT_EQ(TrimOutputName(MakeGrid(1, 1, {1}), "20"), "survey_LRTrim_20.grd");
}

TEST(GridTools, ShiftMovesTheOriginNorthAndNamesTheOutput)
{
    GridDataDB grid = MakeGrid(1, 1, {1}, "/data/a.grd");
    // The first cell is centred at y 0 before the shift; both the origin and the edge move north
    // by 25.
    const double edge = grid.Extents().edgeMinY;
    ShiftOrigin(grid);
    EXPECT_EQ(grid.Header().Y0, 25);
    EXPECT_EQ(grid.Extents().edgeMinY, edge + 25);
    // The whole file name, ".grd" included, is kept and the suffix is appended after it.
    EXPECT_EQ(ShiftOutputName(grid), "a.grd_ORI_MOVED.grd");
}

TEST(GridTools, SeparateByClassesCopiesEachCellIntoItsClassGrid)
{
    // The class values 1.9 and 1 both land in class 1, while 2 lands in class 2. A missing class
    // cell sends its value to no output, and every grid blanks the cells of the other classes.
    const GridDataDB grid = MakeGrid(2, 2, {10, 20, 30, 40});
    const GridDataDB classes = MakeGrid(2, 2, {1.9f, 2, 1, kGridNull});
    const auto outputs = SeparateByClasses(grid, classes);
    ASSERT_TRUE(outputs);
    ASSERT_EQ(outputs->size(), 2u);
    // Output names are the stem plus a five-digit class number.
    EXPECT_EQ((*outputs)[0].first, "survey_00001.grd");
    EXPECT_EQ(test::Values((*outputs)[0].second.Cells()), (std::vector<float>{10, kGridNull, 30, kGridNull}));
    EXPECT_EQ((*outputs)[1].first, "survey_00002.grd");
    EXPECT_EQ(test::Values((*outputs)[1].second.Cells()), (std::vector<float>{kGridNull, 20, kGridNull, kGridNull}));
    // A class grid of another shape is refused.
    EXPECT_FALSE(SeparateByClasses(grid, MakeGrid(4, 1, {1, 1, 1, 1})));
}

TEST(GridTools, ClipNames)
{
    const struct {
        const char* grid;
        bool automatic;
        const char* expected;
    } cases[] = {
        {"D:\\ip\\zudor4_tvh\\res.grd", true, "D:\\ip\\zudor4_tvh\\res4_tvhC.grd"},
        {"/ip/zudor4_tvh/res.grd", true, "/ip/zudor4_tvh/res4_tvhC.grd"},
        {"/ip/2024/line/res.grd", true, "/ip/2024/line/res4C.grd"},
        {"/ip/survey/res.grd", true, "/ip/survey/res_CLIP.grd"},
        {"/ip/zudor4_tvh/res.grd", false, "/ip/zudor4_tvh/res_CLIP.grd"},
    };
    // In these cases an automatic name takes the parent folder's name from its last digit onward
    // and adds "C". A folder name without a digit, or a name that is not automatic, gets "_CLIP".
    for (const auto& c : cases) {
        // Windows paths keep their backslashes wherever the program runs.
        EXPECT_EQ(ClipOutputPath(std::filesystem::path(c.grid), c.automatic).string(), c.expected) << c.grid;
    }
}

}  // namespace
}  // namespace vorlix
