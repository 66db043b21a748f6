// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "core/table/StringGrid.h"

namespace vorlix {
namespace {

// A 3 x 3 grid whose cells read "c<col>r<row>".
StringGrid Labelled()
{
    // Each cell's text names its own column and row, so after an insert, delete or move a test can
    // tell which original cell landed where.
    StringGrid grid(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid.SetCell(c, r, "c" + std::to_string(c) + "r" + std::to_string(r));
    return grid;
}

// The views from RowCells are copied into owned strings so the result can be compared with a
// vector literal and stays valid after later edits to the grid.
std::vector<std::string> RowOf(const StringGrid& grid, int row)
{
    std::vector<std::string> cells;
    for (std::string_view cell : grid.RowCells(row)) cells.emplace_back(cell);
    return cells;
}

TEST(StringGrid, ToleratesAnyIndex)
{
    StringGrid grid = Labelled();
    // The pairs lie just outside each edge of the 3 x 3 grid, plus one very large pair; reads
    // there give an empty text and a null object, and writes are dropped.
    for (auto [c, r] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {1 << 30, 1 << 30}}) {
        EXPECT_EQ(grid.Cell(c, r), "");
        grid.SetCell(c, r, "ignored");
        grid.SetObject(c, r, std::make_shared<const std::string>("x"));
        EXPECT_EQ(grid.Object(c, r), nullptr);
    }
    // Writes outside the grid must not have grown it.
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 3);
    // A row past the end gives an empty range rather than failing.
    EXPECT_TRUE(grid.RowCells(5).empty());
}

TEST(StringGrid, CopiesShareUntilWritten)
{
    StringGrid original = Labelled();
    StringGrid copy = original;
    copy.SetCell(1, 1, "changed in the copy");
    // The copy gets two new texts, one longer than the cell held before, and the checks below look
    // at the neighbouring cells of row 1 as well as the original.
    copy.SetCell(2, 2, "a much longer text than the cell had before");
    EXPECT_EQ(original.Cell(1, 1), "c1r1");
    EXPECT_EQ(original.Cell(2, 2), "c2r2");
    EXPECT_EQ(copy.Cell(1, 1), "changed in the copy");
    EXPECT_EQ(copy.Cell(0, 1), "c0r1");  // neighbours in the same row are intact
    EXPECT_EQ(copy.Cell(2, 1), "c2r1");
    // A structural edit on the original afterwards must leave the copy's row count and first row
    // as they were.
    original.DeleteRow(0);
    EXPECT_EQ(copy.RowCount(), 3);
    EXPECT_EQ(copy.Cell(0, 0), "c0r0");
}

TEST(StringGrid, ResizingKeepsCellsInsideAndDropsCellsOutside)
{
    StringGrid grid = Labelled();
    // The object sits in column 2, outside the 2 x 2 shrink, so it must be gone once the grid
    // grows back.
    grid.SetObject(2, 0, std::make_shared<const std::string>("blob"));
    grid.SetSize(2, 2);
    // Growing back to 4 x 4 brings empty cells, not the texts dropped by the shrink; only cells
    // inside both sizes, such as (1,1), keep their text.
    grid.SetSize(4, 4);
    EXPECT_EQ(grid.Cell(1, 1), "c1r1");
    EXPECT_EQ(grid.Cell(2, 1), "");  // dropped when the grid shrank, empty after it grew
    EXPECT_EQ(grid.Cell(0, 2), "");
    EXPECT_EQ(grid.Object(2, 0), nullptr);
    // HasObjects being false shows the shrink dropped the only object, rather than only hiding it.
    EXPECT_FALSE(grid.HasObjects());
}

TEST(StringGrid, RowsAndColumnsMoveWithTheirBytes)
{
    StringGrid grid = Labelled();
    // Three raw bytes beginning with a zero byte, built with an explicit length so the zero is
    // kept; the check further down shows they arrive unchanged after every move.
    const auto blob = std::make_shared<const std::string>(std::string("\0\x01\x02", 3));
    grid.SetObject(1, 1, blob);

    // Inserting at row 1 pushes the old row 1 down to row 2, so the new row is all empty and the
    // object set at (1,1) is found at (1,2).
    grid.InsertRow(1);
    EXPECT_EQ(RowOf(grid, 1), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(grid.Object(1, 2), blob);
    // The new column 0 shifts every cell one column right: row 2 reads "", c0r1, c1r1, c2r1 and
    // the object moves to (2,2).
    grid.InsertColumn(0);
    EXPECT_EQ(RowOf(grid, 2), (std::vector<std::string>{"", "c0r1", "c1r1", "c2r1"}));
    EXPECT_EQ(grid.Object(2, 2), blob);
    // Deleting column 1 removes c0r1, and the object comes back to column 1.
    grid.DeleteColumn(1);
    EXPECT_EQ(RowOf(grid, 2), (std::vector<std::string>{"", "c1r1", "c2r1"}));
    EXPECT_EQ(grid.Object(1, 2), blob);
    // Removing the inserted row puts the labelled row back at row 1, with the object at (1,1).
    grid.DeleteRow(1);
    EXPECT_EQ(grid.Object(1, 1), blob);
    EXPECT_EQ(*grid.Object(1, 1), std::string("\0\x01\x02", 3));
    // Moving row 1 to the top carries the object with it to (1,0).
    grid.MoveRow(1, 0);
    EXPECT_EQ(RowOf(grid, 0), (std::vector<std::string>{"", "c1r1", "c2r1"}));
    EXPECT_EQ(grid.Object(1, 0), blob);
}

TEST(StringGrid, WholeRowsAndColumns)
{
    StringGrid grid(3, 2);
    const std::vector<std::string> cells = {"a", "", "ccc", "beyond the last column"};
    // The grid has three columns, so the fourth text has nowhere to go and is dropped.
    grid.SetRowCells(1, cells);
    EXPECT_EQ(RowOf(grid, 1), (std::vector<std::string>{"a", "", "ccc"}));
    const std::vector<std::string_view> shortRow = {"x"};
    // A shorter list empties the rest of the row instead of keeping the old texts, so "ccc" is
    // gone.
    grid.SetRowCells(1, shortRow);
    EXPECT_EQ(RowOf(grid, 1), (std::vector<std::string>{"x", "", ""}));
    // The second argument is the first row read, so row 0 is skipped and only "x" is left.
    EXPECT_EQ(grid.ColumnCells(0), (std::vector<std::string_view>{"", "x"}));
    EXPECT_EQ(grid.ColumnCells(0, 1), (std::vector<std::string_view>{"x"}));
}

TEST(StringGrid, ClearResetsEverything)
{
    StringGrid grid = Labelled();
    // A fixed row and a selection are set so the test can see Clear reset them along with the
    // size.
    grid.SetFixedRows(1);
    grid.SetSelection({0, 1, 2, 2});
    grid.Clear();
    EXPECT_EQ(grid.ColCount(), 0);
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_TRUE(grid.Selection().IsEmpty());
}

}  // namespace
}  // namespace vorlix
