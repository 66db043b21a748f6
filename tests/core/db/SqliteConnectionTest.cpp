// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "DbTestSupport.h"
#include "TestSupport.h"
#include "core/db/Connection.h"
#include "core/db/GridCsv.h"
#include "core/db/QueryRunner.h"

namespace vorlix::db {
namespace {

using test::MakeSqliteDatabase;
using test::OpenDatabase;
using test::SelectGrid;

TEST(ConnectionString, IsChosenByTheExtensionWithoutRegardToCase)
{
    struct Case {
        const char* path;
        const char* connection;
    };
    // The extension is compared without regard to case but the path is inserted as given; an
    // unknown extension or none gives an empty string.
    const Case cases[] = {
        {"/data/survey.mdb", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/survey.mdb;User Id=admin;Password=;"},
        {"/data/SURVEY.MDB", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/SURVEY.MDB;User Id=admin;Password=;"},
        {"/data/s.AccDB", "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/data/s.AccDB;Persist Security Info=False;"},
        {"/data/s.sqlite", "Provider=SQLite;Data Source=/data/s.sqlite;"},
        {"/data/s.DB", "Provider=SQLite;Data Source=/data/s.DB;"},
        {"/data/s.csv", ""},
        {"/data/noextension", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Connection::ConnectionStringFor(c.path), c.connection) << c.path;
}

// Every refusal must name the full path and give its reason, and a path that fails one check never
// gets as far as the later ones.
TEST(ConnectionOpen, RefusesWhatIsNotADatabaseNamingTheFile)
{
    vorlix::test::TemporaryFolder folder;
    std::ofstream(folder / "notes.sqlite") << "These are survey notes, not a database.\n";
    std::ofstream(folder / "empty.db");
    std::filesystem::create_directory(folder / "folder.sqlite");
    ASSERT_EQ(mkfifo((folder / "pipe.sqlite").c_str(), 0600), 0);
    // The .mdb pipe shows that Access paths get the regular-file check as well.
    ASSERT_EQ(mkfifo((folder / "pipe.mdb").c_str(), 0600), 0);
    struct Case {
        std::string name;
        const char* message;
    };
    const Case cases[] = {
        {"table.csv", "extensions .mdb, .accdb, .sqlite"},
        {"missing.sqlite", "the file does not exist"},
        {"folder.sqlite", "it is a directory"},
        {"pipe.sqlite", "it is not a regular file"},  // refused before anything opens it, which would block
        {"pipe.mdb", "it is not a regular file"},
        {"notes.sqlite", "is not an SQLite database"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = folder / c.name;
        auto connection = Connection::Open(path);
        ASSERT_FALSE(connection.ok()) << c.name;
        EXPECT_NE(connection.message().find(path.string()), std::string::npos) << connection.message();
        EXPECT_NE(connection.message().find(c.message), std::string::npos) << connection.message();
    }
    // An empty file is a valid, empty SQLite database.
    auto empty = Connection::Open(folder / "empty.db");
    // A zero-byte file opens and lists no tables.
    ASSERT_TRUE(empty.ok()) << empty.message();
    EXPECT_TRUE((*empty)->TableNames().empty());
}

class SqliteDatabaseTest : public ::testing::Test {
protected:
    // SetUp builds a new SQLite file in the temporary folder for each test, then opens it; a
    // failed assertion here means the test body does not run.
    void SetUp() override
    {
        path = folder / "survey.sqlite";
        // Zeta holds one column of each declared type the field test checks, and its second row
        // has NULLs and a name with a comma and quotes for the CSV cases.
        MakeSqliteDatabase(path, R"(
CREATE TABLE "Zeta" ("ID" INTEGER PRIMARY KEY, "Name" VARCHAR(50), "Depth" DOUBLE, "Notes" MEMO, "Raw" BLOB,
                     "Found" BOOLEAN, "Logged" DATETIME, "Count" BIGINT, "Code" TEXT);
INSERT INTO "Zeta" VALUES (1, 'DH001', 12.5, 'long text', X'00FF00', 1, '2021-03-04', 5000000000, 'A');
INSERT INTO "Zeta" VALUES (2, 'DH 002, "deep"', 0.1, NULL, NULL, 0, NULL, NULL, NULL);
CREATE TABLE "alpha" ("k" INTEGER, "v" REAL);
INSERT INTO "alpha" VALUES (1, 1.5), (2, 2.5), (3, NULL);
CREATE VIEW "A view" AS SELECT k FROM alpha;
CREATE TABLE "Beta" ("x" INTEGER);
)");
        connection = OpenDatabase(path);
        ASSERT_NE(connection, nullptr);
    }

    vorlix::test::TemporaryFolder folder;
    std::filesystem::path path;
    std::unique_ptr<Connection> connection;
};

TEST_F(SqliteDatabaseTest, ListsTablesThenViewsByName)
{
    // Tables are sorted by name without regard to case (alpha, Beta, Zeta) and come before views;
    // IsView also ignores case.
    EXPECT_EQ(connection->TableNames(), (std::vector<std::string>{"alpha", "Beta", "Zeta", "A view"}));
    EXPECT_TRUE(connection->IsView("a VIEW"));
    EXPECT_FALSE(connection->IsView("alpha"));
    EXPECT_TRUE(connection->ProcedureNames().empty());
    EXPECT_FALSE(connection->IsReadOnly());
    EXPECT_EQ(connection->Kind(), DatabaseKind::Sqlite);
}

TEST_F(SqliteDatabaseTest, ReportsFieldTypesAndSizes)
{
    // The table is found in any case; INTEGER PRIMARY KEY maps to AutoInc, VARCHAR(50) to
    // WideString with size 50, TEXT to WideString with size 0, MEMO to WideMemo and BIGINT to
    // Largeint.
    auto fields = connection->Fields("zeta");
    ASSERT_TRUE(fields.ok()) << fields.message();
    std::vector<std::string> described;
    for (const FieldInfo& f : *fields)
        described.push_back(f.name + " " + std::string(FieldTypeName(f.type)) + " " + std::to_string(f.size));
    EXPECT_EQ(described, (std::vector<std::string>{"ID AutoInc 0", "Name WideString 50", "Depth Float 0",
                                                   "Notes WideMemo 0", "Raw Blob 0", "Found Boolean 0",
                                                   "Logged DateTime 0", "Count Largeint 0", "Code WideString 0"}));
    EXPECT_FALSE(connection->Fields("nowhere").ok());
    EXPECT_NE(connection->Fields("nowhere").message().find("\"nowhere\" does not exist"), std::string::npos);
}

TEST_F(SqliteDatabaseTest, FillsGridsWithTextBlobCellsAndAttachedBytes)
{
    const StringGrid grid = SelectGrid(*connection, "SELECT * FROM [Zeta] ORDER BY ID");
    // Header row plus one row per record, so two records give three rows.
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(GridCsvLine(grid, 0), "ID,Name,Depth,Notes,Raw,Found,Logged,Count,Code");
    // MEMO and BLOB cells show "<BLOB>" whatever they hold, booleans read True or False, and NULL
    // scalars are empty.
    EXPECT_EQ(GridCsvLine(grid, 1), "1,DH001,12.5,<BLOB>,<BLOB>,True,2021-03-04,5000000000,A");
    EXPECT_EQ(GridCsvLine(grid, 2), "2,\"DH 002, \"\"deep\"\"\",0.1,<BLOB>,<BLOB>,False,,,");
    ASSERT_NE(grid.Object(3, 1), nullptr);
    // The real text or bytes are attached to the cell at (column, row), embedded zero bytes
    // included.
    EXPECT_EQ(*grid.Object(3, 1), "long text");
    EXPECT_EQ(*grid.Object(4, 1), std::string("\0\xFF\0", 3));
    // A NULL blob still gets an attached object, which is an empty string.
    ASSERT_NE(grid.Object(4, 2), nullptr);
    EXPECT_TRUE(grid.Object(4, 2)->empty());
    EXPECT_EQ(grid.FixedRows(), 1);
}

TEST_F(SqliteDatabaseTest, ExpressionColumnsTakeTheirTypeFromTheValue)
{
    // These columns have no declared type, so the type comes from the value: k * 2 is Integer and
    // the & expression is expected as WideString.
    auto result = QueryRunner::RunSelect(*connection, "SELECT k * 2 AS d, v & '' AS t, Count(*) AS c FROM alpha", {});
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(result->fields[0].type, FieldDataType::Integer);
    EXPECT_EQ(result->fields[1].type, FieldDataType::WideString);
    EXPECT_EQ(result->fields[2].name, "c");
}

TEST_F(SqliteDatabaseTest, LimitsAndCountsRecords)
{
    SelectOptions limited;
    limited.displayLimit = 2;
    // The display limit caps the rows shown (header plus 2 of 3) while recordCount still counts
    // all 3.
    auto result = QueryRunner::RunSelect(*connection, "SELECT * FROM alpha", limited);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->recordCount, 3);
    EXPECT_EQ(result->grid.RowCount(), 3);

    auto none = QueryRunner::RunSelect(*connection, "SELECT * FROM alpha WHERE k > 9", {});
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none->recordCount, 0);
    // With no records, the grid keeps one blank data row under the header, which prints as "," for
    // two columns.
    ASSERT_EQ(none->grid.RowCount(), 2);
    EXPECT_EQ(GridCsvLine(none->grid, 1), ",");

    SelectOptions countOnly;
    countOnly.countOnly = true;
    // A count-only run fills in recordCount but leaves only the header row.
    auto counted = QueryRunner::RunSelect(*connection, "SELECT * FROM alpha", countOnly);
    ASSERT_TRUE(counted.ok());
    EXPECT_EQ(counted->recordCount, 3);
    EXPECT_EQ(counted->grid.RowCount(), 1);
}

TEST_F(SqliteDatabaseTest, RunsTheAccessDialectAndCountsChanges)
{
    // Matches k = 1 and k = 3 (v is NULL), so two rows change.
    auto changed = connection->Execute("UPDATE alpha SET v = 0 WHERE v IS NULL OR k = 1");
    ASSERT_TRUE(changed.ok()) << changed.message();
    EXPECT_EQ(*changed, 2);
    // The Access-style UPDATE with INNER JOIN matches Zeta IDs 1 and 2; alpha k = 2 still has v =
    // 2.5, so Zeta 2 gets Depth 25.
    changed = connection->Execute(
        "UPDATE [Zeta] INNER JOIN [alpha] ON [Zeta].ID = [alpha].k SET [Zeta].Depth = [alpha].v * 10");
    ASSERT_TRUE(changed.ok()) << changed.message();
    EXPECT_EQ(*changed, 2);
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection, "SELECT Depth FROM Zeta ORDER BY ID"), 2), "25");
    // The Access form DELETE * is accepted.
    changed = connection->Execute("DELETE * FROM alpha WHERE k = 3");
    ASSERT_TRUE(changed.ok());
    EXPECT_EQ(*changed, 1);
}

TEST_F(SqliteDatabaseTest, BindsNamedParametersWithTheirTypes)
{
    const SqlParameters parameters = {{"f_ID", std::int64_t{7}},
                                      {"f_Name", std::string("new")},
                                      {"f_Raw", BlobValue{std::string("\0a", 2)}},
                                      {"f_Depth", 2.25}};
    auto inserted = connection->Execute(
        "INSERT INTO Zeta (ID, Name, Raw, Depth) VALUES (:f_ID, :f_Name, :f_Raw, :F_DEPTH)", parameters);
    ASSERT_TRUE(inserted.ok()) << inserted.message();
    EXPECT_EQ(*inserted, 1);
    const StringGrid grid =
        SelectGrid(*connection, "SELECT typeof(Raw), length(Raw), Name, Depth FROM Zeta WHERE ID = 7");
    EXPECT_EQ(GridCsvLine(grid, 1), "blob,2,new,2.25");

    // A placeholder with no value fails with this fixed message instead of binding NULL.
    auto missing = connection->Execute("UPDATE Zeta SET Name = :nothing");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.message(), "No value given for one or more required parameters.");
}

TEST_F(SqliteDatabaseTest, ReportsErrorsAndSeesNewTables)
{
    // The message carries SQLite's own error text.
    auto bad = connection->Query("SELECT nowhere FROM alpha");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.message().find("no such column: nowhere"), std::string::npos);
    // A misspelt name in brackets is an error too, never the text of the name.
    auto misspelt = connection->Query("SELECT [Nothing] FROM alpha");
    ASSERT_FALSE(misspelt.ok());
    EXPECT_NE(misspelt.message().find("no such column: Nothing"), std::string::npos) << misspelt.message();
    // Text that cannot be turned into a statement is refused as well.
    EXPECT_FALSE(connection->Query("SELECT TRANSFORM").ok());

    // New tables show up at once; Gamma sorts between Beta and Zeta at index 2.
    ASSERT_TRUE(connection->Execute("CREATE TABLE [Gamma] (x INTEGER)").ok());
    EXPECT_EQ(connection->TableNames()[2], "Gamma");
    // The SELECT ... INTO form creates Delta and fills it.
    ASSERT_TRUE(connection->Execute("SELECT a, b INTO [Delta] FROM (SELECT 1 AS a, 2 AS b)").ok());
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection, "SELECT * FROM Delta"), 1), "1,2");
}

// Names and texts quoted for generated SQL read back from SQLite exactly as they were, whatever they hold.
TEST(SqliteQuoting, NamesAndTextsReadBackUnchanged)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    // The owning pointer closes the handle however the test ends, including an ASSERT return.
    const DatabasePtr db(raw);
    // The texts hold quotes of both kinds, a semicolon with a comment marker and a non-ASCII
    // letter; each must stay one literal and one column name.
    for (const std::string text : {"plain", "it's", "say \"hi\"", "'\"'\"", "a b; --c", "é"}) {
        SCOPED_TRACE(text);
        auto statement = PrepareSqlite(raw, "SELECT " + QuoteText(text) + " AS " + QuoteIdentifier(text));
        ASSERT_TRUE(statement.ok()) << statement.message();
        ASSERT_EQ(sqlite3_step(statement->get()), SQLITE_ROW);
        EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(statement->get(), 0)), text);
        EXPECT_EQ(sqlite3_column_name(statement->get(), 0), text);
    }
}

TEST(GridCsv, QuotesLikeCommaTextAndEndsLinesWithCrLf)
{
    StringGrid grid(4, 3);
    grid.SetRowCells(0, std::vector<std::string>{"ID", "Name", "Note", "Code"});
    grid.SetRowCells(1, std::vector<std::string>{"12", "a b", "say \"hi\"", "x,y"});
    grid.SetRowCells(2, std::vector<std::string>{"", "tab\there", "", "é"});
    // Cells with a space, quote, comma or tab are quoted and inner quotes are doubled; empty cells
    // stay bare and é does not need quotes; every line ends in CR LF.
    EXPECT_EQ(GridCsvText(grid), "ID,Name,Note,Code\r\n12,\"a b\",\"say \"\"hi\"\"\",\"x,y\"\r\n,\"tab\there\",,é\r\n");
    StringGrid single(1, 2);
    single.SetCell(0, 0, "A");
    // In a single-column row an empty cell is written as "" so the line is not blank.
    EXPECT_EQ(GridCsvText(single), "A\r\n\"\"\r\n");

    vorlix::test::TemporaryFolder folder;
    ASSERT_TRUE(SaveGridCsv(grid, folder / "out.csv").ok());
    EXPECT_EQ(*ReadWholeFile(folder / "out.csv"), GridCsvText(grid));
    // An empty grid counts as success but writes no file.
    ASSERT_TRUE(SaveGridCsv(StringGrid(), folder / "none.csv").ok());
    EXPECT_FALSE(std::filesystem::exists(folder / "none.csv"));
    const Status failed = SaveGridCsv(grid, folder / "missing" / "out.csv");
    ASSERT_FALSE(failed.ok());
    // A failed save starts its message with the fixed prefix, the full path and a newline.
    EXPECT_EQ(failed.message().rfind("Error Saving File: " + (folder / "missing" / "out.csv").string() + "\n", 0), 0u);
}

}  // namespace
}  // namespace vorlix::db
