// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/table/FileGrid.h"
#include "core/table/LongestCells.h"

namespace vorlix {
namespace {

TEST(LongestCells, FindsTheLongestCellsOfEveryColumn)
{
    FileGrid table;
    table.LoadText("Name,Value,Note\nab,1,\nabcdef,22,x\nabc,333,\"a long note\"\nq\nabcd,4444\n");
    const auto longest = LongestCellRows(table.Rows(), 1, 4, 2);
    ASSERT_EQ(longest.size(), 4U);
    EXPECT_EQ(longest[0], (std::vector<int>{2, 5}));  // "abcdef", then "abcd"
    EXPECT_EQ(longest[1], (std::vector<int>{5, 3}));
    EXPECT_EQ(longest[2], (std::vector<int>{3, 2}));  // ragged and empty cells count as what they hold
    EXPECT_TRUE(longest[3].empty());                  // no row reaches the fourth column
    EXPECT_EQ(LongestCellRows(table.Rows(), 1, 1, 1)[0], std::vector<int>{2});
    EXPECT_EQ(LongestCellRows(table.Rows(), 99, 2, 3), (std::vector<std::vector<int>>{{}, {}}));
}

TEST(LongestCells, SharedOutWorkFindsWhatOnePassFinds)
{
    // Large enough to be split between worker threads, with the longest cells near both ends.
    std::string text = "A,B\n";
    for (int r = 1; r < 250000; ++r) text += std::to_string(r % 1000) + "," + std::to_string(r) + "\n";
    text += "a_very_long_cell_at_the_end,1\n";
    FileGrid table;
    table.LoadText(text);
    table.SetCell(1, 7, "long text near the start");
    const auto longest = LongestCellRows(table.Rows(), 1, 2, 3);
    EXPECT_EQ(longest[0].front(), 250000);
    EXPECT_EQ(longest[1].front(), 7);
    EXPECT_EQ(table.Cell(1, longest[1][1]).size(), 6U);  // then the six-digit numbers
}

}  // namespace
}  // namespace vorlix
