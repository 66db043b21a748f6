// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "TestSupport.h"
#include "core/table/MyFile.h"

namespace vorlix {
namespace {

// The file holds three lines: one ending in CR LF, then 5000 x's with LF, then "last\ra" with no
// ending. With the 4096-byte buffer, the long line comes back as 4095 bytes and then the remaining
// 905 plus LF, since 4095 + 905 = 5000.
TEST(MyFile, ReadsLikeATextStreamWith4096ByteBuffer)
{
    test::TemporaryFolder folder;
    const auto path = folder / "lines.txt";
    test::WriteBytes(path, "a, b c\r\n" + std::string(5000, 'x') + "\nlast\ra");
    MyFile file(path.string());
    ASSERT_TRUE(file.OpenRead());
    ASSERT_TRUE(file.ReadLine(true));
    EXPECT_EQ(file.Buffer(), "a, b c\n");  // CR LF reads as LF
    EXPECT_EQ(file.fields, (std::vector<std::string>{"a", "b", "c"}));
    // Field(-1) joins all fields with LF, and an index past the last field gives empty text.
    EXPECT_EQ(file.Field(-1), "a\nb\nc");
    EXPECT_EQ(file.Field(3), "");
    // LineWithout(1) drops field 1 and joins the rest with commas. An index past the end returns
    // the line without its ending and unchanged.
    EXPECT_EQ(file.LineWithout(1), "a,c");
    EXPECT_EQ(file.LineWithout(9), "a, b c");
    ASSERT_TRUE(file.ReadLine(false));
    EXPECT_EQ(file.Buffer().size(), 4095U);  // a long line arrives in pieces
    EXPECT_EQ(file.CurrentLine().back(), '\n');
    ASSERT_TRUE(file.ReadLine(false));
    EXPECT_EQ(file.Buffer(), std::string(905, 'x') + "\n");
    ASSERT_TRUE(file.ReadLine(true));
    EXPECT_EQ(file.Buffer(), "last\ra");                                        // a lone CR stays
    EXPECT_EQ(file.previousFields, (std::vector<std::string>{"a", "b", "c"}));  // from the last split line
    EXPECT_FALSE(file.ReadLine(false));
    // Four reads succeeded, yet lineNumber has already moved on to 5. LineOffset gives each line's
    // start byte. It is 8 after "a, b c\r\n", then 8 + 4095 for the second piece of the long line,
    // then 8 + 5001 for "last". A line never read gives -1.
    EXPECT_EQ(file.linesRead, 4);
    EXPECT_EQ(file.lineNumber, 5);
    EXPECT_EQ(file.LineOffset(1), 0);
    EXPECT_EQ(file.LineOffset(2), 8);
    EXPECT_EQ(file.LineOffset(3), 8 + 4095);
    EXPECT_EQ(file.LineOffset(4), 8 + 5001);
    EXPECT_EQ(file.LineOffset(9), -1);
}

// The distance uses columns 1 and 2. The second line (6,8) minus the first (3,4) is (3,4), whose
// length is 5. With only one line read, or with a zero coordinate on the current line, the result
// is 0.
TEST(MyFile, DistanceFromPrevious)
{
    test::TemporaryFolder folder;
    const auto path = folder / "xy.txt";
    test::WriteBytes(path, "1 3 4\n2 6 8\n3 0 8\n");
    MyFile file(path.string());
    ASSERT_TRUE(file.OpenRead());
    file.ReadLine(true);
    EXPECT_EQ(file.DistanceFromPrevious(1, 2), 0.0);  // one line read
    file.ReadLine(true);
    EXPECT_DOUBLE_EQ(file.DistanceFromPrevious(1, 2), 5.0);
    file.ReadLine(true);
    EXPECT_EQ(file.DistanceFromPrevious(1, 2), 0.0);  // a zero coordinate
}

// WriteLine ends a line with CR LF and Write adds no ending. OpenWrite(true) appends, so "+" lands
// right after "two". A path inside a missing folder fails for reading and writing alike, and
// ReadLine on it returns false.
TEST(MyFile, WritesAndAppendsLines)
{
    test::TemporaryFolder folder;
    const auto path = folder / "out.txt";
    MyFile file(path.string());
    ASSERT_TRUE(file.OpenWrite(false));
    EXPECT_TRUE(file.WriteLine("one"));
    EXPECT_TRUE(file.Write("two"));
    EXPECT_TRUE(file.Close());
    ASSERT_TRUE(file.OpenWrite(true));
    EXPECT_TRUE(file.WriteLine("+"));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(test::ReadBytes(path), "one\r\ntwo+\r\n");
    MyFile nowhere((folder / "no" / "such" / "dir.txt").string());
    EXPECT_FALSE(nowhere.OpenRead());
    EXPECT_FALSE(nowhere.OpenWrite(false));
    EXPECT_FALSE(nowhere.ReadLine(true));
}

// The grid takes the width of the widest line, four cells, and pads shorter rows with empty cells.
// The blank line stays as an empty row, and the return value is the row count.
TEST(MyFile, LoadIntoGridFollowsTheWidestLine)
{
    test::TemporaryFolder folder;
    const auto path = folder / "direct.txt";
    test::WriteBytes(path, "a b\n1 2 3 4\n\nx\n");
    StringGrid grid;
    MyFile file(path.string());
    EXPECT_EQ(file.LoadIntoGrid(grid), 4);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(test::RowsOf(grid),
              (test::Rows{{"a", "b", "", ""}, {"1", "2", "3", "4"}, {"", "", "", ""}, {"x", "", "", ""}}));
}

}  // namespace
}  // namespace vorlix
