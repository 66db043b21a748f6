// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TableTestSupport.h"
#include "TestSupport.h"
#include "core/table/EditHistory.h"
#include "core/table/FileGrid.h"
#include "core/table/TableEdits.h"

namespace vorlix {
namespace {

using test::Rows;
using test::RowsOf;

// Every command runs through the history on a fresh table: the result must be the expected rows, an undo must
// bring back the rows as loaded (and their raw lines), and a redo the command's rows again.
struct CommandCase {
    // The name is used both as the history entry's name and as the trace label.
    const char* name;
    const char* text;
    std::function<void(FileGrid&)> command;
    // Each row keeps its own number of cells, so ragged results can be stated exactly.
    Rows expected;
};

// Loads the text into a fresh table and records its rows and raw lines. It then applies the
// command through an EditHistory and checks the rows, checks that one undo restores rows and
// lines, and checks that one redo brings back the command's rows.
void CheckCommand(const CommandCase& c)
{
    SCOPED_TRACE(c.name);
    FileGrid table;
    test::LoadFrom(table, c.text);
    const Rows before = RowsOf(table);
    const auto linesBefore = test::LinesOf(table);
    EditHistory history(table);
    history.Apply(c.name, c.command);
    EXPECT_EQ(RowsOf(table), c.expected);
    // When nothing was recorded, the command must have left the rows as loaded; for example,
    // sorting on a column past every row.
    if (!history.CanUndo()) {
        EXPECT_EQ(c.expected, before) << "a command that changed the rows left nothing to undo";
        return;
    }
    EXPECT_EQ(history.UndoName(), c.name);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(RowsOf(table), before);
    // The raw lines are compared on their own because undo must restore the loaded lines, not only
    // the parsed cells.
    EXPECT_EQ(test::LinesOf(table), linesBefore);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(RowsOf(table), c.expected);
    // The single entry is back on the undo side, so nothing is left to redo.
    EXPECT_FALSE(history.CanRedo());
}

TEST(TableEdits, SortsWithUndo)
{
    // The header row stays on top in every case. Numeric sorting gives 9, 10, 100, while text
    // sorting compares character by character and gives "10", "100", "9". The values 6431234.56
    // and .57 differ only in their last digits, so the keys must keep that precision. Empty and
    // non-numeric cells come after the numbers in both directions. "1" and "1.0" are equal keys
    // and keep file order ascending, but descending reverses ties as well, so "1,a" comes before
    // "1,b".
    const CommandCase cases[] = {
        {"numeric ascending orders by value, not text", "v\n10\n9\n100\n",
         [](FileGrid& t) { SortGrid(t, 0, false, true); }, Rows{{"v"}, {"9"}, {"10"}, {"100"}}},
        {"text ascending orders by text", "v\n10\n9\n100\n", [](FileGrid& t) { SortGrid(t, 0, false, false); },
         Rows{{"v"}, {"10"}, {"100"}, {"9"}}},
        {"text sort ignores case", "v\ncherry\nBanana\napple\n", [](FileGrid& t) { SortGrid(t, 0, false, false); },
         Rows{{"v"}, {"apple"}, {"Banana"}, {"cherry"}}},
        {"text descending", "v\ncherry\nBanana\napple\n", [](FileGrid& t) { SortGrid(t, 0, true, false); },
         Rows{{"v"}, {"cherry"}, {"Banana"}, {"apple"}}},
        {"negative numbers order numerically", "v\n-1\n-10\n2\n-2.5\n0\n",
         [](FileGrid& t) { SortGrid(t, 0, false, true); }, Rows{{"v"}, {"-10"}, {"-2.5"}, {"-1"}, {"0"}, {"2"}}},
        {"numbers wider than any fixed key and close in value",
         "v\n6431234.57\n6431234.56\n1e30\n123456789012345678901234567\n",
         [](FileGrid& t) { SortGrid(t, 0, false, true); },
         Rows{{"v"}, {"6431234.56"}, {"6431234.57"}, {"123456789012345678901234567"}, {"1e30"}}},
        {"missing values go after the numbers ascending", "v\n5\n\nabc\n-99999\n1\n",
         [](FileGrid& t) { SortGrid(t, 0, false, true); }, Rows{{"v"}, {"-99999"}, {"1"}, {"5"}, {}, {"abc"}}},
        {"missing values go after the numbers descending", "v\n5\nabc\n1\n",
         [](FileGrid& t) { SortGrid(t, 0, true, true); }, Rows{{"v"}, {"5"}, {"1"}, {"abc"}}},
        {"equal keys keep the file's order", "k,t\n1,b\n1.0,a\n0,z\n", [](FileGrid& t) { SortGrid(t, 0, false, true); },
         Rows{{"k", "t"}, {"0", "z"}, {"1", "b"}, {"1.0", "a"}}},
        {"descending reverses ties too", "k,t\n1,b\n1,a\n0,z\n", [](FileGrid& t) { SortGrid(t, 0, true, true); },
         Rows{{"k", "t"}, {"1", "a"}, {"1", "b"}, {"0", "z"}}},
        {"equal texts keep the file's order", "k,t\nB,1\nb,2\na,3\n", [](FileGrid& t) { SortGrid(t, 0, false, false); },
         Rows{{"k", "t"}, {"a", "3"}, {"B", "1"}, {"b", "2"}}},
        {"a cell holding a bar keeps its row together", "k,t\nb|x,1\na|y,2\n",
         [](FileGrid& t) { SortGrid(t, 0, false, false); }, Rows{{"k", "t"}, {"a|y", "2"}, {"b|x", "1"}}},
        {"ragged rows sort on an absent cell as missing", "a,b\n1,3\n2\n1,1\n",
         [](FileGrid& t) { SortGrid(t, 1, false, true); }, Rows{{"a", "b"}, {"1", "1"}, {"1", "3"}, {"2"}}},
        {"a column past every row changes nothing", "a\n2\n1\n", [](FileGrid& t) { SortGrid(t, 4, false, true); },
         Rows{{"a"}, {"2"}, {"1"}}},
        {"an empty table", "", [](FileGrid& t) { SortGrid(t, 0, false, true); }, Rows{}},
    };
    // Each case gets its own fresh table and history.
    for (const CommandCase& c : cases) CheckCommand(c);
}

TEST(TableEdits, FilterDeleteClearWithUndo)
{
    // The table has a k,v header and ten data rows; three of them have the key "a", in data rows
    // 1, 3 and 6.
    const char* ten = "k,v\na,1\nb,2\na,3\nc,4\nb,5\na,6\nd,7\ne,8\nf,9\ng,10\n";
    FileGrid probe;
    test::LoadFrom(probe, ten);
    // Builds an expected result: the header, then the data rows whose first cell is or is not "a",
    // in file order.
    auto keep = [](const Rows& rows, bool wantA) {
        Rows out{rows.front()};
        for (std::size_t i = 1; i < rows.size(); ++i)
            if ((rows[i][0] == "a") == wantA) out.push_back(rows[i]);
        return out;
    };
    const Rows all = RowsOf(probe);
    // These guard the expectations before use: 4 is the header plus three "a" rows, and 8 is the
    // header plus the seven others.
    ASSERT_EQ(keep(all, true).size(), 4U);
    ASSERT_EQ(keep(all, false).size(), 8U);
    // Unlike the text sort, the filter compares with case, so "A" is removed. The delete commands
    // take an inclusive first and last index: DeleteColumns(t, 1, 2) removes b and c, and
    // DeleteColumns(t, 0, 1) leaves the one-cell row "1" empty. A last row of 50 is clipped to the
    // table's end.
    const CommandCase cases[] = {
        {"filter keeps the equal rows", ten, [](FileGrid& t) { FilterBySelection(t, 0, "a", false); }, keep(all, true)},
        {"inverted filter keeps the others", ten, [](FileGrid& t) { FilterBySelection(t, 0, "a", true); },
         keep(all, false)},
        {"filter compares with case", "k\nA\na\n", [](FileGrid& t) { FilterBySelection(t, 0, "a", false); },
         Rows{{"k"}, {"a"}}},
        {"filter on an absent value leaves the header", "k\nx\ny\n",
         [](FileGrid& t) { FilterBySelection(t, 0, "q", false); }, Rows{{"k"}}},
        {"delete columns moves later columns left", "a,b,c,d\n1,2,3,4\n", [](FileGrid& t) { DeleteColumns(t, 1, 2); },
         Rows{{"a", "d"}, {"1", "4"}}},
        {"delete columns on ragged rows", "a,b,c\n1\n1,2,3\n", [](FileGrid& t) { DeleteColumns(t, 0, 1); },
         Rows{{"c"}, {}, {"3"}}},
        {"delete rows", "a\n1\n2\n3\n", [](FileGrid& t) { DeleteRows(t, 1, 2); }, Rows{{"a"}, {"3"}}},
        {"delete rows past the end is clipped", "a\n1\n", [](FileGrid& t) { DeleteRows(t, 1, 50); }, Rows{{"a"}}},
        {"clear selection", "a,b\n1,2\n3,4\n",
         [](FileGrid& t) {
             // Covers column 1 in rows 1 and 2, as the expected rows show; the cleared cells stay
             // as empty cells, so the rows keep their width.
             ClearCells(t, GridRect{1, 1, 1, 2});
         },
         Rows{{"a", "b"}, {"1", ""}, {"3", ""}}},
    };
    for (const CommandCase& c : cases) CheckCommand(c);
}

TEST(TableEdits, StripToNumberRule)
{
    struct Case {
        const char* in;
        bool trim;
        const char* out;
    };
    // Without trimming, characters that are not part of a number become blanks ("12.5m" gives
    // "12.5 " and "abc" gives three blanks). Trimming removes those blanks. Numbers are rewritten
    // in a short form ("1.50" gives "1.5", "007" gives "7", "1.5E3" gives "1500"). A minus sign
    // survives only directly before digits, so "12-15" becomes "1215" and "depth -3.5 m" becomes
    // "-3.5".
    const Case cases[] = {
        {"12.5m", false, "12.5 "},
        {"12.5m", true, "12.5"},
        {"1.50", false, "1.5"},
        {"007", false, "7"},
        {"12.3", false, "12.3"},  // a clean number is not given float noise
        {"6431234.56", false, "6431234.56"},
        {"1.5E3", false, "1500"},
        {"12", false, "12"},
        {"  7 ", true, "7"},
        {"abc", false, "   "},
        {"abc", true, ""},
        {"5 m.", true, "5"},
        {"-12.5m", true, "-12.5"},
        {"depth -3.5 m", true, "-3.5"},
        {"12-15", true, "1215"},
        {"", false, ""},
    };
    // On a failure the message shows the input and the trim flag.
    for (const Case& c : cases) EXPECT_EQ(StripToNumber(c.in, c.trim), c.out) << c.in << " trim " << c.trim;
}

TEST(TableEdits, RewritingCommandsWithUndo)
{
    // Stripping row 1 turns "x1" into "1". The record index goes after the last header column, so
    // short rows are padded with empty cells. The split cuts the first cell at its last backslash
    // into a folder part, which keeps the backslash, and a file name; these fill columns 1 and 2,
    // later columns are dropped, and a row without a backslash is left as it is. Removing
    // sequential duplicates compares columns 0 and 1, so only the repeated "1,a" goes.
    const CommandCase cases[] = {
        {"strip selection", "a,b\n12.5m,x1\n",
         [](FileGrid& t) {
             StripCells(t, GridRect{0, 1, 1, 1}, true);
         },
         Rows{{"a", "b"}, {"12.5", "1"}}},
        {"record index", "a\nx\ny\n", [](FileGrid& t) { AddRecordIndex(t); },
         Rows{{"a", "RowNo"}, {"x", "1"}, {"y", "2"}}},
        {"record index on ragged rows", "a,b\nx\n", [](FileGrid& t) { AddRecordIndex(t); },
         Rows{{"a", "b", "RowNo"}, {"x", "", "1"}}},
        {"split records at the last backslash", "C:\\data\\a.csv,q,r,s\nnoslash,p\n",
         [](FileGrid& t) { SplitRecordsOnChar(t); },
         Rows{{"C:\\data\\a.csv", "C:\\data\\", "a.csv"}, {"noslash", "p"}}},
        {"split drops the columns after the third", "a\\b,x,y,z\n", [](FileGrid& t) { SplitRecordsOnChar(t); },
         Rows{{"a\\b", "a\\", "b"}}},
        {"pivot", "a,b,c\n1,2,3\n", [](FileGrid& t) { PivotTable(t); }, Rows{{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"pivot twice restores", "a,b,c\n1,2,3\n",
         [](FileGrid& t) {
             // Both pivots run inside one command, so they form a single history entry and one
             // undo returns the loaded rows.
             PivotTable(t);
             PivotTable(t);
         },
         Rows{{"a", "b", "c"}, {"1", "2", "3"}}},
        {"pivot pads ragged rows", "a,b\n1\n", [](FileGrid& t) { PivotTable(t); }, Rows{{"a", "1"}, {"b", ""}}},
        {"remove sequential duplicates", "l,v\n1,a\n1,a\n1,b\n2,b\n",
         [](FileGrid& t) { t.RemoveSequentialDuplicates(0, 1); }, Rows{{"l", "v"}, {"1", "a"}, {"1", "b"}, {"2", "b"}}},
    };
    for (const CommandCase& c : cases) CheckCommand(c);
}

TEST(TableEdits, SplitRecordsMakesThreeColumns)
{
    FileGrid table;
    test::LoadFrom(table, "a\nb\n");
    // The table gets three columns even when no cell holds '/'; each row still has only its one
    // cell.
    SplitRecordsOnChar(table, '/');
    EXPECT_EQ(table.ColumnCount(), 3);
    EXPECT_EQ(RowsOf(table), (Rows{{"a"}, {"b"}}));
}

TEST(TableEdits, SetNullValueUndoes)
{
    FileGrid table;
    test::LoadFrom(table, "a\n-1.5\nx\n");
    EditHistory history(table);
    // The null value is taken from the number "-1.5" in cell (0,1).
    history.Apply("null", [](FileGrid& t) { SetNullFromCell(t, 0, 1); });
    EXPECT_EQ(table.NullValue(), -1.5F);
    // Cell (0,2) holds "x", which is not a number; the null value becomes -99999.
    history.Apply("null", [](FileGrid& t) { SetNullFromCell(t, 0, 2); });
    EXPECT_EQ(table.NullValue(), -99999.0F);
    // Each undo restores the previous null value, down to the class default, so the history
    // snapshot covers the null value as well as the cells.
    history.Undo();
    EXPECT_EQ(table.NullValue(), -1.5F);
    history.Undo();
    EXPECT_EQ(table.NullValue(), FileGrid::kDefaultNullValue);
}

TEST(TableEdits, ApplyUpdate)
{
    using Op = UpdateRequest::Operation;
    struct Case {
        const char* name;
        UpdateRequest request;
        // The number of rows the update reports as changed.
        int count;
        Rows expected;
    };
    const char* text = "f,w,x\n1,5,a\n2,4,b\n3,abc,a\nabc,7,B\n";
    // Column 0 is the target, and the conditions test columns 1 and 2. In the first case, rows
    // with w of 5 and 7 match, and "abc" is skipped, which gives 2. In the second case, "abc" in
    // column f matches but cannot be added to, so it is counted yet left as it is. In the third
    // case, only the "B,7" row matches, and its f is text, so no cell changes. In the OR case, "2"
    // times 2.5 gives "5".
    const Case cases[] = {
        {"set where >= 5 skips non-numbers",
         {0, 1, ">=", "5", -1, "=", "", false, Op::SetTo, "9"},
         2,
         Rows{{"f", "w", "x"}, {"9", "5", "a"}, {"2", "4", "b"}, {"3", "abc", "a"}, {"9", "7", "B"}}},
        {"add counts a text cell but leaves it",
         {0, 1, ">", "4.5", -1, "=", "", false, Op::AddTo, "10"},
         2,
         Rows{{"f", "w", "x"}, {"11", "5", "a"}, {"2", "4", "b"}, {"3", "abc", "a"}, {"abc", "7", "B"}}},
        {"text equality ignores case, AND",
         {0, 2, "=", "b", 1, ">", "5", false, Op::MultiplyBy, "2"},
         1,
         Rows{{"f", "w", "x"}, {"1", "5", "a"}, {"2", "4", "b"}, {"3", "abc", "a"}, {"abc", "7", "B"}}},
        {"OR joins the conditions",
         {0, 2, "!=", "a", 1, "<", "5", true, Op::MultiplyBy, "2.5"},
         2,
         Rows{{"f", "w", "x"}, {"1", "5", "a"}, {"5", "4", "b"}, {"3", "abc", "a"}, {"abc", "7", "B"}}},
        {"sums keep their decimals",
         {0, 2, "=", "a", -1, "=", "", false, Op::AddTo, "0.1"},
         2,
         Rows{{"f", "w", "x"}, {"1.1", "5", "a"}, {"2", "4", "b"}, {"3.1", "abc", "a"}, {"abc", "7", "B"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileGrid table;
        test::LoadFrom(table, text);
        const Rows before = RowsOf(table);
        EditHistory history(table);
        int count = -1;
        // ApplyUpdate's failure is passed on as the command's status, so a rejected request would
        // make Run fail; the changed count is taken out through the capture.
        ASSERT_TRUE(history.Run("update", [&](FileGrid& t) {
            auto result = ApplyUpdate(t, c.request);
            if (!result) return result.status();
            count = *result;
            return Status::Ok();
        }));
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(RowsOf(table), c.expected);
        // The AND case changes no cell, so only the cases that changed rows are undone and
        // compared.
        if (c.expected != before) {
            history.Undo();
            EXPECT_EQ(RowsOf(table), before);
        }
    }
    EXPECT_EQ(UpdateMessage(3), "Changed Total: 3 item(s)");

    FileGrid table;
    test::LoadFrom(table, text);
    const Rows before = RowsOf(table);
    // These requests are rejected: a target column 9 past the three columns, an empty condition
    // value, the unknown operator "~", and an empty operand. Each must leave the table unchanged.
    for (const UpdateRequest& bad : {UpdateRequest{9, 1, ">", "1", -1, "=", "", false, Op::SetTo, "1"},
                                     UpdateRequest{0, 1, ">", "", -1, "=", "", false, Op::SetTo, "1"},
                                     UpdateRequest{0, 1, "~", "1", -1, "=", "", false, Op::SetTo, "1"},
                                     UpdateRequest{0, 1, ">", "1", -1, "=", "", false, Op::SetTo, ""}}) {
        EXPECT_FALSE(ApplyUpdate(table, bad).ok());
        EXPECT_EQ(RowsOf(table), before);
    }
}

TEST(TableEdits, HistoryPutsBackAFailedCommandAndForgetsRedoOnANewOne)
{
    FileGrid table;
    test::LoadFrom(table, "a\n1\n2\n");
    EditHistory history(table);
    // The command deletes a row and then fails; the history puts the row back and records no
    // entry.
    const Status failed = history.Run("half", [](FileGrid& t) {
        t.DeleteRow(1);
        return Status::Error("stopped");
    });
    EXPECT_FALSE(failed);
    EXPECT_EQ(RowsOf(table), (Rows{{"a"}, {"1"}, {"2"}}));
    EXPECT_FALSE(history.CanUndo());

    history.Apply("first", [](FileGrid& t) { t.DeleteRow(2); });
    history.Undo();
    EXPECT_TRUE(history.CanRedo());
    // A new command after an undo drops the redo entry of "first".
    history.Apply("second", [](FileGrid& t) { t.DeleteRow(1); });
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(RowsOf(table), (Rows{{"a"}, {"2"}}));
    EXPECT_FALSE(history.Redo());

    // This history keeps only two entries, so of three added index columns only two can be undone.
    // The table ends with "a" plus the first index column.
    EditHistory shallow(table, 2);
    for (int i = 0; i < 3; ++i) shallow.Apply("index", [](FileGrid& t) { AddRecordIndex(t); });
    EXPECT_TRUE(shallow.Undo());
    EXPECT_TRUE(shallow.Undo());
    EXPECT_FALSE(shallow.Undo());
    EXPECT_EQ(table.ColumnCount(), 2);
}

TEST(TableEdits, LastNonEmptyCell)
{
    FileGrid table;
    // The line "0,1,2" comes back unchanged, while the other two lines gain a trailing quoted
    // cell, as the expected lines show.
    test::LoadFrom(table, "0,1,2,3,4,5,six,7,,,\n0,1,2\n0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\n");
    EXPECT_EQ(LastNonEmptyCellLines(table),
              (std::vector<std::string>{"0,1,2,3,4,5,six,7,,,,\"7\"", "0,1,2",
                                        "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,\"15\""}));
}

TEST(TableEdits, AddSampleJoinsByLink)
{
    FileGrid table;
    // The sample's header "hole" matches the table's "Hole" despite the case. For link 11 the
    // first sample row, 0.5 and 7, is used. Rows without a match keep their two cells, and the
    // added cells include the sample's own link column.
    test::LoadFrom(table, "Hole,Depth\n10,1\n11,2\nx,3\n12,4\n");
    FileGrid sample;
    test::LoadFrom(sample, "hole,Au,Cu\n11,0.5,7\n10,0.1,3\n11,9,9\n");
    EditHistory history(table);
    bool added = false;
    history.Apply("sample", [&](FileGrid& t) { added = AddSample(t, 0, sample); });
    ASSERT_TRUE(added);
    EXPECT_EQ(RowsOf(table), (Rows{{"Hole", "Depth", "hole", "Au", "Cu"},
                                   {"10", "1", "10", "0.1", "3"},
                                   {"11", "2", "11", "0.5", "7"},
                                   {"x", "3"},
                                   {"12", "4"}}));
    // The undo removes all three added columns.
    history.Undo();
    EXPECT_EQ(table.ColumnCount(), 2);

    FileGrid other;
    test::LoadFrom(other, "id,Au\n10,1\n");
    // A sample whose first column is "id" does not match "Hole"; it is refused and the table is
    // left unchanged.
    EXPECT_FALSE(AddSample(table, 0, other));
    EXPECT_EQ(table.ColumnCount(), 2);
}

TEST(TableEdits, AddCoordinatesInterpolatesAlongStations)
{
    FileGrid table;
    // Each station line is a station value followed by three coordinates separated by blanks.
    // Station 150 lies midway between 100 and 200, so East is 50.0, and 250 gets North 50.0
    // between 200 and 300. Station 50 lies before the first station and gets no coordinates.
    test::LoadFrom(table, "Stn\n150\n100\n200\n250\n300\n50\n");
    FileGrid stations;
    test::LoadFrom(stations, "100 0 0 10\n200 100 0 20\n300 100 100 20\n");
    ASSERT_TRUE(AddCoordinates(table, 0, stations));
    EXPECT_EQ(RowsOf(table), (Rows{{"Stn", "East", "North", "Elev"},
                                   {"150", "50.0", "0.0", "14.98"},
                                   {"100", "0.0", "0.0", "10.00"},
                                   {"200", "100.0", "0.0", "20.00"},
                                   {"250", "100.0", "50.0", "20.00"},
                                   {"300", "100.0", "100.0", "20.00"},
                                   {"50"}}));
}

}  // namespace
}  // namespace vorlix
