// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "TestSupport.h"
#include "core/table/AFile.h"
#include "core/table/CopyCells.h"
#include "core/table/DirectoryStep.h"
#include "core/table/FileListTable.h"
#include "core/table/JulianDay.h"
#include "core/table/LabelRows.h"

namespace vorlix {
namespace {

TEST(JulianDay, KnownDatesBothWays)
{
    struct Case {
        CalendarDate date;
        long number;
    };
    const Case cases[] = {
        {{2000, 1, 1}, 2451545},                        // the J2000 epoch day
        {{1970, 1, 1}, 2440588},                        // the Unix epoch
        {{1858, 11, 17}, 2400001},                      // the day after the Modified Julian Date's zero
        {{1582, 10, 15}, 2299161},                      // the first Gregorian day
        {{2024, 2, 29}, 2460370},  {{-4712, 1, 1}, 0},  // the Julian calendar's day zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JulianDayNumber(c.date), c.number) << c.date.year << "-" << c.date.month << "-" << c.date.day;
        if (c.number >= 2299161) {
            // The reverse conversion is checked only from the first Gregorian day on; the earlier
            // dates are tested in one direction.
            EXPECT_EQ(DateOfJulianDay(c.number), c.date) << c.number;
        }
    }
    // The Julian calendar runs up to 4 October 1582, the day before the first Gregorian day.
    EXPECT_EQ(JulianDayNumber({1582, 10, 4}), 2299160);
}

TEST(JulianDay, DayOfYear)
{
    EXPECT_EQ(DayOfYear({2023, 1, 1}), 1);
    EXPECT_EQ(DayOfYear({2023, 12, 31}), 365);
    EXPECT_EQ(DayOfYear({2024, 12, 31}), 366);
    // 2024 is a leap year, so 1 March is day 31 + 29 + 1 = 61.
    EXPECT_EQ(DayOfYear({2024, 3, 1}), 61);
}

TEST(LabelRows, SpinRules)
{
    struct Case {
        LabelRowSpins before;
        int tableLabelsRow;
        LabelRowSpins after;
    };
    // When the first data row is not below the labels row, it becomes the labels row plus one, so
    // {3,2} gives 4 and {2,2} gives 3.
    const Case cases[] = {
        {{3, 2}, 0, {3, 4}},  // labels moved below the first data row: the data follows the labels
        {{1, 5}, 0, {1, 5}},  // a first data row well below the labels stays
        {{1, 5}, 2, {1, 2}},  // labels moved up from the table's labels row pull the data up behind them
        {{0, 1}, 0, {0, 1}},  // no labels row
        {{2, 2}, 0, {2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyLabelRowRules(c.before, c.tableLabelsRow), c.after)
            << c.before.labels << "," << c.before.first << " table " << c.tableLabelsRow;
    }
    EXPECT_EQ((LabelRowSpins{0, 1}.LabelsRow()), 0);
    EXPECT_EQ((LabelRowSpins{3, 4}.FirstDataRow()), 3);
}

TEST(LabelRows, GeneratedColumnNames)
{
    EXPECT_EQ(GeneratedColumnNames(5),
              (std::vector<std::string>{"Column: 01", "Column: 02", "Column: 03", "Column: 04", "Column: 05"}));
    // The number width is one more than the count's digit count: 5 gives two digits, 10 gives
    // three and 100 gives four.
    EXPECT_EQ(GeneratedColumnNames(10).front(), "Column: 001");
    EXPECT_EQ(GeneratedColumnNames(9).back(), "Column: 09");
    EXPECT_EQ(GeneratedColumnNames(100).back(), "Column: 0100");
    EXPECT_TRUE(GeneratedColumnNames(0).empty());
}

TEST(CopyCells, RectanglesOfTheFourModes)
{
    // The grid is 5 columns by 10 rows with 2 fixed rows. The rectangle fields are left, top,
    // right and bottom. In Columns mode the flag decides whether the fixed rows are skipped (top
    // 2) or included (top 0). In All mode the whole grid is returned despite the flag.
    const GridRect selection{1, 3, 2, 4};
    EXPECT_EQ(CopyRectangle(CopyMode::Selection, selection, 5, 10, 2, true), selection);
    EXPECT_EQ(CopyRectangle(CopyMode::Columns, selection, 5, 10, 2, false), (GridRect{1, 0, 2, 9}));
    EXPECT_EQ(CopyRectangle(CopyMode::Columns, selection, 5, 10, 2, true), (GridRect{1, 2, 2, 9}));
    EXPECT_EQ(CopyRectangle(CopyMode::Rows, selection, 5, 10, 2, true), (GridRect{0, 3, 4, 4}));
    EXPECT_EQ(CopyRectangle(CopyMode::All, selection, 5, 10, 2, true), (GridRect{0, 0, 4, 9}));
    // A selection reaching past the grid is cut to it.
    EXPECT_EQ(CopyRectangle(CopyMode::Selection, {3, 8, 7, 12}, 5, 10, 1, false), (GridRect{3, 8, 4, 9}));
}

TEST(CopyCells, TrimsJoinsAndEndsWithoutSeparators)
{
    StringGrid grid(3, 2);
    grid.SetCell(0, 0, " a ");
    grid.SetCell(1, 0, "b");
    grid.SetCell(2, 0, "\tc");
    grid.SetCell(0, 1, "1");
    grid.SetCell(2, 1, "3 ");
    const auto cell = [&grid](int c, int r) { return grid.Cell(c, r); };
    // Each cell is trimmed (" a ", "\tc" and "3 " lose their blanks and tab). Cells are joined by
    // the separator and rows by CRLF, with no separator at the end.
    EXPECT_EQ(CopyText(cell, {0, 0, 2, 1}, "\t"), "a\tb\tc\r\n1\t\t3");
    EXPECT_EQ(CopyText(cell, {1, 1, 2, 1}, ","), ",3");
    // A rectangle whose right and bottom lie before its left and top gives empty text.
    EXPECT_EQ(CopyText(cell, {0, 0, -1, -1}, ","), "");
}

TEST(DirectoryStep, WrapsAtBothEnds)
{
    const std::vector<std::string> names{"a.csv", "B.csv", "c.csv"};
    struct Case {
        const char* current;
        int direction;
        std::size_t index;
        bool wrapped;
    };
    // Names match without case, so "A.CSV" finds "a.csv". Stepping back from the first name wraps
    // to the last. An unknown name steps forward to index 0 without a wrap, and backward to the
    // last index with one.
    const Case cases[] = {
        {"a.csv", 1, 1, false},  {"c.csv", 1, 0, true},     {"A.CSV", -1, 2, true},
        {"b.csv", -1, 0, false}, {"gone.csv", 1, 0, false}, {"gone.csv", -1, 2, true},
    };
    for (const Case& c : cases) {
        const auto step = StepInDirectory(names, c.current, c.direction);
        ASSERT_TRUE(step.has_value());
        EXPECT_EQ(step->index, c.index) << c.current << " " << c.direction;
        EXPECT_EQ(step->wrapped, c.wrapped) << c.current << " " << c.direction;
    }
    // An empty list has no step to take.
    EXPECT_FALSE(StepInDirectory({}, "a.csv", 1).has_value());
}

TEST(DirectoryStep, ListsTheExtensionSortedWithoutCase)
{
    test::TemporaryFolder folder;
    // The ".txt" file and the folder named "sub.csv" must not be listed; "A.CSV" matches without
    // case and sorts before "b.csv".
    for (const char* name : {"b.csv", "A.CSV", "c.txt", "d.csv"}) std::ofstream(folder / name) << "x\n";
    std::filesystem::create_directory(folder / "sub.csv");
    EXPECT_EQ(FilesWithExtension(folder.path().string() + "/", ".csv"),
              (std::vector<std::string>{"A.CSV", "b.csv", "d.csv"}));
    EXPECT_TRUE(FilesWithExtension((folder / "missing").string() + "/", ".csv").empty());
}

TEST(FileListTable, LinesQuoteNamesWithBlanks)
{
    test::TemporaryFolder folder;
    std::filesystem::create_directory(folder / "my data");
    const std::string spaced = (folder / "my data" / "a b.csv").string();
    const std::string plain = (folder / "plain.txt").string();
    std::ofstream(spaced) << "12345";
    std::ofstream(plain) << "1";
    // Fields holding a blank (the path, directory, file name and name without extension) are
    // quoted, the Drive field is empty, and Size is the byte count, 5 for "12345".
    const std::vector<std::string> lines = FileListLines({plain, spaced});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Link,Drive,Path,File,FileNoExt,Ext,Date,Size");
    const AFile plainFile(plain);
    EXPECT_EQ(lines[1], plain + ",," + plainFile.directory + ",plain.txt,plain,.txt," + plainFile.dateText + ",1");
    const AFile spacedFile(spaced);
    EXPECT_EQ(lines[2], "\"" + spaced + "\",,\"" + spacedFile.directory + "\",\"a b.csv\",\"a b\",.csv," +
                            spacedFile.dateText + ",5");
    EXPECT_EQ(plainFile.dateText.size(), 15u);
}

}  // namespace
}  // namespace vorlix
