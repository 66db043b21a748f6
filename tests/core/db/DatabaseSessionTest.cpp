// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <fstream>

#include "DbTestSupport.h"
#include "TestSupport.h"
#include "core/db/BlobLayout.h"
#include "core/db/DatabaseSession.h"
#include "core/db/DbInfoReport.h"
#include "core/db/GridCsv.h"
#include "core/db/InversionModelRecords.h"
#include "core/util/CommaText.h"

namespace vorlix::db {
namespace {

using test::MakeSqliteDatabase;

// A progress sink that cancels once `steps` steps of its stage are done, as a user pressing Cancel would.
class CancelAfter final : public ProgressSink {
public:
    explicit CancelAfter(std::int64_t steps) : steps_(steps) {}
    void Begin(std::string_view, std::int64_t) override {}
    // The flag latches: once a report reaches steps_, it stays cancelled, even if a later Advance
    // reports a smaller count.
    void Advance(std::int64_t done) override { cancelled_ = cancelled_ || done >= steps_; }
    bool IsCancelled() const override { return cancelled_; }

private:
    std::int64_t steps_;
    bool cancelled_ = false;
};

// A session on a fresh SQLite database made from `sql`.
class SessionTest : public ::testing::Test {
protected:
    // The session is closed before its file is removed and rebuilt, so each Open in a test starts
    // from the given SQL alone.
    void Open(const std::string& sql)
    {
        path = folder / "inversions.sqlite";
        session.Close();
        std::filesystem::remove(path);  // a test may open several databases in turn
        MakeSqliteDatabase(path, sql);
        const Status opened = session.Open(path);
        ASSERT_TRUE(opened.ok()) << opened.message();
    }

    // For example, Numbers(3) gives "CREATE TABLE n (v INTEGER); INSERT INTO n VALUES (1), (2),
    // (3);".
    std::string Numbers(int count)
    {
        std::string sql = "CREATE TABLE n (v INTEGER); INSERT INTO n VALUES ";
        for (int i = 1; i <= count; ++i) sql += (i > 1 ? ", (" : "(") + std::to_string(i) + ")";
        return sql + ";";
    }

    vorlix::test::TemporaryFolder folder;
    std::filesystem::path path;
    DatabaseSession session;
};

// allFields lists every column, but the statement leaves out the s_GUID and s_Lineage columns and
// brackets each name. With no blob among the rows, the update button shows.
TEST_F(SessionTest, DefaultSelectFiltersReplicationColumnsAndHonoursTheLimit)
{
    Open(
        "CREATE TABLE [Stations] (ID INTEGER, s_GUID TEXT, Name TEXT, s_Lineage BLOB);"
        "INSERT INTO Stations VALUES (1, 'g', 'A', NULL), (2, 'g', 'B', NULL), (3, 'g', 'C', NULL);");
    QueryDisplayOptions options;
    // With recordCountOnly set, the grid holds only the header, as the last call in this test
    // shows.
    options.recordCountOnly = false;
    auto outcome = session.RunDefaultSelect("Stations", options);
    ASSERT_TRUE(outcome.ok()) << outcome.message();
    EXPECT_EQ(outcome->allFields, (std::vector<std::string>{"ID", "s_GUID", "Name", "s_Lineage"}));
    EXPECT_EQ(outcome->statement, "SELECT [ID], [Name] FROM [Stations]");
    EXPECT_EQ(outcome->result.recordCount, 3);
    EXPECT_EQ(GridCsvText(outcome->result.grid), "ID,Name\r\n1,A\r\n2,B\r\n3,C\r\n");
    EXPECT_TRUE(outcome->updateButtonVisible);

    options.limitRows = true;
    options.maxRowsText = "2";
    outcome = session.RunDefaultSelect("Stations", options);
    ASSERT_TRUE(outcome.ok()) << outcome.message();
    // A row limit becomes TOP n in the generated statement, so recordCount drops to 2 as well.
    EXPECT_EQ(outcome->statement, "SELECT TOP 2 [ID], [Name] FROM [Stations]");
    EXPECT_EQ(outcome->result.recordCount, 2);

    options.recordCountOnly = true;
    outcome = session.RunDefaultSelect("Stations", options);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->result.grid.RowCount(), 1);
    EXPECT_EQ(GridCsvLine(outcome->result.grid, 0), "ID,Name");
}

// LayerDefs shows as "<BLOB>" with its 32 bytes attached, and a blob in the result hides the
// update button.
TEST_F(SessionTest, DefaultSelectHidesUpdateWhenItMeetsABlob)
{
    Open(test::InversionDatabaseSql());
    QueryDisplayOptions options;
    options.recordCountOnly = false;
    auto outcome = session.RunDefaultSelect("Initial Inversion Models", options);
    ASSERT_TRUE(outcome.ok()) << outcome.message();
    EXPECT_FALSE(outcome->updateButtonVisible);
    EXPECT_EQ(outcome->result.grid.Cell(3, 1), "<BLOB>");
    EXPECT_EQ(outcome->result.grid.Object(3, 1)->size(), 32u);
}

TEST_F(SessionTest, ExecuteShowsLimitedRowsAndTheFullCount)
{
    Open(Numbers(500));
    QueryDisplayOptions options;
    options.limitRows = true;
    options.maxRowsText = "10";
    auto outcome = session.Execute("select * from n", options);
    ASSERT_TRUE(outcome.ok()) << outcome.message();
    EXPECT_TRUE(outcome->isSelect);
    // Only 10 rows are shown, but RECORDS reports all 500. The grid holds the header plus 10 rows.
    EXPECT_EQ(outcome->RecordsText(), "RECORDS: 500");
    EXPECT_EQ(outcome->result->grid.RowCount(), 11);
    // rfind with position 0 only checks that the text starts with the prefix.
    EXPECT_EQ(outcome->ExecTimeText().rfind("EXEC TIME (sec):  ", 0), 0u);

    // A limit that is not a number means no limit: the header plus 500 rows.
    options.maxRowsText = "x";
    outcome = session.Execute("SELECT * FROM n", options);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->result->grid.RowCount(), 501);

    options.limitRows = false;
    outcome = session.Execute("SELECT * FROM n WHERE v > 1000", options);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->records, 0);
    // With no matching rows the grid still has two rows: the header and one empty row.
    EXPECT_EQ(outcome->result->grid.RowCount(), 2);
}

// An UPDATE reports the rows it changed (12 here) and produces no result grid.
TEST_F(SessionTest, ActionStatementsReportRowsAffectedAndKeepTheGrid)
{
    Open(Numbers(20));
    auto outcome = session.Execute("UPDATE n SET v = v + 100 WHERE v <= 12", {});
    ASSERT_TRUE(outcome.ok()) << outcome.message();
    EXPECT_FALSE(outcome->isSelect);
    EXPECT_EQ(outcome->RecordsText(), "RECORDS: 12");
    EXPECT_FALSE(outcome->result.has_value());
    // Five leading blanks make a select an action statement; it still runs.
    outcome = session.Execute("     SELECT * FROM n", {});
    ASSERT_TRUE(outcome.ok()) << outcome.message();
    EXPECT_FALSE(outcome->isSelect);
}

// An empty statement is not run, and a failing one is not recorded. The two successful selects
// differ only in case, and the history holds a single entry in the later spelling.
TEST_F(SessionTest, HistoryGetsSuccessfulStatementsOnly)
{
    Open(Numbers(3));
    EXPECT_FALSE(session.Execute("", {})->ran);
    ASSERT_TRUE(session.Execute("SELECT * FROM n", {}).ok());
    EXPECT_FALSE(session.Execute("SELECT * FROM missing", {}).ok());
    ASSERT_TRUE(session.Execute("select * from N", {}).ok());
    EXPECT_EQ(session.History().Entries(), (std::vector<std::string>{"select * from N"}));
}

TEST_F(SessionTest, WithoutADatabaseEverythingSaysSo)
{
    DatabaseSession empty;
    EXPECT_EQ(empty.Execute("SELECT 1", {}).message(), "No database is open.");
    EXPECT_EQ(empty.RunFixDtm(true).status.message(), "No database is open.");
    EXPECT_EQ(empty.Caption("v1.0.0.1"), "Vorlix: v1.0.0.1");
    EXPECT_EQ(empty.RunBatch("SELECT 1\n\nSELECT 2", {}).lines,
              (std::vector<std::string>{"1,Line_1,\"No database is open.\"", "3,Line_3,\"No database is open.\""}));
    // A failed open closes the previous database too.
    Open(Numbers(1));
    EXPECT_EQ(session.Caption("v1"), "Vorlix: v1 - " + path.string());
    // Opening a missing file fails and leaves nothing open, so the database opened earlier is
    // closed as well.
    EXPECT_FALSE(session.Open(folder / "missing.sqlite").ok());
    EXPECT_FALSE(session.IsOpen());
}

TEST_F(SessionTest, BatchCountsEachActionAndKeepsLineNumbers)
{
    Open(Numbers(10));
    const BatchOutcome outcome = session.RunBatch("UPDATE n SET v = v WHERE v <= 3\n\nDELETE FROM n WHERE v > 8\n", {});
    EXPECT_EQ(outcome.lines, (std::vector<std::string>{"1,3,3", "3,2,5"}));
    EXPECT_EQ(outcome.steps.size(), 2u);
    EXPECT_EQ(session.History().Entries().size(), 2u);
}

// A select writes its header and rows as plain lines, without quoting "x y". An error writes its
// line number, "Line_n" and the quoted message, and the batch goes on. The refresh callback runs
// once for each of the four executed lines.
TEST_F(SessionTest, BatchRecordsSelectsAndErrorsWithoutStopping)
{
    Open("CREATE TABLE t (a TEXT, b INTEGER); INSERT INTO t VALUES ('x y', 1), ('z', 2);");
    int refreshes = 0;
    const BatchOutcome outcome =
        session.RunBatch("SELECT a, b FROM t\r\nSELECT \"quoted\" FROM nowhere\r\n   \r\nUPDATE t SET b = 3", {},
                         NullProgress::Instance(), [&](const BatchOutcome&) { ++refreshes; });
    ASSERT_EQ(outcome.lines.size(), 6u);
    EXPECT_EQ(outcome.lines[0], "a,b");
    EXPECT_EQ(outcome.lines[1], "x y,1");
    EXPECT_EQ(outcome.lines[2], "z,2");
    EXPECT_EQ(outcome.lines[3], "2,Line_2,\"no such table: nowhere\"");
    EXPECT_EQ(outcome.lines[4].rfind("3,Line_3,\"", 0), 0u);  // a line of blanks is executed, and fails
    // Selects add nothing to the running total, so the update's 2 rows give "4,2,2".
    EXPECT_EQ(outcome.lines[5], "4,2,2");
    EXPECT_EQ(refreshes, 4);
    EXPECT_TRUE(outcome.steps[1].failed);
}

// Each line is split at commas and also at blanks: "x y,1" becomes three cells. The quoted error
// message stays one cell, without its quotes. The first line becomes the single fixed header row.
TEST(BatchOutputGrid, SplitsAtCommasAndBlanksWithTheFirstLineAsHeader)
{
    auto grid = BatchRunner::OutputGrid({"a,b", "x y,1", "2,Line_2,\"no such table: t\""});
    ASSERT_TRUE(grid.ok()) << grid.message();
    EXPECT_EQ(grid->FixedRows(), 1);
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cell(0, 0), "a");
    EXPECT_EQ(grid->Cell(1, 1), "y");
    EXPECT_EQ(grid->Cell(2, 1), "1");
    EXPECT_EQ(grid->Cell(2, 2), "no such table: t");
}

TEST(LookupTable, LoadsACsvWithTheTableModel)
{
    vorlix::test::TemporaryFolder folder;
    // Fields may be quoted or padded with blanks.
    std::ofstream(folder / "holes.csv") << "Hole,Depth\r\n\"DH 1\",12.5\r\nDH2 , 7\r\n";
    auto grid = LookupRunner::LoadTable(folder / "holes.csv");
    ASSERT_TRUE(grid.ok()) << grid.message();
    // Surrounding blanks are trimmed ("DH2 " and " 7"). "DH 1" is quoted again on output because
    // it contains a blank.
    EXPECT_EQ(GridCsvText(*grid), "Hole,Depth\r\n\"DH 1\",12.5\r\nDH2,7\r\n");
    auto missing = LookupRunner::LoadTable(folder / "missing.csv");
    ASSERT_FALSE(missing.ok());
    // The error for a missing file names the file.
    EXPECT_NE(missing.message().find("missing.csv"), std::string::npos);
}

TEST_F(SessionTest, BatchShowsOneRowMoreThanTheLimit)
{
    Open(Numbers(500));
    QueryDisplayOptions options;
    options.limitRows = true;
    options.maxRowsText = "10";
    const BatchOutcome outcome = session.RunBatch("SELECT v FROM n", options);
    // A batch shows one row more than the limit (11), whereas Execute's grid holds exactly the
    // limit. records still counts all 500.
    EXPECT_EQ(outcome.lines.size(), 12u);  // header and 11 rows
    EXPECT_EQ(outcome.steps[0].records, 500);
}

TEST_F(SessionTest, BatchErrorLinesParseBackIntoThreeCells)
{
    Open(Numbers(1));
    const BatchOutcome outcome = session.RunBatch("SELECT \"open", {});
    ASSERT_EQ(outcome.lines.size(), 1u);
    // The error line must split back into three cells even though the statement inside the message
    // has an unbalanced quote.
    const std::vector<std::string> cells = SplitCommaText(outcome.lines[0]);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1], "Line_1");
    EXPECT_NE(cells[2].find("\"SELECT \"open\""), std::string::npos) << cells[2];
}

// The key grid has columns Hole, From and To. DH2 has no record in Holes, so its looked-up cells
// stay empty.
class LookupTest : public SessionTest {
protected:
    void SetUp() override
    {
        Open(
            "CREATE TABLE Holes (HoleID TEXT, Depth DOUBLE, East DOUBLE, North DOUBLE, Azimuth INTEGER);"
            "INSERT INTO Holes VALUES ('DH1', 120.5, 1, 2, 90), ('DH3', 80, 5, 6, 180);");
        grid = StringGrid(3, 4);
        grid.SetRowCells(0, std::vector<std::string>{"Hole", "From", "To"});
        grid.SetRowCells(1, std::vector<std::string>{"DH1", "0", "1"});
        grid.SetRowCells(2, std::vector<std::string>{"DH2", "0", "1"});
        grid.SetRowCells(3, std::vector<std::string>{"DH3", "1", "2"});
    }
    StringGrid grid;
};

// Each row's hole ID replaces the placeholder, and also its lower-case spelling, since the
// placeholder appears as written. The first record's columns are appended once to the header and
// filled per row. DH2 finds nothing, so rowsFilled is 2.
TEST_F(LookupTest, AppendsTheFirstRecordOfEachRowsQuery)
{
    const auto outcome = session.RunLookup(
        grid, "SELECT Depth, East, North, Azimuth FROM Holes WHERE HoleID = 'XXXHOLEIDXXX' AND 'xxxholeidxxx' = HoleID",
        "XXXHOLEIDXXX", 1);
    ASSERT_TRUE(outcome.ran);
    ASSERT_TRUE(outcome.status.ok()) << outcome.status.message();
    EXPECT_EQ(outcome.rowsFilled, 2);
    EXPECT_EQ(GridCsvText(grid),
              "Hole,From,To,Depth,East,North,Azimuth\r\nDH1,0,1,120.5,1,2,90\r\nDH2,0,1,,,,\r\n"
              "DH3,1,2,80,5,6,180\r\n");
}

TEST_F(LookupTest, DoesNothingWithoutThePlaceholderAndStopsAtTheFirstError)
{
    // The placeholder must be there as written; other spellings are replaced only alongside it.
    auto outcome = session.RunLookup(grid, "SELECT * FROM Holes WHERE HoleID = 'xxxholeidxxx'", "XXXHOLEIDXXX", 1);
    EXPECT_FALSE(outcome.ran);
    EXPECT_EQ(grid.ColCount(), 3);

    // The unquoted placeholder becomes DH1, which makes invalid SQL. The lookup stops at that
    // first row with an error naming DH1 and appends no columns.
    outcome = session.RunLookup(grid, "SELECT * FROM Holes WHERE Depth > XXXHOLEIDXXX", "XXXHOLEIDXXX", 1);
    ASSERT_TRUE(outcome.ran);
    EXPECT_FALSE(outcome.status.ok());
    EXPECT_NE(outcome.status.message().find("DH1"), std::string::npos) << outcome.status.message();
    EXPECT_EQ(grid.ColCount(), 3);
}

// Five tables exist, and the expected report covers a, b and c. b has only s_GUID and s_Lineage,
// both left out like a's s_GUID, so it adds no lines. Declared types map to AutoInc, WideString
// with its size, Float and WideMemo, and each line ends with the table's record count.
TEST_F(SessionTest, DbInfoDescribesTheFirstThreeTables)
{
    Open(
        "CREATE TABLE a (ID INTEGER PRIMARY KEY, Name VARCHAR(40), s_GUID TEXT); INSERT INTO a VALUES (1, 'x', 'g');"
        "CREATE TABLE b (s_GUID TEXT, s_Lineage BLOB);"
        "CREATE TABLE c (Depth DOUBLE, Log MEMO);"
        "CREATE TABLE d (x INTEGER); CREATE TABLE e (y INTEGER);");
    const std::filesystem::path report = folder / "report.txt";
    ASSERT_TRUE(session.SaveDbInfo(report).ok());
    EXPECT_EQ(*ReadWholeFile(report),
              "Table\tField\tFieldType\tFieldSize\r\n"
              "a\tID\tAutoInc\t0\tRecords: 1\r\n"
              "a\tName\tWideString\t40\tRecords: 1\r\n"
              "c\tDepth\tFloat\t0\tRecords: 0\r\n"
              "c\tLog\tWideMemo\t0\tRecords: 0\r\n");
    DatabaseSession none;
    // With no database open, the report holds just its header line.
    ASSERT_TRUE(none.SaveDbInfo(report).ok());
    EXPECT_EQ(*ReadWholeFile(report), "Table\tField\tFieldType\tFieldSize\r\n");
    // The report's folder does not exist, so saving fails.
    EXPECT_FALSE(session.SaveDbInfo(folder / "missing" / "report.txt").ok());
}

TEST_F(SessionTest, FixDtmRunsOnceAndMarksTheDatabase)
{
    Open(test::InversionDatabaseSql());
    const FixDtm::Outcome first = session.RunFixDtm(false);
    ASSERT_TRUE(first.status.ok()) << first.status.message();
    // One count line per updated table, followed by the closing warning.
    EXPECT_EQ(first.messages,
              (std::vector<std::string>{"Location Lookup: 3", "Stations Table: 3", "Stations Inversions Table: 3",
                                        "DO NOT RUN THIS AGAIN - EXIT NOW!"}));
    Connection& c = *session.CurrentConnection();
    EXPECT_EQ(GridCsvText(test::SelectGrid(c, "SELECT Elevation FROM [Location Lookup Table] ORDER BY ID")),
              "Elevation\r\n280\r\n285.25\r\n290\r\n");
    EXPECT_EQ(GridCsvLine(test::SelectGrid(c, "SELECT DTM FROM [Station Inversions] WHERE ID = 2"), 1), "285.25");
    // The Database Display Settings row named 'DTM' is what marks the database as already fixed.
    EXPECT_EQ(GridCsvLine(test::SelectGrid(c, "SELECT Setting FROM [Database Display Settings] WHERE Name = 'DTM'"), 1),
              "3");

    // The mark makes a second run refuse, with a message only when it is not silent (the true
    // argument gives no messages).
    const FixDtm::Outcome second = session.RunFixDtm(false);
    EXPECT_TRUE(second.alreadyRun);
    EXPECT_EQ(second.messages, (std::vector<std::string>{"Query has already been run on this database!1"}));
    EXPECT_TRUE(session.RunFixDtm(true).messages.empty());
}

TEST_F(SessionTest, FixDtmReportsTablesWithoutMatchingRows)
{
    // An emptied Location Lookup Table is reported even on a silent run, and the result disables
    // the button.
    Open(test::InversionDatabaseSql() + "DELETE FROM [Location Lookup Table];");
    const FixDtm::Outcome silent = session.RunFixDtm(true);
    EXPECT_EQ(silent.messages, (std::vector<std::string>{"ERROR Location Lookup Table"}));
    EXPECT_TRUE(silent.DisablesButton());

    DatabaseSession bare;
    MakeSqliteDatabase(folder / "bare.sqlite", "CREATE TABLE x (y INTEGER);");
    ASSERT_TRUE(bare.Open(folder / "bare.sqlite").ok());
    // A database without the expected tables fails outright, and the button stays enabled.
    const FixDtm::Outcome failed = bare.RunFixDtm(false);
    EXPECT_FALSE(failed.status.ok());
    EXPECT_FALSE(failed.DisablesButton());
}

TEST_F(SessionTest, FixDtmChangesNothingWhenItFailsOrIsCancelledHalfWay)
{
    const auto elevations = [this] {
        return GridCsvText(test::SelectGrid(*session.CurrentConnection(),
                                            "SELECT Elevation FROM [Location Lookup Table] ORDER BY ID"));
    };
    // The second update fails: the first one, already made, is taken back.
    Open(test::InversionDatabaseSql() + "ALTER TABLE [Stations Table] RENAME COLUMN Elevation TO Height;");
    const std::string before = elevations();
    const FixDtm::Outcome failed = session.RunFixDtm(true);
    EXPECT_EQ(failed.status.kind(), StatusKind::Failed);
    // locationRows still reports the 3 rows that were updated before the rollback.
    EXPECT_EQ(failed.locationRows, 3);
    EXPECT_EQ(elevations(), before);

    // Cancelled after the first update: the same.
    Open(test::InversionDatabaseSql());
    // Cancels once the first step is reported done.
    CancelAfter cancel(1);
    const FixDtm::Outcome cancelled = session.RunFixDtm(false, cancel);
    EXPECT_EQ(cancelled.status.kind(), StatusKind::Cancelled);
    EXPECT_FALSE(cancelled.DisablesButton());
    EXPECT_EQ(elevations(), before);
    // Nothing was marked either: the update runs in full afterwards.
    const FixDtm::Outcome full = session.RunFixDtm(true);
    EXPECT_TRUE(full.status.ok()) << full.status.message();
    EXPECT_NE(elevations(), before);
}

TEST_F(SessionTest, CancelledWorkKeepsWhatItFinishedAndSaysSo)
{
    // n has 5 rows. m and k are extra tables for the report below.
    Open(Numbers(5) + "CREATE TABLE m (w INTEGER); CREATE TABLE k (x INTEGER);");

    CancelAfter beforeTheThirdLine(3);
    const BatchOutcome batch = session.RunBatch(
        "SELECT v FROM n WHERE v = 1\nSELECT v FROM n WHERE v = 2\nSELECT v FROM n", {}, beforeTheThirdLine);
    EXPECT_TRUE(batch.cancelled);
    EXPECT_EQ(batch.lines, (std::vector<std::string>{"v", "1", "v", "2"}));

    StringGrid keys(1, 4);
    keys.SetRowCells(0, std::vector<std::string>{"Key"});
    for (int r = 1; r <= 3; ++r) keys.SetCell(0, r, std::to_string(r));
    CancelAfter afterOneRow(1);
    // The Ten column is added, but only key 1 is filled before the cancel. Keys 2 and 3 keep empty
    // cells.
    const LookupRunner::Outcome lookup = session.RunLookup(keys, "SELECT v * 10 AS Ten FROM n WHERE v = XXXHOLEIDXXX",
                                                           "XXXHOLEIDXXX", 1, {}, afterOneRow);
    EXPECT_EQ(lookup.status.kind(), StatusKind::Cancelled);
    EXPECT_EQ(lookup.status.message(), LookupRunner::kCancelled);
    EXPECT_EQ(lookup.rowsFilled, 1);
    EXPECT_EQ(GridCsvText(keys), "Key,Ten\r\n1,10\r\n2,\r\n3,\r\n");

    const std::filesystem::path report = folder / "report.txt";
    CancelAfter afterOneTable(1);
    const Status info = session.SaveDbInfo(report, afterOneTable);
    EXPECT_EQ(info.kind(), StatusKind::Cancelled);
    // A cancelled report leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(report));

    Open(Numbers(5000));  // long enough for the select to look at its progress
    // The flag is set before Execute starts, so the select stops at its first look at progress.
    CancelFlagProgress stopped;
    stopped.Cancel();
    const auto select = session.Execute("SELECT * FROM n", {}, stopped);
    EXPECT_TRUE(select.cancelled());
    EXPECT_EQ(select.message(), QueryRunner::kCancelled);
}

TEST_F(SessionTest, LayerModelsAreUpdatedOrInsertedFromTheBlobGrid)
{
    Open(test::InversionDatabaseSql());
    QueryDisplayOptions options;
    auto query = session.Execute("SELECT ID, Name, NumLayers, LayerDefs FROM [Initial Inversion Models]", options);
    ASSERT_TRUE(query.ok()) << query.message();
    // results is a copy of the query grid. Its row 2 is the record with ID 2, and column 3 is
    // LayerDefs.
    StringGrid results = query->result->grid;
    StringGrid blob;
    ASSERT_TRUE(DecodeBlobCell(results, 3, 2, blob).decoded);
    // Blob column 2 holds res, and row 1 is the first layer.
    blob.SetCell(2, 1, "75");  // the first layer's resistivity

    // Writing back updates the stored record with ID 2. Reading it again and decoding shows the
    // changed value.
    ASSERT_TRUE(session.WriteBackLayerModel(results, 2, blob).ok());
    Connection& c = *session.CurrentConnection();
    StringGrid check = test::SelectGrid(c, "SELECT * FROM [Initial Inversion Models] WHERE ID = 2");
    StringGrid decoded;
    ASSERT_TRUE(DecodeBlobCell(check, 3, 1, decoded).decoded);
    EXPECT_EQ(decoded.Cell(2, 1), "75");

    // A duplicated row has a new ID: the update finds nothing and the insert creates it.
    ASSERT_TRUE(InversionModelRecords::DuplicateLastRow(results).ok());
    results.SetCell(1, 3, "Copy");
    ASSERT_TRUE(session.WriteBackLayerModel(results, 3, blob).ok());
    // The inserted copy has 2 layers × 8 singles × 4 bytes = 64 bytes of LayerDefs.
    EXPECT_EQ(GridCsvLine(test::SelectGrid(c,
                                           "SELECT Name, NumLayers, length(LayerDefs) FROM "
                                           "[Initial Inversion Models] WHERE ID = 3"),
                          1),
              "Copy,2,64");

    blob.SetCell(0, 1, "deep");
    // Writing back re-encodes the blob grid first, so a non-numeric cell fails with the encoder's
    // message.
    EXPECT_EQ(session.WriteBackLayerModel(results, 3, blob).message(), "'deep' is not a valid floating point value");
}

}  // namespace
}  // namespace vorlix::db
