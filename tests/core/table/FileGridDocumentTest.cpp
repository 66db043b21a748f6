// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "core/table/FileGrid.h"

namespace vorlix {
namespace {

using test::LinesOf;
using test::Rows;
using test::RowsOf;
using Kind = TableChange::Kind;

// Records what a table told it, checking that every change is announced before it is made.
class Recorder : public TableListener {
public:
    // The recorder registers itself on construction and removes itself in its destructor, so it
    // must not outlive the table it watches.
    explicit Recorder(FileGrid& table) : table_(table) { table_.AddListener(this); }
    ~Recorder() override { table_.RemoveListener(this); }

    // Fails if a second announcement arrives before the first change is done. It keeps the row
    // count and kind from before the change, so TableChanged can check the kinds match.
    void TableAboutToChange(const TableChange& change) override
    {
        EXPECT_FALSE(pending_) << "two changes announced at once";
        pending_ = true;
        rowsBefore_ = table_.RowCount();
        announced_ = change.kind;
    }
    void TableChanged(const TableChange& change) override
    {
        EXPECT_TRUE(pending_) << "a change made without being announced";
        EXPECT_EQ(change.kind, announced_);
        pending_ = false;
        changes.push_back(change);
    }

    std::vector<TableChange> changes;
    int RowsBefore() const { return rowsBefore_; }

private:
    FileGrid& table_;
    bool pending_ = false;
    int rowsBefore_ = 0;
    Kind announced_ = Kind::Reset;
};

// Every row's cells joined with "," must equal its raw line: the lines follow the rows.
void ExpectLinesFollowRows(const FileGrid& table)
{
    // Only the cells a row actually has are joined, so a short row must have a short raw line too.
    for (int r = 0; r < table.RowCount(); ++r) {
        std::string joined;
        for (int c = 0; c < table.Rows().CellCount(r); ++c) joined += (c ? "," : "") + std::string(table.Cell(c, r));
        EXPECT_EQ(table.RawLine(r), joined) << "row " << r;
    }
}

TEST(FileGridDocument, EachOperationTellsWhatChanged)
{
    struct Case {
        const char* name;
        std::function<void(FileGrid&)> operation;
        TableChange expected;
        Rows rows;
    };
    // Every case starts from the same four rows, the last one short ("7,8"). It expects exactly
    // one notification of the given kind and range, and the rows that follow.
    const std::vector<Case> cases = {
        {"set a cell",
         [](FileGrid& t) { t.SetCell(1, 2, "x"); },
         TableChange::Cells(1, 1, 2, 2),
         {{"A", "B", "C"}, {"1", "2", "3"}, {"4", "x", "6"}, {"7", "8"}}},
        {"insert rows",
         [](FileGrid& t) {
             const std::vector<std::vector<std::string>> rows = {{"n", "m"}, {"o"}};
             t.InsertRows(1, rows);
         },
         TableChange::Rows(Kind::RowsInserted, 1, 2),
         {{"A", "B", "C"}, {"n", "m"}, {"o"}, {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8"}}},
        {"remove rows",
         [](FileGrid& t) { t.RemoveRows(1, 2); },
         TableChange::Rows(Kind::RowsRemoved, 1, 2),
         {{"A", "B", "C"}, {"7", "8"}}},
        {"move rows down",
         [](FileGrid& t) { t.MoveRows(1, 1, 3); },
         TableChange::Rows(Kind::RowsMoved, 1, 1, 3),
         {{"A", "B", "C"}, {"4", "5", "6"}, {"1", "2", "3"}, {"7", "8"}}},
        {"move rows up",
         [](FileGrid& t) { t.MoveRows(2, 2, 0); },
         TableChange::Rows(Kind::RowsMoved, 2, 3, 0),
         {{"4", "5", "6"}, {"7", "8"}, {"A", "B", "C"}, {"1", "2", "3"}}},
        {"insert a column, padding a short row",
         [](FileGrid& t) {
             // Cells are given per row, header first. The short row "7,8" is padded with an empty
             // cell to reach column 3, while the empty value for "4,5,6" adds no trailing cell.
             const std::vector<std::string> cells = {"Z", "z1", "", "z3"};
             t.InsertColumn(3, cells);
         },
         TableChange::Columns(Kind::ColumnsInserted, 3, 3),
         {{"A", "B", "C", "Z"}, {"1", "2", "3", "z1"}, {"4", "5", "6"}, {"7", "8", "", "z3"}}},
        {"insert a column in the middle",
         [](FileGrid& t) {
             // Only the header gets a value; every other row gets an empty cell at column 1, so
             // later cells shift right.
             const std::vector<std::string> cells = {"Z"};
             t.InsertColumn(1, cells);
         },
         TableChange::Columns(Kind::ColumnsInserted, 1, 1),
         {{"A", "Z", "B", "C"}, {"1", "", "2", "3"}, {"4", "", "5", "6"}, {"7", "", "8"}}},
        {"remove adjacent columns",
         [](FileGrid& t) {
             // The duplicate 1 is ignored. Columns 1 and 2 are adjacent, so the change is a single
             // column range.
             t.RemoveColumns(std::vector<int>{1, 2, 1});
         },
         TableChange::Columns(Kind::ColumnsRemoved, 1, 2),
         {{"A"}, {"1"}, {"4"}, {"7"}}},
        {"remove scattered columns",
         [](FileGrid& t) {
             // Columns that are not adjacent cannot be told as one range, so a full Reset is
             // announced.
             t.RemoveColumns(std::vector<int>{2, 0});
         },
         TableChange::Of(Kind::Reset),
         {{"B"}, {"2"}, {"5"}, {"8"}}},
        {"move a column right",
         [](FileGrid& t) { t.MoveColumn(0, 2); },
         TableChange::Columns(Kind::ColumnsMoved, 0, 0, 3),
         {{"B", "C", "A"}, {"2", "3", "1"}, {"5", "6", "4"}, {"8", "", "7"}}},
        {"move a column left",
         [](FileGrid& t) { t.MoveColumn(2, 0); },
         TableChange::Columns(Kind::ColumnsMoved, 2, 2, 0),
         {{"C", "A", "B"}, {"3", "1", "2"}, {"6", "4", "5"}, {"", "7", "8"}}},
        {"sort",
         [](FileGrid& t) {
             // ReorderRows gives the new order as old row indices, and a reorder is told as a
             // Reset.
             t.ReorderRows(std::vector<int>{0, 3, 2, 1});
         },
         TableChange::Of(Kind::Reset),
         {{"A", "B", "C"}, {"7", "8"}, {"4", "5", "6"}, {"1", "2", "3"}}},
        {"filter",
         [](FileGrid& t) { t.RemoveRowsIf([](int r) { return r == 1 || r == 3; }); },
         TableChange::Of(Kind::Reset),
         {{"A", "B", "C"}, {"4", "5", "6"}}},
        {"labels row",
         [](FileGrid& t) { t.SetLabelsRow(1); },
         TableChange::Of(Kind::Layout),
         {{"A", "B", "C"}, {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8"}}},
    };
    for (const Case& c : cases) {
        FileGrid table;
        table.LoadText("A,B,C\n1,2,3\n4,5,6\n7,8\n");
        // Every operation must raise the generation, which the stats-adoption test relies on.
        const std::uint64_t generation = table.Generation();
        Recorder recorder(table);
        c.operation(table);
        ASSERT_EQ(recorder.changes.size(), 1U) << c.name;
        const TableChange& told = recorder.changes.front();
        EXPECT_EQ(told.kind, c.expected.kind) << c.name;
        EXPECT_EQ(told.first, c.expected.first) << c.name;
        EXPECT_EQ(told.last, c.expected.last) << c.name;
        EXPECT_EQ(told.firstColumn, c.expected.firstColumn) << c.name;
        EXPECT_EQ(told.lastColumn, c.expected.lastColumn) << c.name;
        EXPECT_EQ(told.destination, c.expected.destination) << c.name;
        EXPECT_EQ(RowsOf(table), c.rows) << c.name;
        EXPECT_GT(table.Generation(), generation) << c.name;
        // After every operation, the column count equals the widest row.
        int widest = 0;
        for (int r = 0; r < table.RowCount(); ++r) widest = std::max(widest, table.Rows().CellCount(r));
        EXPECT_EQ(table.ColumnCount(), widest) << c.name;
    }
}

TEST(FileGridDocument, RowOperationsCarryTheRawLinesAlong)
{
    FileGrid table;
    table.LoadText("A,B\n1,2\n3,4\n5,6\n7,8\n");
    // Each step is checked at once, so a step that mixes up rows and their raw lines is caught
    // where it happens.
    table.MoveRows(3, 2, 1);
    ExpectLinesFollowRows(table);
    table.ReorderRows(std::vector<int>{0, 4, 3, 2, 1});
    ExpectLinesFollowRows(table);
    const std::vector<std::vector<std::string>> added = {{"x", "y"}};
    table.InsertRows(2, added);
    ExpectLinesFollowRows(table);
    table.RemoveRows(1, 2);
    ExpectLinesFollowRows(table);
    table.RemoveRowsIf([](int r) { return r == 2; });
    ExpectLinesFollowRows(table);
    EXPECT_EQ(LinesOf(table), (std::vector<std::string>{"A,B", "1,2", "5,6"}));
}

// Each call here is invalid or would change nothing. ReorderRows reports this as false, and the
// others do nothing. The recorder must see no notification, and the rows must be unchanged.
TEST(FileGridDocument, RefusesWhatIsNoOperation)
{
    FileGrid table;
    table.LoadText("A,B\n1,2\n3,4\n");
    Recorder recorder(table);
    EXPECT_FALSE(table.ReorderRows(std::vector<int>{0, 1}));     // too short
    EXPECT_FALSE(table.ReorderRows(std::vector<int>{0, 1, 1}));  // a row twice
    EXPECT_FALSE(table.ReorderRows(std::vector<int>{0, 1, 3}));  // no such row
    table.RemoveRows(-1, 1);
    table.RemoveRows(3, 1);
    table.MoveRows(0, 1, 1);  // onto itself
    table.MoveColumn(0, 0);
    table.MoveColumn(0, 5);
    table.RemoveColumns(std::vector<int>{-1, 2});
    table.InsertColumn(3, std::vector<std::string>{"x"});
    table.SetCell(0, 1, "1");  // the same text
    EXPECT_TRUE(recorder.changes.empty());
    EXPECT_EQ(RowsOf(table), (Rows{{"A", "B"}, {"1", "2"}, {"3", "4"}}));
}

TEST(FileGridDocument, SnapshotRestoresEverything)
{
    FileGrid table;
    table.LoadText("A,B,C\n1,2,3\n4,5,6\n");
    table.SetNullValue(5);
    // The snapshot is taken after SetNullValue, so it must carry the null value as well as the
    // cells and raw lines.
    const TableContent before = table.Snapshot();
    const Rows rows = RowsOf(table);
    const std::vector<std::string> lines = LinesOf(table);

    table.SetCell(0, 1, "changed");
    table.RemoveColumns(std::vector<int>{1});
    table.RemoveRows(0, 1);
    table.SetLabelsRow(1);
    table.SetNullValue(7);
    Recorder recorder(table);
    // A restore is told as a single Reset, whatever had changed since the snapshot.
    table.Restore(before);
    ASSERT_EQ(recorder.changes.size(), 1U);
    EXPECT_EQ(recorder.changes.front().kind, Kind::Reset);
    EXPECT_EQ(RowsOf(table), rows);
    EXPECT_EQ(LinesOf(table), lines);
    EXPECT_EQ(table.LabelsRow(), 0);
    EXPECT_EQ(table.NullValue(), 5.0F);
    EXPECT_EQ(table.ColumnCount(), 3);
    // Cell (1, 2) holds "5", which equals the restored null value.
    EXPECT_TRUE(table.IsNull(1, 2));
}

// A table large enough to be split into several packed blocks, with some rows already edited (held on their
// own), so that the block-wise column operations meet both kinds of row.
TEST(FileGridDocument, ColumnOperationsOnPackedAndEditedRows)
{
    // 40000 rows are enough for the table to be split into several packed blocks.
    constexpr int kRows = 40000;
    std::string text = "Id,X,Y,Z\n";
    for (int r = 1; r < kRows; ++r)
        text += std::to_string(r) + "," + std::to_string(r * 2) + "," + std::to_string(r * 3) + (r % 7 ? ",z\n" : "\n");
    FileGrid table;
    table.LoadText(text);
    ASSERT_EQ(table.RowCount(), kRows);
    // Editing column X every 1000 rows, starting at row 5, makes those rows edited rows held on
    // their own among the packed ones.
    for (int r = 5; r < kRows; r += 1000) table.SetCell(1, r, "e" + std::to_string(r));
    const TableContent original = table.Snapshot();

    table.MoveColumn(3, 0);                    // Z, Id, X, Y
    // After the move, column 2 is X, so every edited cell is removed along with it.
    table.RemoveColumns(std::vector<int>{2});  // Z, Id, Y: the edited column goes
    std::vector<std::string> added(static_cast<std::size_t>(kRows));
    for (int r = 0; r < kRows; ++r) added[static_cast<std::size_t>(r)] = "n" + std::to_string(r);
    table.InsertColumn(1, added);
    for (int r = 1; r < kRows; ++r) {
        const bool hasZ = r % 7 != 0;
        ASSERT_EQ(table.Cell(0, r), hasZ ? "z" : "") << r;
        ASSERT_EQ(table.Cell(1, r), "n" + std::to_string(r)) << r;
        ASSERT_EQ(table.Cell(2, r), std::to_string(r)) << r;
        ASSERT_EQ(table.Cell(3, r), std::to_string(r * 3)) << r;
        ASSERT_EQ(table.Rows().CellCount(r), 4) << r;
    }
    table.Restore(original);
    for (int r = 5; r < kRows; r += 1000) ASSERT_EQ(table.Cell(1, r), "e" + std::to_string(r));
    // Row 9 was never edited. Its Y value is 9 × 3 = 27, back in column 2 after the restore.
    ASSERT_EQ(table.Cell(2, 9), "27");
}

TEST(FileGridDocument, StatisticsFollowTheColumnsTheyBelongTo)
{
    FileGrid table;
    table.LoadText("A,B,C\n1,10,100\n2,20,200\n");
    // -1 asks for statistics on all columns.
    ASSERT_TRUE(table.ComputeStats(-1));
    table.MoveColumn(2, 0);
    ASSERT_TRUE(table.StatsComputed(0));
    EXPECT_EQ(table.ColumnStats(0)->name, "C");
    // The stats moved with C to column 0: the mean of 100 and 200 is 150.
    EXPECT_FLOAT_EQ(table.ColumnStats(0)->Mean(), 150);
    // After the move the order is C, A, B. Removing column 1 drops A, so B's stats, with a mean of
    // (10+20)/2 = 15, now sit at index 1.
    table.RemoveColumns(std::vector<int>{1});
    EXPECT_EQ(table.ColumnStats(1)->name, "B");
    EXPECT_FLOAT_EQ(table.ColumnStats(1)->Mean(), 15);
    table.InsertColumn(1, std::vector<std::string>{"N", "5", "7"});
    // The new column has no stored stats, but ColumnStats works them out when asked: (5+7)/2 = 6.
    EXPECT_FALSE(table.StatsComputed(1));
    EXPECT_TRUE(table.StatsComputed(2));
    EXPECT_FLOAT_EQ(table.ColumnStats(1)->Mean(), 6);
    table.SetNullValue(5);  // the null value counts in every column: all are worked out again
    EXPECT_FALSE(table.StatsComputed(2));
    // With 5 now null, only 7 counts, so the mean is 7.
    EXPECT_FLOAT_EQ(table.ColumnStats(1)->Mean(), 7);
}

TEST(FileGridDocument, StatisticsWorkedOutElsewhereAreTakenOnlyWhileTheTableIsUnchanged)
{
    FileGrid table;
    table.LoadText("A,B\n1,10\n3,30\n");
    // The job takes its own copy of what it needs, so Run can happen outside the table. AdoptStats
    // then hands the result back.
    FileGrid::StatsJob job = table.PrepareStats(-1);
    ASSERT_EQ(job.columns, (std::vector<int>{0, 1}));
    ASSERT_TRUE(job.Run(NullProgress::Instance()));
    ASSERT_TRUE(table.AdoptStats(std::move(job)));
    EXPECT_TRUE(table.StatsComputed(0));
    // The mean of 10 and 30 is 20.
    EXPECT_FLOAT_EQ(table.ColumnStats(1)->Mean(), 20);

    table.SetCell(1, 1, "50");
    FileGrid::StatsJob stale = table.PrepareStats(-1);
    // Only column 1 was edited, so only its stats are stale and the job covers that column alone.
    ASSERT_EQ(stale.columns, (std::vector<int>{1}));
    ASSERT_TRUE(stale.Run(NullProgress::Instance()));
    table.SetCell(0, 1, "2");  // changed meanwhile
    // Any change after PrepareStats raises the generation, and the finished job is refused.
    EXPECT_FALSE(table.AdoptStats(std::move(stale)));
    EXPECT_FALSE(table.StatsComputed(1));
    // Worked out again on demand from the current cells: (50+30)/2 = 40.
    EXPECT_FLOAT_EQ(table.ColumnStats(1)->Mean(), 40);

    CancelFlagProgress cancelled;
    cancelled.Cancel();
    std::string big = "V\n";
    for (int r = 0; r < 300000; ++r) big += "1\n";
    FileGrid large;
    large.LoadText(big);
    FileGrid::StatsJob stopped = large.PrepareStats(0);
    // A job run with an already cancelled progress reports failure, and the table will not adopt
    // it.
    EXPECT_FALSE(stopped.Run(cancelled));
    EXPECT_FALSE(large.AdoptStats(std::move(stopped)));
}

}  // namespace
}  // namespace vorlix
