// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "OpenedTable.h"
#include "TableTestSupport.h"
#include "TestSupport.h"

namespace vorlix {
namespace {

using test::Rows;
using test::RowsOf;

TEST(FileGridCells, AccessorsTolerateAnyIndex)
{
    FileGrid table;
    table.LoadText("a,b\n1,2\n");
    // Each pair is (column, row), and each one lies outside the 2×2 table: a row past the end,
    // negative indices, column 2 of a two-cell row, or a very large value. The readers return "",
    // -99999 or the given fallback, and never report a null. The writes, including PutCell five
    // columns further right, must leave the table unchanged.
    for (auto [c, r] : {std::pair{0, 2}, {-1, 0}, {2, 0}, {0, -1}, {1 << 30, 1 << 30}}) {
        EXPECT_EQ(table.Cell(c, r), "");
        EXPECT_EQ(table.CellAsFloat(c, r), -99999.0F);
        EXPECT_EQ(table.CellAsDouble(c, r), -99999.0);
        EXPECT_EQ(table.CellAsInt(c, r, 17), 17);
        EXPECT_FALSE(table.IsNull(c, r));
        table.SetCell(c, r, "x");
        table.PutCell(c + 5, r, "x");
    }
    // DeleteRow on a negative or out-of-range row does nothing, as the unchanged rows show.
    for (int r : {-1, 2, 1 << 30}) table.DeleteRow(r);
    EXPECT_EQ(RowsOf(table), (Rows{{"a", "b"}, {"1", "2"}}));
    EXPECT_EQ(table.RawLine(-1), "");
    EXPECT_EQ(table.RawLine(2), "");
    // The table has columns 0 and 1 and rows 0 and 1, so index 2 is outside on both axes.
    EXPECT_TRUE(table.IsColumn(1));
    EXPECT_FALSE(table.IsColumn(2));
    EXPECT_TRUE(table.IsRow(1));
    EXPECT_FALSE(table.IsRow(2));
}

TEST(FileGridCells, NumbersAndNulls)
{
    FileGrid table;
    // -99999.99 and -99999.990 parse to the same float as the null value, but -99999.9 does not.
    // Text reads as -99999 and is not null. 12.5 makes CellAsInt give back its fallback, and 2.5e1
    // reads as 25.
    table.LoadText("-99999.99,-99999.990,-99999.9,12.5,7,abc, 3 ,2.5e1\n");
    EXPECT_TRUE(table.IsNull(0, 0));
    EXPECT_TRUE(table.IsNull(1, 0));  // the same float
    EXPECT_FALSE(table.IsNull(2, 0));
    EXPECT_FLOAT_EQ(table.CellAsFloat(3, 0), 12.5F);
    EXPECT_EQ(table.CellAsInt(4, 0, 0), 7);
    EXPECT_EQ(table.CellAsInt(3, 0, -1), -1);  // 12.5 is not an integer
    EXPECT_EQ(table.CellAsFloat(5, 0), -99999.0F);
    EXPECT_FALSE(table.IsNull(5, 0));  // text is never null
    EXPECT_DOUBLE_EQ(table.CellAsDouble(7, 0), 25.0);
    // With strictComma only the comma separates cells, so " 3 " keeps its blanks as one cell.
    table.SetOptions([&] {
        auto o = table.Options();
        o.strictComma = true;
        return o;
    }());
    table.Parse();
    EXPECT_EQ(table.Cell(6, 0), " 3 ");
    EXPECT_EQ(table.CellAsInt(6, 0, 0), 3);  // blanks around a number are allowed
}

TEST(FileGridCells, RaggedRowsAndTheGridCopy)
{
    FileGrid table;
    // ColumnCount is the widest row (5 cells). FillGrid pads the shorter first row with empty
    // cells.
    table.LoadText("a,b,c\n1,2,3,4,5\n");
    EXPECT_EQ(table.ColumnCount(), 5);
    StringGrid grid;
    ASSERT_TRUE(table.FillGrid(grid).ok());
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(RowsOf(grid), (Rows{{"a", "b", "c", "", ""}, {"1", "2", "3", "4", "5"}}));
    // The grid shares the table's text but is a copy: writes on either side stay on that side.
    grid.SetCell(0, 0, "grid");
    table.SetCell(1, 0, "table");
    EXPECT_EQ(table.Cell(0, 0), "a");
    EXPECT_EQ(grid.Cell(1, 0), "b");
    // Reloading the table leaves the grid's earlier copy of "5" in place.
    table.LoadText("other\n");
    EXPECT_EQ(grid.Cell(4, 1), "5");
}

TEST(FileGridCells, SetCellPutCellAndDeleteRow)
{
    FileGrid table;
    table.LoadText("a,b,c\n1,2,3\nx,y\n");
    // SetCell changes only an existing cell of the row store. Column 3 of a three-cell row is
    // ignored, and the raw line is kept.
    table.SetCell(1, 1, "two");
    table.SetCell(3, 1, "ignored");        // not a cell of that row
    EXPECT_EQ(table.RawLine(1), "1,2,3");  // SetCell leaves the lines alone
    EXPECT_EQ(table.Cell(1, 1), "two");
    EXPECT_EQ(table.Rows().CellCount(1), 3);

    // PutCell one column past a row's end appends the cell to both the row and its raw line, which
    // widens ColumnCount to 4. Two or more past the end, it does nothing.
    table.PutCell(3, 1, "x");
    EXPECT_EQ(table.Cell(3, 1), "x");
    EXPECT_EQ(table.RawLine(1), "1,2,3,x");
    EXPECT_EQ(table.ColumnCount(), 4);
    table.PutCell(5, 2, "x");  // two past the end of a row of 2 cells
    EXPECT_EQ(table.Rows().CellCount(2), 2);
    EXPECT_EQ(table.RawLine(2), "x,y");
    table.PutCell(0, 2, "first");  // an existing cell: as SetCell
    EXPECT_EQ(table.RawLine(2), "x,y");

    // DeleteRow removes the raw line together with the row, so the edit made by PutCell on row 2
    // ("first") moves up with it.
    table.DeleteRow(1);
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(test::LinesOf(table), (std::vector<std::string>{"a,b,c", "x,y"}));
    EXPECT_EQ(RowsOf(table), (Rows{{"a", "b", "c"}, {"first", "y"}}));
}

TEST(FileGridSearch, FindCellRules)
{
    FileGrid table;
    table.LoadText("Line,Easting,MGA_East,Value\nL1,100,200,x\nl2,east,300,Y\n");
    struct Case {
        const char* text;
        bool exact;
        int onlyCol, lastRow, valueCol, firstCol, firstRow;
        bool startsWith;
        bool found;
        int col, row;
        const char* value;
    };
    // Fields run text, exact, onlyCol, lastRow, valueCol, firstCol, firstRow, startsWith, then the
    // expected found, col, row and value. A miss gives -1 for col and row and an empty value.
    // Plain "east" matches "Easting" (case aside), the leftmost hit in row 0. "_east" with
    // startsWith misses, because "MGA_East" only contains it. With lastRow 2 the hit is the "east"
    // in row 2. firstCol 2 skips "Easting" and finds "MGA_East". Empty text never matches.
    const Case cases[] = {
        {"east", false, -1, -1, -1, 0, 0, false, true, 1, 0, "Easting"},
        {"east", false, -1, -1, -1, 0, 0, true, true, 1, 0, "Easting"},
        {"_east", false, -1, -1, -1, 0, 0, true, false, -1, -1, ""},
        {"east", true, -1, -1, -1, 0, 0, false, true, 1, 2, "east"},
        {"l2", true, -1, -1, 3, 0, 0, false, true, 0, 2, "Y"},  // valueCol gives that column's cell
        {"east", false, 2, -1, -1, 0, 0, false, true, 2, 0, "MGA_East"},
        {"east", false, -1, 2, -1, 0, 0, false, true, 1, 2, "east"},
        {"east", false, -1, -1, -1, 2, 0, false, true, 2, 0, "MGA_East"},
        {"300", true, -1, -1, -1, 0, 2, false, true, 2, 2, "300"},
        {"", false, -1, -1, -1, 0, 0, false, false, -1, -1, ""},
        {"nowhere", false, -1, -1, -1, 0, 0, false, false, -1, -1, ""},
    };
    for (const Case& c : cases) {
        const CellMatch m =
            table.FindCell(c.text, c.exact, c.onlyCol, c.lastRow, c.valueCol, c.firstCol, c.firstRow, c.startsWith);
        EXPECT_EQ(m.found, c.found) << c.text;
        EXPECT_EQ(m.col, c.col) << c.text;
        EXPECT_EQ(m.row, c.row) << c.text;
        EXPECT_EQ(m.value, c.value) << c.text;
    }
}

TEST(FileGridSearch, ColumnContainingFindsHeadersByName)
{
    FileGrid table;
    table.LoadText("Line,MGA_East,Easting\n");
    // The search runs over the cells of the given row, here row 0. With startsWith only "Easting"
    // qualifies, and without it the leftmost containing cell wins. Row 1 does not exist, so
    // nothing is found there.
    EXPECT_EQ(table.ColumnContaining("east", 0, true).col, 2);   // only Easting starts with it
    EXPECT_EQ(table.ColumnContaining("east", 0, false).col, 1);  // both contain it; the leftmost wins
    EXPECT_FALSE(table.ColumnContaining("north", 0).found);
    EXPECT_FALSE(table.ColumnContaining("line", 1).found);  // no such row
}

TEST(FileGridSearch, FindLineAndLineAfter)
{
    FileGrid table;
    table.LoadText("Header\n~A Depth\n1 2\n3 4\n");
    // With the third argument true, both searches fail, though they only differ from "~A Depth" in
    // letter case. An empty search text never matches.
    EXPECT_EQ(table.FindLine("~a depth", true, false).index, 1);
    EXPECT_FALSE(table.FindLine("~a depth", true, true).found);
    EXPECT_EQ(table.FindLine("DEPTH", false, false).index, 1);
    EXPECT_FALSE(table.FindLine("DEPTH", false, true).found);
    EXPECT_FALSE(table.FindLine("", false, false).found);
    const LineMatch after = table.LineAfter("~A", 2, false, true);
    EXPECT_TRUE(after.found);
    EXPECT_EQ(after.index, 1);
    EXPECT_EQ(after.line, "3 4");
    EXPECT_EQ(table.LineAfter("~A", 10, false, true).line, "");
}

TEST(FileGridTableWide, DistinctValuesInByteOrderWithRowRanges)
{
    FileGrid table;
    table.LoadText("h\nb\nB\na\n\nb\n");
    table.SetOptions([&] {
        auto o = table.Options();
        o.strictComma = true;
        return o;
    }());
    table.Parse();
    // From row 1 the cells are b, B, a, (empty), b. The empty cell is left out, and byte order
    // puts "B" before "a". "b" appears in rows 1 and 5, which gives min 1, max 5 and count 2.
    const auto values = table.DistinctValues(0, 1);
    ASSERT_EQ(values.size(), 3U);
    EXPECT_EQ(values[0].text, "B");
    EXPECT_EQ(values[1].text, "a");
    EXPECT_EQ(values[2].text, "b");
    EXPECT_EQ(values[2].rows.min, 1.0F);
    EXPECT_EQ(values[2].rows.max, 5.0F);
    EXPECT_EQ(values[2].rows.count, 2);
    EXPECT_EQ(table.DistinctValues(0, -3).size(), 4U);  // from row 0: "h" too

    const std::vector<std::string_view> cells = {"x", "b", "a", "", "b"};
    // The in-order variant starts at index 1, so "x" is skipped. It skips the empty cell too,
    // lists values in first-seen order, and still counts both "b" entries.
    const auto inOrder = FileGrid::DistinctValuesInOrder(cells, 1);
    ASSERT_EQ(inOrder.size(), 2U);
    EXPECT_EQ(inOrder[0].text, "b");
    EXPECT_EQ(inOrder[0].rows.count, 2);
    EXPECT_EQ(inOrder[1].text, "a");
}

TEST(FileGridTableWide, RemoveSequentialDuplicatesKeepsLinesAligned)
{
    FileGrid table;
    table.LoadText("k,v\nA,1\nA,1\nA,2\nB,2\nB,2\n");
    // Each row that equals the one before it in the two given columns is dropped: the second "A,1"
    // and the second "B,2". The raw lines are removed in step, and the call returns true.
    EXPECT_TRUE(table.RemoveSequentialDuplicates(0, 1));
    EXPECT_EQ(RowsOf(table), (Rows{{"k", "v"}, {"A", "1"}, {"A", "2"}, {"B", "2"}}));
    EXPECT_EQ(test::LinesOf(table), (std::vector<std::string>{"k,v", "A,1", "A,2", "B,2"}));
    EXPECT_EQ(table.RowCount(), 4);
    EXPECT_FALSE(table.RemoveSequentialDuplicates(0, 7));
}

TEST(FileGridTableWide, ReplaceTextWithoutCaseReportsCaseSensitiveHit)
{
    FileGrid table;
    table.LoadText("Name,VALUE\nx,value\n\n");
    // The replace ignores case and works on both the raw lines and the cells; the trailing empty
    // line stays. It returns true only when the exact-case text occurred. "NAME" still replaces
    // "Name" but returns false, and an empty search text returns false.
    EXPECT_TRUE(table.ReplaceText("value", "v"));
    EXPECT_EQ(test::LinesOf(table), (std::vector<std::string>{"Name,v", "x,v", ""}));
    EXPECT_EQ(table.Cell(1, 0), "v");
    EXPECT_FALSE(table.ReplaceText("NAME", "n"));  // replaced, but the exact text did not occur
    EXPECT_EQ(table.Cell(0, 0), "n");
    EXPECT_FALSE(table.ReplaceText("", "zzz"));
}

TEST(FileGridTableWide, LoadFromGridJoinsCellsWithLineBreaks)
{
    // The grid has 3 columns and 2 rows. Each grid row becomes one line whose cells are joined
    // with '\n', so the blank in "x y" stays inside a cell, and an empty last cell leaves a
    // trailing break.
    StringGrid grid(3, 2);
    grid.SetCell(0, 0, "x y");
    grid.SetCell(1, 0, "b");
    grid.SetCell(0, 1, "1");
    FileGrid table;
    table.SetNullValue(1);
    table.LoadFromGrid(grid);
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.ColumnCount(), 3);
    EXPECT_EQ(table.NullValue(), FileGrid::kDefaultNullValue);
    EXPECT_EQ(test::LinesOf(table), (std::vector<std::string>{"x y\nb\n", "1\n\n"}));
    EXPECT_EQ(RowsOf(table), (Rows{{"x y", "b", ""}, {"1", "", ""}}));
    table.PutCell(3, 1, "new");  // every row has all the grid's cells, so this appends
    EXPECT_EQ(table.Cell(3, 1), "new");
}

TEST(FileGridMesh, ReadsCountsOriginAndRepeatedWidths)
{
    FileGrid table;
    table.LoadText("3 2 4\n100 200 -5\n10 2*20\n5 5 1*1 3*2.5\n");
    ASSERT_TRUE(table.ReadMesh());
    EXPECT_EQ(table.Mesh().nx, 3);
    EXPECT_EQ(table.Mesh().originZ, -5.0F);
    EXPECT_EQ(table.Mesh().widthsX, (std::vector<float>{10, 20, 20}));
    EXPECT_EQ(table.Mesh().widthsY, (std::vector<float>{5, 5}));
    EXPECT_EQ(table.Mesh().widthsZ, (std::vector<float>{1, 2.5F, 2.5F, 2.5F}));
    table.SetCell(0, 2, "12");
    EXPECT_TRUE(table.ReadMesh());  // read once per table: an edit does not read it again
    EXPECT_EQ(table.Mesh().widthsX, (std::vector<float>{10, 20, 20}));
    table.LoadText("1 1 1\n0 0 0\n7 7 7\n");
    EXPECT_TRUE(table.ReadMesh());  // a new table has a mesh of its own
    EXPECT_EQ(table.Mesh().widthsX, (std::vector<float>{7}));

    // The reads must fail for a zero count, fewer widths than the counts need (2+2+2 needed, only
    // 2 given), non-numeric counts, and a count of 99999999.
    for (const char* bad : {"0 1 1\n0 0 0\n1 1 1\n", "2 2 2\n0 0 0\n1 1\n", "x y z\n", "99999999 1 1\n0 0 0\n"}) {
        FileGrid other;
        other.LoadText(bad);
        EXPECT_FALSE(other.ReadMesh()) << bad;
    }
}

TEST(FileGridMesh, PublicUbcMeshes)
{
    // The macro skips the test when the shared mesh file is not there.
    VORLIX_SHARED_FILE_OR_SKIP(gravity, "ubc-mesh/ubcgif/grav3d_mesh.txt");
    test::OpenedTable table(gravity.string());
    ASSERT_TRUE(table.ReadMesh());
    EXPECT_EQ(table.Mesh().widthsX.size(), 76U);
    EXPECT_EQ(table.Mesh().widthsZ.size(), 38U);
    double total = 0;
    for (const float w : table.Mesh().widthsX) total += w;
    // The 76 X widths add up to 2440.5998, and originX -1220.299958 is minus half of that.
    EXPECT_NEAR(total, 2440.5998, 1e-3);
    EXPECT_FLOAT_EQ(table.Mesh().originX, -1220.299958F);

    VORLIX_SHARED_FILE_OR_SKIP(chile, "ubc-mesh/pvgeo/craig_chile.msh");
    test::OpenedTable craig(chile.string());
    ASSERT_TRUE(craig.ReadMesh());
    EXPECT_EQ(craig.Mesh().nz, 40);
    EXPECT_EQ(craig.Mesh().widthsZ.front(), 100.0F);
    EXPECT_EQ(craig.Mesh().widthsZ.back(), 350.0F);
}

}  // namespace
}  // namespace vorlix
