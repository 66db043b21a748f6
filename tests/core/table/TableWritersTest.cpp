// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "TestSupport.h"
#include "core/table/TableWriters.h"

namespace vorlix {
namespace {

// Each test writes into its own temporary folder. Path gives a file's full name, and Written reads
// that file back as raw bytes.
class TableWriters : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (folder_ / name).string(); }
    std::string Written(const char* name) const { return test::ReadBytes(folder_ / name); }
    test::TemporaryFolder folder_;
};

TEST_F(TableWriters, GridTextQuotesOnlyCommasAndBlanks)
{
    StringGrid grid(3, 2);
    grid.SetCell(0, 0, "a \"b\"");
    grid.SetCell(1, 0, "x,y");
    grid.SetCell(2, 0, "plain\"q");
    grid.SetCell(0, 1, "1");
    ASSERT_TRUE(WriteGridText(grid, Path("grid.csv")).ok());
    // A cell is quoted when it holds a comma or a blank, and inner quotes are not doubled;
    // "plain\"q" has neither a comma nor a blank, so it stays bare. Empty cells leave only their
    // commas, and every line ends in CRLF.
    EXPECT_EQ(Written("grid.csv"), "\"a \"b\"\",\"x,y\",plain\"q\r\n1,,\r\n");
}

TEST_F(TableWriters, SaveCsvWritesCommaText)
{
    FileGrid table;
    // The options switch to tab separation before loading, so the text below splits on tabs.
    table.SetOptions([&] {
        auto o = table.Options();
        o.tabDelimited = true;
        return o;
    }());
    table.LoadText("Name\tEast\tNorth\na \"b\"\t1\t2\n\nsolo\n");
    ASSERT_TRUE(table.SaveCsv("", Path("all.csv"), false).ok());
    // Unlike WriteGridText, SaveCsv doubles inner quotes; the blank line stays empty and the
    // one-cell row gets no trailing commas.
    EXPECT_EQ(Written("all.csv"), "Name,East,North\r\n\"a \"\"b\"\"\",1,2\r\n\r\nsolo\r\n");

    // Row 3 is now one empty cell, written as "" so that it differs from the empty line above it.
    table.SetCell(0, 3, "");  // a row of one empty cell
    ASSERT_TRUE(table.SaveCsv("", Path("empty.csv"), false).ok());
    EXPECT_EQ(Written("empty.csv"), "Name,East,North\r\n\"a \"\"b\"\"\",1,2\r\n\r\n\"\"\r\n");
}

TEST_F(TableWriters, SaveCsvWithFieldFilterAndNulls)
{
    FileGrid table;
    table.LoadText("Line,East,North,Mag\nL1,100,200,5.5\nL1,101,-99999.99,6\nL2,\"x y\",202,7\n");
    // The filter names the columns to write, separated by blanks; the field "x y" is written
    // without quotes.
    ASSERT_TRUE(table.SaveCsv("East North", Path("filtered.csv"), false).ok());
    EXPECT_EQ(Written("filtered.csv"), "East,North\r\n100,200\r\n101,-99999.99\r\nx y,202\r\n");
    // With the flag set, the row whose North is -99999.99 is left out.
    ASSERT_TRUE(table.SaveCsv("East North", Path("nonull.csv"), true).ok());
    EXPECT_EQ(Written("nonull.csv"), "East,North\r\n100,200\r\nx y,202\r\n");

    // Adopt gives the table a source file name; an empty output name then writes next to it with
    // ".csv" appended.
    table.Adopt(Path("source.txt"), table.Snapshot(), nullptr);
    ASSERT_TRUE(table.SaveCsv("", "", false).ok());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "source.txt.csv"));
}

TEST_F(TableWriters, FixedWidthKeepsTheLinesAroundTheGrid)
{
    test::WriteBytes(folder_ / "source.txt", "title line\nlabels\nold 1\nold 2\nold 3\nkept tail\n");
    StringGrid grid(2, 4);
    grid.SetCell(0, 1, "East");
    grid.SetCell(1, 1, "Value");
    grid.SetCell(0, 2, "12.5");
    grid.SetCell(1, 2, "123456789012345");
    grid.SetCell(0, 3, "1");
    ASSERT_TRUE(SaveFixedWidth(grid, Path("source.txt"), 1, 11, Path("fixed.txt")).ok());
    EXPECT_EQ(Written("fixed.txt"),
              "title line\r\n"
              "       East      Value\r\n"
              "       12.5123456789012345\r\n"
              "          1           \r\n"
              "old 3\r\nkept tail\r\n");

    // A grid longer than its source adds lines.
    StringGrid longer(1, 3);
    longer.SetCell(0, 2, "x");
    // With no source file, every row from 0 is written with width 3, and lines are added for all
    // of them.
    ASSERT_TRUE(SaveFixedWidth(longer, Path("missing.txt"), 0, 3, Path("grown.txt")).ok());
    EXPECT_EQ(Written("grown.txt"), "   \r\n   \r\n  x\r\n");

    const Status failed = SaveFixedWidth(grid, Path("source.txt"), 1, 11, Path("no/such/folder/out.txt"));
    EXPECT_FALSE(failed.ok());
    // A result of rfind at position 0 equal to 0 means the message starts with "Error Saving File:
    // ", the path and a newline.
    EXPECT_EQ(failed.message().rfind("Error Saving File: " + Path("no/such/folder/out.txt") + "\n", 0), 0U)
        << failed.message();
    EXPECT_EQ(FixedWidthFromSetting("14"), 14);
    // A setting that is not a number falls back to a width of 11.
    EXPECT_EQ(FixedWidthFromSetting("wide"), 11);
}

TEST_F(TableWriters, SaveFormattedPrintsEachColumnsFormat)
{
    FileGrid table;
    table.LoadText("Line,Mag,ID\n10,1.5,A\n200,-3.25,BC\n,x,D\n");
    ASSERT_TRUE(table.SaveFormatted(Path("gdf.dat")).ok());  // an empty cell and an "x": all columns are text
    FileGrid numbers;
    numbers.LoadText("Line,Mag\n10,1.5\n200,-3.25\n");
    ASSERT_TRUE(numbers.SaveFormatted(Path("numbers.dat")).ok());
    EXPECT_EQ(Written("numbers.dat"), "  10  1.50\r\n 200 -3.25\r\n");  // %4d and %6.2f
    // " %-4s", " %-6s" and " %-3s":
    EXPECT_EQ(Written("gdf.dat"), " 10   1.5    A  \r\n 200  -3.25  BC \r\n      x      D  \r\n");
    EXPECT_TRUE(table.SaveFormatted("").ok());  // no name: nothing
}

TEST_F(TableWriters, FailuresNameTheFile)
{
    StringGrid grid(1, 1);
    grid.SetCell(0, 0, "x");
    EXPECT_FALSE(WriteGridText(grid, Path("no/such/folder/x.csv")).ok());
    FileGrid table;
    table.LoadText("a\n");
    const Status failed = table.SaveCsv("", Path("no/such/folder/x.csv"), false);
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find("x.csv"), std::string::npos) << failed.message();
}

}  // namespace
}  // namespace vorlix
