// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "core/grids/GridSampling.h"
#include "core/grids/GridTestValues.h"

namespace vorlix {
namespace {

// A 2 x 2 grid of 10 m cells centred on (1005, 2005) .. (1015, 2015): edges 1000..1020 and 2000..2020.
GridDataDB SmallGrid()
{
    return test::MakeGrid(2, 2, {123.456f, 2, 3, kGridNull}, "/data/tmi.grd", 1005, 2005);
}

StringGrid Table(const std::vector<std::vector<std::string>>& rows)
{
    StringGrid table(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) table.SetRowCells(static_cast<int>(r), rows[r]);
    return table;
}

TEST(GridSampling, AppendsOneFormattedValuePerRow)
{
    StringGrid table = Table({{"East", "North"},
                              {"1001", "2001"},    // first cell
                              {"1019", "2019"},    // missing cell
                              {"1020", "2001"},    // on the right edge: one past the last column
                              {"abc", "2001"},     // not a number
                              {"1011", "2001"}});  // second cell
    ASSERT_TRUE(SampleGridIntoTable(table, SmallGrid(), 0, 1, 2, GridSampleDecimals("")));
    ASSERT_EQ(table.ColCount(), 3);
    EXPECT_EQ(table.Cell(2, 0), "tmi");
    EXPECT_EQ(table.Cell(2, 1), "123.46");
    const std::string missing = "-100000003318135351409612647563264.00";
    EXPECT_EQ(table.Cell(2, 2), missing);
    EXPECT_EQ(table.Cell(2, 3), missing);
    EXPECT_EQ(table.Cell(2, 4), missing);
    EXPECT_EQ(table.Cell(2, 5), "2.00");
}

TEST(GridSampling, FirstDataRowOneSamplesTheHeaderAndTwoRunsAddTwoColumns)
{
    StringGrid table = Table({{"1001", "2001"}});
    ASSERT_TRUE(SampleGridIntoTable(table, SmallGrid(), 0, 1, 1, 1));
    EXPECT_EQ(table.Cell(2, 0), "123.5");  // the header row is sampled too (its name is overwritten)
    ASSERT_TRUE(SampleGridIntoTable(table, SmallGrid(), 0, 1, 2, 1));
    EXPECT_EQ(table.ColCount(), 4);
    EXPECT_EQ(table.Cell(3, 0), "tmi");
}

TEST(GridSampling, RefusesColumnsOutsideTheTable)
{
    StringGrid table = Table({{"x", "y"}});
    EXPECT_EQ(SampleGridIntoTable(table, SmallGrid(), 0, 2, 2, 2).message(), "Incorrect X and Y Index set!");
    EXPECT_EQ(SampleGridIntoTable(table, SmallGrid(), -1, 1, 2, 2).message(), "Incorrect X and Y Index set!");
    EXPECT_EQ(table.ColCount(), 2);
    const struct {
        const char* text;
        int decimals;
    } cases[] = {{"3", 3}, {"", 2}, {"x", 2}, {"-1", 2}, {"0", 0}};
    for (const auto& c : cases) EXPECT_EQ(GridSampleDecimals(c.text), c.decimals) << c.text;
}

}  // namespace
}  // namespace vorlix
