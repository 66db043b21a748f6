// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "core/table/ColumnStatistics.h"
#include "core/table/StatsPages.h"
#include "core/util/Progress.h"

namespace vorlix {
namespace {

// A small survey table: an integer line column, a float channel with a null, and a text ID.
const char* const kSurvey =
    "Line,Mag,ID\n"
    "10,1.5,A\n"
    "10,2.25,B\n"
    "20,-99999.99,A\n"
    "20,3.0,C\n";

TEST(FileGridStats, LazyPerColumnAndClearedByChanges)
{
    FileGrid table;
    table.LoadText(kSurvey);
    EXPECT_FALSE(table.StatsReady());
    EXPECT_FALSE(table.StatsComputed(1));
    ASSERT_TRUE(table.ComputeStats(1));
    EXPECT_TRUE(table.StatsComputed(1));
    EXPECT_FALSE(table.StatsComputed(0));  // only the column asked for
    StatsCalculator* mag = table.ColumnStats(1);
    ASSERT_NE(mag, nullptr);
    EXPECT_EQ(mag->name, "Mag");
    EXPECT_EQ(mag->Count(), 3);  // the null value is not a value
    EXPECT_EQ(mag->nulls, 1);
    EXPECT_FLOAT_EQ(mag->Mean(), 2.25F);
    EXPECT_EQ(table.ColumnStats(5), nullptr);

    // A changed cell drops only its own column's statistics.
    ASSERT_TRUE(table.ComputeStats(-1));
    table.SetCell(1, 1, "100");
    EXPECT_TRUE(table.StatsReady());
    EXPECT_FALSE(table.StatsComputed(1));
    EXPECT_TRUE(table.StatsComputed(0));
    EXPECT_TRUE(table.StatsComputed(2));
    EXPECT_FLOAT_EQ(table.ColumnStats(1)->Mean(), (100 + 2.25F + 3) / 3);

    // A new label renames the column's statistics without dropping them; a row change drops them all.
    table.SetCell(2, 0, "Code");
    EXPECT_TRUE(table.StatsComputed(2));
    EXPECT_EQ(table.ColumnStats(2)->name, "Code");
    table.DeleteRow(1);
    EXPECT_FALSE(table.StatsComputed(0));
    EXPECT_FLOAT_EQ(table.ColumnStats(1)->Mean(), (2.25F + 3) / 2);
}

TEST(FileGridStats, FieldTypesAndFormattedCells)
{
    FileGrid table;
    table.LoadText(kSurvey);
    EXPECT_EQ(table.ColumnFieldType(0).type, FieldType::kInteger);
    EXPECT_EQ(table.ColumnFieldType(1).type, FieldType::kDecimal);
    EXPECT_EQ(table.ColumnFieldType(2).type, FieldType::kCharacter);
    EXPECT_EQ(table.FormatCell(0, 1), " 10");         // %3d (width 2)
    EXPECT_EQ(table.FormatCell(1, 2), "      2.25");  // %10.2f: the null -99999.99 is the widest text
    EXPECT_EQ(table.FormatCell(1, 3), " -99999.99");  // the null mask printed the same way
    EXPECT_EQ(table.FormatCell(2, 1), " A ");         // " %-2s"
    table.SetCell(1, 4, "oops");
    // After the change the column is text; numbers print through the text format.
    EXPECT_EQ(table.ColumnFieldType(1).type, FieldType::kCharacter);
}

TEST(FileGridStats, StatsPageGrid)
{
    FileGrid table;
    table.LoadText(kSurvey);
    StringGrid grid;
    table.StatsToGrid(grid);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 19);
    EXPECT_EQ(test::RowsOf(grid)[0], (std::vector<std::string>{"stats", "Line", "Mag", "ID"}));
    EXPECT_EQ(grid.Cell(0, 4), "mean");
    EXPECT_EQ(grid.Cell(1, 10), "4");  // count of Line
    EXPECT_EQ(grid.Cell(0, 18), "type");
    EXPECT_EQ(grid.Cell(3, 18), "STRING");
}

// A table big enough to be shared out over several workers, with every kind of cell the classification tells
// apart, and some rows edited after the load (stored differently from loaded rows). Each column's statistics
// must be exactly what one calculator fed the cells in row order gives.
TEST(FileGridStats, SharedOutWorkMatchesOneCalculatorFedInOrder)
{
    const std::vector<std::string> kinds = {
        "12",          "-7",         "3.25",  "-0.5",       "12.",   "-99999",      "-99999.00",
        "123456789",   "12345678.5", "1.5e3", "42",         "",      "abc",         "L10-000001",
        "99999999999", "0.00000001", "+8",    "4294967296", "-1e31", "7.123456789",
    };
    // More columns than are worked on at once, so that the columns are taken in groups.
    constexpr int kColumns = 8;
    std::string text = "A,B,C,D,E,F,G,H\n";
    constexpr int kRows = 40000;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (c) text += ',';
            text += kinds[static_cast<std::size_t>((r * 7 + c * 3 + r / 11) % kinds.size())];
        }
        text += '\n';
    }
    // The widest text and the most decimals only near the end, where the first worker never looks.
    text += "a_text_wider_than_any_other_cell,0.1234567890123,1,2,3,4,5,6\n";
    FileGrid table;
    ASSERT_TRUE(table.LoadText(text).ok());
    for (int r = 5; r < kRows; r += 997)
        table.SetCell(r % kColumns, r, kinds[static_cast<std::size_t>(r % kinds.size())]);
    ASSERT_TRUE(table.ComputeStats(-1));
    // The same work keeping the numbers, to compare them one by one.
    std::vector<int> columns(kColumns);
    std::vector<StatsCalculator> kept;
    for (int c = 0; c < kColumns; ++c) {
        columns[static_cast<std::size_t>(c)] = c;
        kept.emplace_back(-1.0F, table.Options().stringWidth).nullValue = table.NullValue();
    }
    std::vector<StatsCalculator*> keptTargets;
    for (StatsCalculator& stats : kept) keptTargets.push_back(&stats);
    NullProgress quiet;
    ASSERT_TRUE(ComputeColumnStatistics(table.Rows(), table.FirstDataRow(), table.RowCount(), columns, keptTargets,
                                        quiet, true));
    for (int c = 0; c < kColumns; ++c) {
        SCOPED_TRACE(c);
        StatsCalculator expected(-1.0F, table.Options().stringWidth);
        expected.nullValue = table.NullValue();
        for (int r = table.FirstDataRow(); r < table.RowCount(); ++r) expected.AddText(table.Cell(c, r));
        StatsCalculator& got = *table.ColumnStats(c);
        EXPECT_EQ(got.Count(), expected.Count());
        EXPECT_TRUE(got.values.empty());  // let go once complete; the results stay
        EXPECT_EQ(got.Median(), expected.Median());
        EXPECT_EQ(got.Min(), expected.Min());
        EXPECT_EQ(got.Max(), expected.Max());
        EXPECT_EQ(got.Sum(), expected.Sum());
        EXPECT_EQ(got.StatsText(true), expected.StatsText(true));  // what the Stats page shows
        expected.Median();  // completes, ordering the numbers as a completed calculator holds them
        EXPECT_EQ(kept[static_cast<std::size_t>(c)].values, expected.values);  // the same numbers, same order
        EXPECT_EQ(got.floats, expected.floats);
        EXPECT_EQ(got.ints, expected.ints);
        EXPECT_EQ(got.strings, expected.strings);
        EXPECT_EQ(got.nulls, expected.nulls);
        EXPECT_EQ(got.width, expected.width);
        EXPECT_EQ(got.precision, expected.precision);
        EXPECT_EQ(got.Mean(), expected.Mean());
        EXPECT_EQ(got.Sd(), expected.Sd());
        EXPECT_EQ(got.PrintFormat(), expected.PrintFormat());
    }
}

TEST(StatsPages, DistinctValuesMemoAndAllColumns)
{
    FileGrid table;
    std::string text = "Line,Station\n";
    for (int i = 0; i < 100; ++i) text += "L" + std::to_string(i % 3) + "," + std::to_string(i) + "\n";
    table.LoadText(text);
    const auto memo = DistinctValuesMemo(table, 0, 1);
    EXPECT_EQ(memo, (std::vector<std::string>{"Line (3)", "L0", "L1", "L2"}));

    StringGrid grid;
    const auto all = AllDistinctValues(table, 1, grid);
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.RowCount(), 101);
    EXPECT_EQ(grid.Cell(0, 0), "Line (3)");
    EXPECT_EQ(grid.Cell(1, 1), "0");
    EXPECT_EQ(grid.Cell(1, 2), "1");  // byte order: "0", "1", "10", ...
    EXPECT_EQ(grid.Cell(1, 3), "10");
    EXPECT_EQ(all.back(), "ORIGINAL 100");
    EXPECT_EQ(all[2], "");
}

TEST(StatsPages, SelectionStatusText)
{
    StringGrid grid(3, 4);
    const char* cells[4][3] = {{"1", "x", "-1E+32"}, {"2", "-99999.99", "4"}, {"3", "", "5"}, {"10", "7", "8"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) grid.SetCell(c, r, cells[r][c]);
    EXPECT_EQ(
        SelectionStatsText(grid, {0, 0, 0, 2}, -99999.99F),
        "Mean: 2.000,    Median:  2,     Count: 3,    Nulls: 0,    Min:  1,    Max:  3,    Sum:  6,    Col: 1,    "
        "Rows: 1, to: 3,   Selected Cells: 3");
    const std::string wide = SelectionStatsText(grid, {1, 0, 2, 1}, -99999.99F);
    EXPECT_NE(wide.find("Count: 1,"), std::string::npos) << wide;  // only the 4 is a value
    EXPECT_NE(wide.find("Nulls: 3,"), std::string::npos) << wide;
    EXPECT_NE(wide.find("Cols: 2, to: 3,    Rows: 1, to: 2,   Selected Cells: 4"), std::string::npos) << wide;
    EXPECT_EQ(SelectionSegmentText(12.5, "NE"), "    -  LENGTH:   12.50000  NE");
}

TEST(StatsPages, CorrelationOfTwoAdjacentColumns)
{
    StringGrid grid(3, 3);
    for (int r = 0; r < 3; ++r) {
        grid.SetCell(0, r, std::to_string(r + 1));
        grid.SetCell(1, r, std::to_string(2 * (r + 1)));
        grid.SetCell(2, r, std::to_string(6 - 2 * r));
    }
    EXPECT_EQ(CorrelationText(grid, {0, 0, 1, 2}, -99999.99F), "Correlation : 1.0000");
    EXPECT_EQ(CorrelationText(grid, {1, 0, 2, 2}, -99999.99F), "Correlation : -1.0000");
    EXPECT_FALSE(CorrelationText(grid, {0, 0, 2, 2}, -99999.99F).has_value());
    EXPECT_FALSE(CorrelationText(grid, {0, 0, 0, 2}, -99999.99F).has_value());
}

}  // namespace
}  // namespace vorlix

namespace vorlix {
namespace {

// Integer columns of ten digits have a null mask (-9999999999) beyond 32 bits: formatting their cells must not
// squeeze it into 32 bits (undefined behaviour, caught by the sanitizers).
TEST(FileGridStats, WideIntegerColumnsFormatIn64Bits)
{
    struct Case {
        const char* text;
        int col, row;
        const char* formatted;
    };
    const Case cases[] = {
        {"a,b\n1234567890,1\n", 0, 1, " 1234567890"},
        {"a,b\n1,1234567890\n5,-7\n", 1, 1, " 1234567890"},
        {"a,b\n1,1234567890\n5,-7\n", 1, 2, "         -7"},
    };
    for (const Case& c : cases) {
        FileGrid table;
        table.LoadText(c.text);
        ASSERT_EQ(table.ColumnFieldType(c.col).type, FieldType::kInteger) << c.text;
        EXPECT_EQ(table.FormatCell(c.col, c.row), c.formatted) << c.text;
    }
}

}  // namespace
}  // namespace vorlix
