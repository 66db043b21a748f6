// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "TableTestSupport.h"
#include "TestSupport.h"
#include "core/table/Compositing.h"
#include "core/table/FileGrid.h"
#include "core/table/LineSplitter.h"
#include "core/table/RangeFields.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::Rows;
using test::RowsOf;

// Each test gets its own temporary folder. Write puts a file there and returns its path, Read
// reads one back, and Files lists every name sorted, so the whole folder can be compared at once.
class SplitTools : public ::testing::Test {
protected:
    std::string Write(const char* name, const std::string& text)
    {
        test::WriteBytes(folder_.path() / name, text);
        return (folder_.path() / name).string();
    }
    std::string Read(const std::string& name) const { return test::ReadBytes(folder_.path() / name); }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    test::TemporaryFolder folder_;
};

TEST_F(SplitTools, SplitByLineKeepsEveryRecordOnce)
{
    struct Case {
        const char* name;
        const char* text;
        SplitByLineOptions options;
        std::map<std::string, std::string> files;  // every file of the folder besides the source
    };
    // Each output file is named after its line value plus the source name, repeats the header row,
    // and ends lines with CR LF. When a value comes back after a different one, a numbered file
    // such as A_1_file.csv is started, unless the append flag sends the records back to the first
    // file. With a limit of two per run, the third consecutive 1 is written nowhere. A '/' in the
    // value becomes '_', and a line field past the row gives an empty value, hence "_file.csv".
    const Case cases[] = {
        {"sorted lines",
         "Line,X,Y\nA,1,2\na,3,4\nA,5,6\nB,7,8\nB,9,10\n",
         {0, 1, false, false, 0, ""},
         {{"A_file.csv", "Line,X,Y\r\nA,1,2\r\na,3,4\r\nA,5,6\r\n"},
          {"B_file.csv", "Line,X,Y\r\nB,7,8\r\nB,9,10\r\n"}}},
        {"unsorted lines get numbered files",
         "Line,X\nA,1\nB,2\nA,3\n",
         {0, 1, false, false, 0, ""},
         {{"A_file.csv", "Line,X\r\nA,1\r\n"},
          {"B_file.csv", "Line,X\r\nB,2\r\n"},
          {"A_1_file.csv", "Line,X\r\nA,3\r\n"}}},
        {"unsorted lines appended",
         "Line,X\nA,1\nB,2\nA,3\n",
         {0, 1, false, true, 0, ""},
         {{"A_file.csv", "Line,X\r\nA,1\r\nA,3\r\n"}, {"B_file.csv", "Line,X\r\nB,2\r\n"}}},
        {"without the line field",
         "Line,X,Y\n\nA 1 2\n",
         {0, 2, true, false, 0, ""},
         {{"A_file.csv", "X,Y\r\n1,2\r\n"}}},
        {"at most two records per run",
         "L\n1\n1\n1\n2\n1\n",
         {0, 1, false, false, 2, ""},
         {{"1_file.csv", "L\r\n1\r\n1\r\n"}, {"2_file.csv", "L\r\n2\r\n"}, {"1_1_file.csv", "L\r\n1\r\n"}}},
        {"a value that is a path stays in the folder",
         "L\n../x\n",
         {0, 1, false, false, 0, ""},
         {{".._x_file.csv", "L\r\n../x\r\n"}}},
        {"a line field past the row gives an empty value",
         "L,X\n1\n",
         {1, 1, false, false, 0, ""},
         {{"_file.csv", "L,X\r\n1\r\n"}}},
    };
    // The folder is emptied before each case so only that case's files are listed. The source file
    // must be left as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder_.path())) fs::remove(entry.path());
        const std::string source = Write("file.csv", c.text);
        const auto outcome = SplitFileByLine(source, c.options);
        ASSERT_TRUE(outcome) << outcome.message();
        std::vector<std::string> expectedNames{"file.csv"};
        for (const auto& [name, text] : c.files) {
            expectedNames.push_back(name);
            EXPECT_EQ(Read(name), text) << name;
        }
        std::sort(expectedNames.begin(), expectedNames.end());
        EXPECT_EQ(Files(), expectedNames);
        EXPECT_EQ(Read("file.csv"), c.text);
    }
}

// Existing A_file.csv and A_1_file.csv stay untouched, and the output takes the next free number,
// A_2.
TEST_F(SplitTools, SplitNeverReplacesAnEarlierFile)
{
    const std::string source = Write("file.csv", "L\nA\n");
    Write("A_file.csv", "keep");
    Write("A_1_file.csv", "keep too");
    const auto outcome = SplitFileByLine(source, {0, 1, false, false, 0, ""});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(Read("A_file.csv"), "keep");
    EXPECT_EQ(Read("A_1_file.csv"), "keep too");
    EXPECT_EQ(Read("A_2_file.csv"), "L\r\nA\r\n");
}

// A negative line field, an unreadable input and a negative X field each return a message instead
// of producing files.
TEST_F(SplitTools, SplitFailures)
{
    const auto noColumn = SplitFileByLine(Write("file.csv", "L\n1\n"), {-1, 1, false, false, 0, ""});
    EXPECT_EQ(noColumn.message(), "Choose a correct line field!");
    const auto missing = SplitFileByLine((folder_.path() / "absent.csv").string(), {0, 1, false, false, 0, ""});
    EXPECT_EQ(missing.message(), "Unable to read input file!");
    EXPECT_EQ(SplitByPointSeparation(Write("p.csv", "X,Y\n"), -1, 1, 1, 50).message(), "Choose correct X and Y Fields");
}

// At most two records per value of column 0 are kept in one file with the _100recPerLine suffix,
// so "1,c" is dropped.
TEST_F(SplitTools, RecordsPerLineInOneFile)
{
    const std::string source = Write("s.csv", "L,V\n1,a\n1,b\n1,c\n2,d\n");
    const auto outcome = SaveRecordsPerLine(source, 0, 1, 2);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(Read("s_100recPerLine.csv"), "L,V\r\n1,a\r\n1,b\r\n2,d\r\n");
}

// The points 1000, 1010 and 1020 are within 50 of each other. The jump from 1020 to 1200 exceeds
// 50 and starts a new line. Line numbers begin at 10000 and rise by 10, and each row is prefixed
// with its line number and a space, header included.
TEST_F(SplitTools, PointSeparationStartsNewLines)
{
    const std::string source = Write("pts.csv", "X,Y\n1000,500\n1010,500\n1020,500\n1200,500\n1210,500\n");
    const auto outcome = SplitByPointSeparation(source, 0, 1, 1, 50);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->records, 5);
    EXPECT_EQ(Read("pts_Line_10000.csv"), "Line X,Y\r\n10000 1000,500\r\n10000 1010,500\r\n10000 1020,500\r\n");
    EXPECT_EQ(Read("pts_Line_10010.csv"), "Line X,Y\r\n10010 1200,500\r\n10010 1210,500\r\n");
}

// Consecutive rows with equal category merge into one interval, from the first row's depth to the
// last row's depth. The comparison ignores case unless the case-sensitive option is set, so SH and
// sh merge by default. In the hole case, a change of hole ends a run even though the category is
// the same. B's interval spans from the first row's from-value to the last row's to-value, 1 to 3.
TEST(Compositing, RunsOfEqualCategories)
{
    struct Case {
        const char* name;
        const char* text;
        CompositeOptions options;
        Rows expected;
    };
    const Case cases[] = {
        {"lithology runs",
         "D,L\n1,SS\n2,SS\n3,SH\n4,sh\n5,SS\n",
         {0, 1, -1, false, false},
         Rows{{"D", "L", "Depth_from", "Depth_to"},
              {"1", "SS", "1", "2"},
              {"3", "SH", "3", "4"},
              {"5", "SS", "5", "5"}}},
        {"case sensitive",
         "D,L\n3,SH\n4,sh\n",
         {0, 1, -1, true, false},
         Rows{{"D", "L", "Depth_from", "Depth_to"}, {"3", "SH", "3", "3"}, {"4", "sh", "4", "4"}}},
        {"hole changes end a run",
         "H,F,T,L\nA,0,1,SS\nB,1,2,SS\nB,2,3,SS\n",
         {1, 3, 0, false, true},
         Rows{{"H", "F", "T", "L", "Depth_from", "Depth_to"},
              {"A", "0", "1", "SS", "0", "1"},
              {"B", "1", "2", "SS", "1", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileGrid table;
        test::LoadFrom(table, c.text);
        const auto result = CompositeIntervals(table, c.options);
        ASSERT_TRUE(result) << result.message();
        EXPECT_EQ(RowsOf(*result), c.expected);
    }
    // Naming the same column twice, or a column past the table, is refused with one shared
    // message.
    FileGrid table;
    test::LoadFrom(table, "D,L\n1,SS\n");
    EXPECT_EQ(CompositeIntervals(table, {1, 1, -1, false, false}).message(), "Select appropriate fields!");
    EXPECT_EQ(CompositeIntervals(table, {0, 5, -1, false, false}).message(), "Select appropriate fields!");
}

// Bins start at min 0 and step by 5, with the upper bound inclusive. So 0 and 5 fall in [0,5] with
// midpoint 2.5, and 10 falls in [5,10]. 12.5 lies above max 10 yet still gets [10,15]. A
// non-number, or a value below min, gets empty result cells. The original columns are followed by
// the data row number from 1, the value, and then Val, Min, Max and RangeIDX.
TEST(RangeFields, BinsAndErrors)
{
    FileGrid table;
    test::LoadFrom(table, "v\n5\n0\n10\n12.5\nx\n-1\n");
    const auto result = GenerateRangeFields(table, 0, "0", "10", "5");
    ASSERT_TRUE(result) << result.message();
    EXPECT_EQ(RowsOf(*result), (Rows{{"v", "Row", "v", "Val", "Min", "Max", "RangeIDX"},
                                     {"5", "1", "5", "5", "0", "5", "2.5"},
                                     {"0", "2", "0", "0", "0", "5", "2.5"},
                                     {"10", "3", "10", "10", "5", "10", "7.5"},
                                     {"12.5", "4", "12.5", "12.5", "10", "15", "12.5"},
                                     {"x", "", "x", "", "", "", ""},
                                     {"-1", "", "-1", "", "", "", ""}}));

    const auto fine = GenerateRangeFields(table, 0, "0", "1", "0.5");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->Cell(6, 2), "0.25");  // 0 falls in [0, 0.5]: small increments still advance

    struct Bad {
        int column;
        const char *min, *max, *inc, *message;
    };
    // Each bad input has its own message: column 3 does not exist, min, max or inc is not a
    // number, inc is zero or negative, or min lies above max.
    for (const Bad& bad :
         {Bad{3, "0", "1", "1", "Field choice Error!"}, Bad{0, "a", "1", "1", "Min Error!"},
          Bad{0, "0", "", "1", "Max Error!"}, Bad{0, "0", "1", "x", "Inc Error!"}, Bad{0, "0", "1", "0", "Inc Error!"},
          Bad{0, "0", "1", "-2", "Inc Error!"}, Bad{0, "2", "1", "1", "Min > Max Error!"}})
        EXPECT_EQ(GenerateRangeFields(table, bad.column, bad.min, bad.max, bad.inc).message(), bad.message);

    // Sorting orders rows by RangeIDX in column 6, from 2.5 up to 12.5, and rows with an empty
    // index sort after them.
    StringGrid sorted = *result;
    SortRangeResults(sorted);
    EXPECT_EQ(sorted.Cell(6, 1), "2.5");
    EXPECT_EQ(sorted.Cell(6, 4), "12.5");
    EXPECT_EQ(sorted.Cell(6, 5), "");
}

}  // namespace
}  // namespace vorlix
