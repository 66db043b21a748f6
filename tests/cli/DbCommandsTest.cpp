// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "cli/CliCommand.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix::cli {
namespace {

// Holds the same three results as CliOutcome, filled by the local Cli helper below.
struct CliRun {
    int code;
    std::string out;
    std::string err;
};

CliRun Cli(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

class DbCommandsTest : public ::testing::Test {
protected:
    // Builds a small SQLite database in the fixture's temporary folder before each test. The
    // folder is declared before `database`, so it exists by the time SetUp runs.
    void SetUp() override
    {
        database = (folder / "survey.sqlite").string();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        // The whole script runs as one transaction with an in-memory journal. Row 2's LayerDefs is
        // NULL, and the display settings table starts empty.
        const char* sql = R"(PRAGMA journal_mode=MEMORY; BEGIN;
CREATE TABLE "Initial Inversion Models" (ID INTEGER PRIMARY KEY, Name VARCHAR(50), NumLayers INTEGER, LayerDefs BLOB);
INSERT INTO "Initial Inversion Models" VALUES (1, 'Half space', 1, X'00000000000000000000C8420000803F0000204100007A440000803F00000000'),
                                              (2, 'Empty', 0, NULL);
CREATE TABLE "Stations Table" (ID INTEGER PRIMARY KEY, Elevation DOUBLE);
CREATE TABLE "Location Lookup Table" (ID INTEGER PRIMARY KEY, Elevation DOUBLE);
CREATE TABLE "Station Inversions" (ID INTEGER PRIMARY KEY, DTM DOUBLE, HeliZ DOUBLE);
INSERT INTO "Stations Table" VALUES (1, 0), (2, 0);
INSERT INTO "Location Lookup Table" VALUES (1, 0), (2, 0);
INSERT INTO "Station Inversions" VALUES (1, 300, 30), (2, 310, 31);
CREATE TABLE "Database Display Settings" (Name VARCHAR(50), Setting VARCHAR(255));
COMMIT;)";
        // ASSERT inside SetUp stops the test when the script fails, and the message carries
        // SQLite's own error text.
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    vorlix::test::TemporaryFolder folder;
    std::string database;
};

TEST_F(DbCommandsTest, TablesAndFieldsDescribeTheCatalogue)
{
    const CliRun tables = Cli({"tables", database});
    EXPECT_EQ(tables.code, 0) << tables.err;
    // Table names come back sorted by name, not in creation order ("Database Display Settings"
    // first, "Stations Table" last), one per line.
    EXPECT_EQ(tables.out,
              "Database Display Settings\nInitial Inversion Models\nLocation Lookup Table\nStation "
              "Inversions\nStations Table\n");
    const CliRun fields = Cli({"fields", database, "Initial Inversion Models"});
    EXPECT_EQ(fields.code, 0) << fields.err;
    // Each field prints as name, type and size separated by tabs. INTEGER PRIMARY KEY shows as
    // AutoInc, and VARCHAR(50) shows as WideString with size 50.
    EXPECT_EQ(fields.out, "ID\tAutoInc\t0\nName\tWideString\t50\nNumLayers\tInteger\t0\nLayerDefs\tBlob\t0\n");
    EXPECT_EQ(Cli({"fields", database, "Nowhere"}).code, 1);
}

TEST_F(DbCommandsTest, SqlPrintsSelectsAsCsvAndActionsAsRecordCounts)
{
    const CliRun select = Cli({"sql", database, "SELECT ID, Name, LayerDefs FROM [Initial Inversion Models]"});
    EXPECT_EQ(select.code, 0) << select.err;
    // A SELECT prints CSV with CRLF line ends. A value containing a space is quoted ("Half
    // space"). A blob column prints <BLOB> even where the value is NULL, as in row 2.
    EXPECT_EQ(select.out, "ID,Name,LayerDefs\r\n1,\"Half space\",<BLOB>\r\n2,Empty,<BLOB>\r\n");
    // For a SELECT the record count goes to standard error, keeping standard output pure CSV. For
    // an action query (below) the count goes to standard output.
    EXPECT_EQ(select.err, "RECORDS: 2\n");
    const CliRun update = Cli({"sql", database, "UPDATE [Stations Table] SET Elevation = 5"});
    EXPECT_EQ(update.code, 0) << update.err;
    EXPECT_EQ(update.out, "RECORDS: 2\n");
    const CliRun bad = Cli({"sql", database, "SELECT * FROM Nowhere"});
    EXPECT_EQ(bad.code, 1);
    // Database errors carry the program and command name as a prefix, and nothing reaches standard
    // output.
    EXPECT_EQ(bad.err, "vorlix-cli sql: no such table: Nowhere\n");
    EXPECT_TRUE(bad.out.empty());
}

TEST_F(DbCommandsTest, BatchPrintsItsOutputLines)
{
    const std::filesystem::path script = folder / "batch.sql";
    // The blank line between the two statements is part of the input on purpose; it produces no
    // output line of its own.
    std::ofstream(script)
        << "UPDATE [Stations Table] SET Elevation = 1\n\nSELECT Count(*) AS n FROM [Stations Table]\n";
    const CliRun ok = Cli({"batch", database, script.string()});
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_EQ(ok.out, "1,2,2\nn\n2\n");
    std::ofstream(script) << "SELECT * FROM Nowhere\n";
    const CliRun failing = Cli({"batch", database, script.string()});
    EXPECT_EQ(failing.code, 1);
    // A failing statement prints a CSV error line in place of its result, with the SQLite message
    // quoted, and the run exits with 1.
    EXPECT_EQ(failing.out, "1,Line_1,\"no such table: Nowhere\"\n");
    EXPECT_EQ(Cli({"batch", database, (folder / "missing.sql").string()}).code, 1);
}

TEST_F(DbCommandsTest, BlobDecodesOneResultRow)
{
    // The row number counts from 1, and the column name matches regardless of case ("layerdefs"
    // finds LayerDefs).
    const CliRun blob = Cli({"blob", database, "SELECT * FROM [Initial Inversion Models]", "1", "layerdefs"});
    EXPECT_EQ(blob.code, 0) << blob.err;
    EXPECT_EQ(blob.out, "depth,thick,res,perm,res_min,res_max,res_flag,thick_flag\n0,0,100,1,10,1000,1,0\n");
    const CliRun none = Cli({"blob", database, "SELECT * FROM [Initial Inversion Models]", "2", "LayerDefs"});
    EXPECT_EQ(none.code, 0) << none.err;
    // A NULL blob still prints the header line but no data rows.
    EXPECT_EQ(none.out, "depth,thick,res,perm,res_min,res_max,res_flag,thick_flag\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Row 3 is past the two records and row 0 is not a valid number; each failure is reported with
    // exit code 1.
    const Case failures[] = {
        {{"blob", database, "SELECT * FROM [Initial Inversion Models]", "3", "LayerDefs"}, "returned 2 records"},
        {{"blob", database, "SELECT * FROM [Initial Inversion Models]", "0", "LayerDefs"}, "is not a row number"},
        {{"blob", database, "SELECT * FROM [Initial Inversion Models]", "1", "Depth"}, "has no column"},
        {{"blob", database, "SELECT * FROM [Initial Inversion Models]", "1", "Name"}, "not a blob column"},
    };
    for (const Case& c : failures) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(DbCommandsTest, FixDtmRunsSilentlyOnceAndDbInfoWritesTheReport)
{
    const CliRun first = Cli({"fixdtm", database});
    EXPECT_EQ(first.code, 0) << first.err;
    // The first run reports the records it changed in each of the three tables.
    EXPECT_EQ(first.out, "Location Lookup: 2\nStations Table: 2\nStations Inversions Table: 2\n");
    const CliRun second = Cli({"fixdtm", database});
    EXPECT_EQ(second.code, 0) << second.err;
    // The second run recognises the database it already changed, still exits with 0, and changes
    // nothing.
    EXPECT_EQ(second.out, "Query has already been run on this database!\n");

    const std::filesystem::path report = folder / "info.txt";
    const CliRun info = Cli({"dbinfo", database, report.string()});
    EXPECT_EQ(info.code, 0) << info.err;
    // rfind(..., 0) == 0 checks that the report starts with this text. The settings table, created
    // empty in SetUp, shows one record here after the two fixdtm runs.
    EXPECT_EQ(ReadWholeFile(report)->rfind("Table\tField\tFieldType\tFieldSize\r\nDatabase Display Settings\tName\t"
                                           "WideString\t50\tRecords: 1\r\n",
                                           0),
              0u);
}

TEST_F(DbCommandsTest, LookupAppendsEachRowsFirstRecord)
{
    const std::filesystem::path csv = folder / "models.csv";
    // Model 3 has no matching record in the database, so its lookup finds nothing.
    std::ofstream(csv) << "Model,Note\n1,first\n3,none\n2,second\n";
    const CliRun run = Cli({"lookup", database, csv.string(),
                            "SELECT Name, NumLayers FROM [Initial Inversion Models] WHERE ID = XXXHOLEIDXXX"});
    EXPECT_EQ(run.code, 0) << run.err;
    // XXXHOLEIDXXX is replaced by each row's first-column value. A row with no match gets empty
    // cells, and the query's column names are appended to the header.
    EXPECT_EQ(run.out, "Model,Note,Name,NumLayers\n1,first,\"Half space\",1\n3,none,,\n2,second,Empty,0\n");
    const CliRun byName =
        Cli({"lookup", database, csv.string(), "SELECT ID FROM [Initial Inversion Models] WHERE Name = '@K'",
             "--column", "2", "--placeholder", "@K"});
    EXPECT_EQ(byName.code, 0) << byName.err;
    // Keys from column 2 ("first", "none", "second") match no Name, so no column is appended, not
    // even in the header.
    EXPECT_EQ(byName.out, "Model,Note\n1,first\n3,none\n2,second\n");
    const CliRun absent = Cli({"lookup", database, csv.string(), "SELECT 1"});
    EXPECT_EQ(absent.code, 1);
    // A query that lacks the placeholder is refused before any row is looked up.
    EXPECT_NE(absent.err.find("does not occur in the query"), std::string::npos);
    const CliRun failing = Cli({"lookup", database, csv.string(), "SELECT * FROM Nowhere WHERE x = XXXHOLEIDXXX"});
    EXPECT_EQ(failing.code, 1);
    EXPECT_EQ(failing.err, "vorlix-cli lookup: no such table: Nowhere\n");
    // Column 0 parses as an argument but is refused with exit code 1, not with a usage error.
    EXPECT_EQ(Cli({"lookup", database, csv.string(), "X", "--column", "0"}).code, 1);
    // Without a query the argument count is wrong, which gives a usage error.
    EXPECT_EQ(Cli({"lookup", database, csv.string()}).code, kUsageError);
}

TEST_F(DbCommandsTest, ToSqliteCopiesTheDatabase)
{
    const std::filesystem::path copy = folder / "copy.sqlite";
    const CliRun run = Cli({"to-sqlite", database, copy.string()});
    EXPECT_EQ(run.code, 0) << run.err;
    // The copy counts as faithful when both databases list the same tables.
    EXPECT_EQ(Cli({"tables", copy.string()}).out, Cli({"tables", database}).out);
    // A target without the SQLite extension is refused with exit code 1.
    EXPECT_EQ(Cli({"to-sqlite", database, (folder / "copy.csv").string()}).code, 1);
}

TEST_F(DbCommandsTest, WrongUsageAndBadDatabasesFail)
{
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // The .mdb extension on a plain text file checks that the contents are rejected, not just a
    // missing file.
    std::ofstream(folder / "fake.mdb") << "not an Access database";
    const Case cases[] = {
        {{"tables"}, kUsageError},
        {{"fields", database}, kUsageError},
        {{"sql", database}, kUsageError},
        {{"blob", database, "SELECT 1"}, kUsageError},
        {{"fixdtm"}, kUsageError},
        {{"to-sqlite", database}, kUsageError},
        {{"tables", (folder / "missing.sqlite").string()}, 1},
        {{"tables", (folder / "fake.mdb").string()}, 1},
        {{"sql", (folder / "fake.mdb").string(), "SELECT 1"}, 1},
    };
    // Every misuse has to explain itself on standard error and leave standard output empty.
    for (const Case& c : cases) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args[0];
        EXPECT_FALSE(run.err.empty());
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
}  // namespace vorlix::cli
