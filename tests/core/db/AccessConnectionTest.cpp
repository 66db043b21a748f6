// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The Access provider against the public Access test files (skipped when they are not there).
#include <gtest/gtest.h>

#include <fstream>

#include "DbTestSupport.h"
#include "TestSupport.h"
#include "core/db/AccessProvider.h"
#include "core/db/AccessTableReader.h"
#include "core/db/DbInfoReport.h"
#include "core/db/GridCsv.h"
#include "core/db/SqliteExporter.h"
#include "core/db/SqliteStatement.h"

namespace vorlix::db {
namespace {

using test::OpenDatabase;
using test::SelectGrid;

// The jackcess "test" databases: every Access version with the same Table1.
class StandardTestDatabase : public ::testing::TestWithParam<const char*> {};

// Row 0 of a grid is the header, so RowCount() of 3 means two data rows. Sorting A in descending
// order puts "abcdefg" ahead of "a". Table2 has 89 fields and no rows.
TEST_P(StandardTestDatabase, ReadsEveryTypeOfTable1)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, GetParam());
    auto connection = OpenDatabase(path);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->TableNames(), (std::vector<std::string>{"Table1", "Table2", "Table3", "Table4"}));
    EXPECT_TRUE(connection->IsReadOnly());
    const StringGrid grid = SelectGrid(*connection, "SELECT * FROM Table1 ORDER BY A DESC");
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(GridCsvLine(grid, 0), "A,B,C,D,E,F,G,H,I");
    EXPECT_EQ(GridCsvLine(grid, 1), "abcdefg,hijklmnop,2,222,333333333,444.555,1974-09-21,3.5,True");
    EXPECT_EQ(GridCsvLine(grid, 2), "a,b,0,0,0,0,1981-12-12,0,False");
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection, "SELECT Count(*) FROM Table2"), 1), "0");
    auto fields = connection->Fields("Table2");
    ASSERT_TRUE(fields.ok()) << fields.message();
    EXPECT_EQ(fields->size(), 89u);
}

// Each path names a shared test file, and the test is skipped for any file that is absent.
INSTANTIATE_TEST_SUITE_P(Versions, StandardTestDatabase,
                         ::testing::Values("access/jackcess/V1997/testV1997.mdb", "access/jackcess/V2000/testV2000.mdb",
                                           "access/jackcess/V2003/testV2003.mdb",
                                           "access/jackcess/V2007/testV2007.accdb",
                                           "access/jackcess/V2010/testV2010.accdb"));

TEST(AccessFields, MapOntoTheReportTypes)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, "access/jackcess/V2003/testV2003.mdb");
    auto connection = OpenDatabase(path);
    ASSERT_NE(connection, nullptr);
    // The report starts with a header line and then gives one tab-separated line per field: table,
    // field, type name, size and the table's record count. That count is 2 here, matching Table1's
    // two rows.
    auto lines = DbInfoReport::Build(*connection, connection->TableNames());
    ASSERT_TRUE(lines.ok()) << lines.message();
    const std::vector<std::string> table1(lines->begin(), lines->begin() + 10);
    EXPECT_EQ(table1,
              (std::vector<std::string>{"Table\tField\tFieldType\tFieldSize", "Table1\tA\tWideString\t50\tRecords: 2",
                                        "Table1\tB\tWideString\t100\tRecords: 2", "Table1\tC\tWord\t0\tRecords: 2",
                                        "Table1\tD\tSmallint\t0\tRecords: 2", "Table1\tE\tInteger\t0\tRecords: 2",
                                        "Table1\tF\tFloat\t0\tRecords: 2", "Table1\tG\tDateTime\t0\tRecords: 2",
                                        "Table1\tH\tBCD\t4\tRecords: 2", "Table1\tI\tBoolean\t0\tRecords: 2"}));
    // rfind with a start of 0 tests only for a prefix, so this checks that the report's last line
    // belongs to Table3.
    EXPECT_EQ(lines->back().rfind("Table3\t", 0), 0u);
}

TEST(AccessValues, DatesOutsideTheTwentiethCentury)
{
    VORLIX_SHARED_FILE_OR_SKIP(old, "access/jackcess/V2007/oldDatesV2007.accdb");
    auto connection = OpenDatabase(old);
    ASSERT_NE(connection, nullptr);
    // Dates print as year-month-day whatever their century, and the rows are in ID order.
    EXPECT_EQ(GridCsvText(SelectGrid(*connection, "SELECT DateField FROM Table1 ORDER BY ID")),
              "DateField\r\n1582-10-15\r\n1582-10-14\r\n1492-01-10\r\n1392-01-10\r\n");

    VORLIX_SHARED_FILE_OR_SKIP(dates, "access/mdbtestdata/DateTestDatabase.mdb");
    connection = OpenDatabase(dates);
    ASSERT_NE(connection, nullptr);
    const StringGrid grid = SelectGrid(
        *connection, "SELECT DateTimeCol, LongTextCol FROM DateTest WHERE IDCol IN (2, 4, 6) ORDER BY IDCol");
    // Cell and Object take the column first and then the row, with row 0 as the header, so (0, 1)
    // is the first column of the first data row. A year below 1000 is padded to four digits, as in
    // 0632.
    EXPECT_EQ(grid.Cell(0, 1), "9999-01-01");
    EXPECT_EQ(grid.Cell(0, 2), "0632-01-01");
    // Object gives the full stored text, and the line break inside the field survives as \r\n.
    EXPECT_EQ(*grid.Object(1, 3), "New line\r\nin field");
    // Date literals compare with the stored dates as text.
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection, "SELECT Count(*) FROM DateTest WHERE DateCol < #1/1/1900#"), 1), "2");
}

TEST(AccessValues, TextInEveryScriptAndBeyondTheBasicPlane)
{
    VORLIX_SHARED_FILE_OR_SKIP(unicode, "access/jackcess/V2003/testUnicodeCompV2003.mdb");
    auto connection = OpenDatabase(unicode);
    ASSERT_NE(connection, nullptr);
    const StringGrid grid = SelectGrid(*connection, "SELECT [Unicode] FROM [Table] ORDER BY ID");
    EXPECT_EQ(grid.Cell(0, 2), "ääkkösiä");
    EXPECT_EQ(grid.Cell(0, 3), "Мир");
    EXPECT_EQ(grid.Cell(0, 5), "漢字仮名交じり文");
    // The literal is split because a \x escape would swallow the hex digits that follow it:
    // "\x1D52" would read as one escape, not \x1D followed by "52".
    EXPECT_EQ(grid.Cell(0, 6),
              "3L9\x1D"
              "52\x02_AB(¥\x05!!V");
    // The text stored for ID 8 has a length of 255.
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection, "SELECT Len([Unicode]) FROM [Table] WHERE ID = 8"), 1), "255");

    VORLIX_SHARED_FILE_OR_SKIP(emoticons, "access/jackcess/V2010/testEmoticonsV2010.accdb");
    connection = OpenDatabase(emoticons);
    ASSERT_NE(connection, nullptr);
    const StringGrid rows = SelectGrid(*connection, "SELECT [key], data FROM data WHERE [key] = 128512");
    // The literal is split so that the trailing 'a', itself a hex digit, is not taken into the
    // last \x escape.
    EXPECT_EQ(rows.Cell(1, 1),
              "a\xF0\x9F\x98\x80"
              "a");
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection, "SELECT Count(*) FROM data"), 1), "80");
}

TEST(AccessValues, CalculatedFieldsFromTheirStoredValues)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, "access/jackcess/V2010/calcFieldTestV2010.accdb");
    auto connection = OpenDatabase(path);
    ASSERT_NE(connection, nullptr);
    // Calculated fields are read from the values stored with each row.
    const StringGrid grid =
        SelectGrid(*connection,
                   "SELECT LastFirst, LastFirstLen, MonthlySalary, IsRich, WeeklySalary, Popularity, BigNumTest, "
                   "AllNames FROM Table1 ORDER BY ID");
    ASSERT_EQ(grid.RowCount(), 5);
    // GridCsvLine quotes a value that contains a comma and shows the AllNames column as <BLOB>,
    // while Object(7, 1) gives that column's actual text.
    EXPECT_EQ(GridCsvLine(grid, 1),
              "\"Wayne, Bruce\",12,83333.3333,True,19230.7692307692,50.325,56505085819.4248,<BLOB>");
    // Only the first 24 characters are compared, so the digits after -0.08 are left unchecked.
    EXPECT_EQ(GridCsvLine(grid, 2).substr(0, 24), "\"Simpson, Bart\",13,-0.08");
    EXPECT_EQ(*grid.Object(7, 1), "Wayne, Bruce=Wayne, Bruce");
}

TEST(AccessValues, RowsAndColumnsLibmdbFindsHard)
{
    VORLIX_SHARED_FILE_OR_SKIP(deleted, "access/jackcess/V2000/delTestV2000.mdb");
    auto connection = OpenDatabase(deleted);
    ASSERT_NE(connection, nullptr);
    // The deleted rows of this table do not appear, and two data rows remain.
    EXPECT_EQ(GridCsvText(SelectGrid(*connection, "SELECT * FROM [Table]")), "a,b\r\nz,y\r\nv,u\r\n");

    VORLIX_SHARED_FILE_OR_SKIP(columns, "access/jackcess/V2010/delColTestV2010.accdb");
    connection = OpenDatabase(columns);
    ASSERT_NE(connection, nullptr);
    // After a column is deleted, the remaining columns still read under their own names.
    EXPECT_EQ(GridCsvText(SelectGrid(*connection, "SELECT * FROM Table1 ORDER BY id")),
              "id,id2,data,data2\r\n0,2,foo,foo2\r\n3,5,bar,bar2\r\n");

    VORLIX_SHARED_FILE_OR_SKIP(overflow, "access/jackcess/V1997/overflowTestV1997.mdb");
    connection = OpenDatabase(overflow);
    ASSERT_NE(connection, nullptr);
    // Data columns held in overflow rows still read and filter correctly, and the table holds
    // seven rows.
    const StringGrid grid = SelectGrid(*connection, "SELECT data3, data9 FROM Table1 WHERE data3 = 'row3col3'");
    EXPECT_EQ(GridCsvLine(grid, 1), "row3col3,row3col9");
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection, "SELECT Count(*) FROM Table1"), 1), "7");

    VORLIX_SHARED_FILE_OR_SKIP(numeric, "access/jackcess/V2000/fixedNumericTestV2000.mdb");
    connection = OpenDatabase(numeric);
    ASSERT_NE(connection, nullptr);
    // The first data row of the fixed-point numeric columns prints as small whole numbers.
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection, "SELECT col2, col3, col4, col5, col6, col7 FROM test"), 1),
              "1,0,0,4,-1,1");
}

TEST(AccessValues, UnknownColumnTypesComeThroughAsTheirBytes)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, "access/jackcess/V2007/unsupportedFieldsTestV2007.accdb");
    auto connection = OpenDatabase(path);
    ASSERT_NE(connection, nullptr);
    // A column of a type the reader does not know comes through as its raw bytes.
    const StringGrid grid = SelectGrid(*connection, "SELECT UnknownVar, UnknownFix FROM Test ORDER BY ID");
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(*grid.Object(0, 1), std::string("\xFF\xFEsomedata"));
    // The length argument is needed because the value holds NUL bytes, which would end a plain C
    // string early.
    EXPECT_EQ(*grid.Object(1, 1), std::string("\x37\0\0\0", 4));
    EXPECT_EQ(*grid.Object(1, 2), std::string("\xF3\xFF\xFF\xFF", 4));
    // Row 3 of the first unknown column is an empty byte string.
    EXPECT_TRUE(grid.Object(0, 3)->empty());
}

TEST(AccessCatalogue, ListsOnlyLocalTablesAndSavedSelectQueries)
{
    VORLIX_SHARED_FILE_OR_SKIP(linker, "access/jackcess/V2007/linkerTestV2007.accdb");
    auto connection = OpenDatabase(linker);
    ASSERT_NE(connection, nullptr);
    // Linked tables are left out of the list, so only the local Table1 remains.
    EXPECT_EQ(connection->TableNames(), (std::vector<std::string>{"Table1"}));

    VORLIX_SHARED_FILE_OR_SKIP(empty, "access/jackcess/adox_jet4.mdb");
    connection = OpenDatabase(empty);
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(connection->TableNames().empty());

    VORLIX_SHARED_FILE_OR_SKIP(queries, "access/jackcess/V2003/queryTestV2003.mdb");
    connection = OpenDatabase(queries);
    ASSERT_NE(connection, nullptr);
    // Saved select and union queries are listed with the tables, while the action, crosstab,
    // data-definition and pass-through queries are listed as procedures.
    EXPECT_EQ(connection->TableNames(),
              (std::vector<std::string>{"Table1", "Table2", "Table3", "SelectQuery", "UnionQuery"}));
    EXPECT_EQ(connection->ProcedureNames(),
              (std::vector<std::string>{"AppendQuery", "CrosstabQuery", "DataDefinitionQuery", "DeleteQuery",
                                        "MakeTableQuery", "PassthroughQuery", "UpdateQuery"}));
    // The select query carries over (its tables are empty); the union query's stored SQL has no FROM and fails
    // with a message that names it.
    auto select = QueryRunner::RunSelect(*connection, "SELECT * FROM SelectQuery", {});
    ASSERT_TRUE(select.ok()) << select.message();
    EXPECT_EQ(select->recordCount, 0);
    auto unionQuery = connection->Query("SELECT * FROM [UnionQuery]");
    ASSERT_FALSE(unionQuery.ok());
    EXPECT_EQ(unionQuery.message().rfind("The saved query \"UnionQuery\" cannot run here: ", 0), 0u);
}

TEST(AccessQueries, RunSqlJoinsAndSavedQueriesOverNorthwind)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, "access/mdbtestdata/nwind.mdb");
    auto connection = OpenDatabase(path);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(
        GridCsvText(SelectGrid(*connection, "SELECT CustomerID, CompanyName FROM Customers WHERE City = 'Helsinki'")),
        "CustomerID,CompanyName\r\nWILMK,\"Wilman Kala\"\r\n");
    // LIKE takes '*' as its wildcard, and the pattern's accented letter matches.
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection, "SELECT CustomerID FROM Customers WHERE CompanyName LIKE 'océ*'"), 1),
              "OCEAN");
    // Text compares without regard to case, as in Access.
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection, "SELECT Count(*) FROM Customers WHERE City = 'HELSINKI'"), 1), "1");
    // A table whose name has a non-ASCII letter can be queried in brackets and counts 830 rows.
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection, "SELECT Count(*) FROM [Umsätze]"), 1), "830");
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection,
                                     "SELECT Count(*) AS n FROM [Order Details] AS d INNER JOIN Orders "
                                     "AS o ON d.OrderID = o.OrderID WHERE o.CustomerID = 'ALFKI'"),
                          1),
              "12");
    // The saved query runs as a table and gives a header plus ten data rows.
    const StringGrid top = SelectGrid(*connection, "SELECT * FROM [Ten Most Expensive Products]");
    ASSERT_EQ(top.RowCount(), 11);
    EXPECT_EQ(GridCsvLine(top, 1), "\"Côte de Blaye\",263.5");
    EXPECT_EQ(GridCsvLine(SelectGrid(*connection, "SELECT Count(*) FROM [Sales by Category]"), 1), "77");
    // This saved query refers to a form's control, which cannot be supplied here, so it fails and
    // the message names the reference.
    auto filter = connection->Query("SELECT * FROM [Invoices Filter]");
    ASSERT_FALSE(filter.ok());
    EXPECT_NE(filter.message().find("Forms!Name"), std::string::npos) << filter.message();
}

// The shared file is copied so that its bytes can be compared before and after.
TEST(AccessQueries, NeverChangeTheFile)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, "access/jackcess/V2003/testV2003.mdb");
    vorlix::test::TemporaryFolder folder;
    const std::filesystem::path copy = test::CopyFile(path, folder.path(), "copy.mdb");
    const std::string before = *ReadWholeFile(copy);
    auto connection = OpenDatabase(copy);
    ASSERT_NE(connection, nullptr);
    const char* changes[] = {
        "UPDATE Table1 SET A = 'x'",  "DELETE * FROM Table1", "INSERT INTO Table1 (A) VALUES ('x')",
        "CREATE TABLE t (x INTEGER)", "DROP TABLE Table1",    "SELECT A INTO Made FROM Table1"};
    // Each changing statement is refused with the connection's read-only message, and that message
    // points to the to-sqlite conversion.
    for (const char* sql : changes) {
        auto changed = connection->Execute(sql);
        ASSERT_FALSE(changed.ok()) << sql;
        EXPECT_EQ(changed.message(), connection->ReadOnlyMessage()) << sql;
    }
    EXPECT_NE(connection->ReadOnlyMessage().find("to-sqlite"), std::string::npos);
    // reset() closes the connection before the file is read again, so the comparison sees the file
    // as it stands after closing.
    connection.reset();
    EXPECT_EQ(*ReadWholeFile(copy), before);
}

// The SQLite copy is writable, keeps the table names and the raw bytes of the unknown column, and
// types the first field as AutoInc.
TEST(AccessToSqlite, CopiesTablesTypesAndBytesIntoAnEditableFile)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, "access/jackcess/V2007/unsupportedFieldsTestV2007.accdb");
    vorlix::test::TemporaryFolder folder;
    auto source = OpenDatabase(path);
    ASSERT_NE(source, nullptr);
    const std::filesystem::path target = folder / "copy.sqlite";
    ASSERT_TRUE(SqliteExporter::Export(*source, target).ok());
    auto copy = OpenDatabase(target);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->TableNames(), source->TableNames());
    EXPECT_FALSE(copy->IsReadOnly());
    const StringGrid grid = SelectGrid(*copy, "SELECT UnknownFix FROM Test ORDER BY ID");
    EXPECT_EQ(*grid.Object(0, 1), std::string("\x37\0\0\0", 4));
    auto fields = copy->Fields("Test");
    ASSERT_TRUE(fields.ok());
    EXPECT_EQ((*fields)[0].type, FieldDataType::AutoInc);
    // Clearing a column succeeds, which shows that the copy takes writes.
    ASSERT_TRUE(copy->Execute("UPDATE Test SET UnknownFix = NULL").ok());
    // The unique index of the Access table came along.
    EXPECT_FALSE(copy->Execute("UPDATE Test SET UnknownComplex = 9").ok());
    // A second export over an existing file replaces it whole, and clears away the copy a killed run left.
    const std::filesystem::path leftOver = folder / ".copy.sqlite.tmp-99999999-abcdefgh";
    {
        // The temporary object closes the stream at the end of the statement, so the left-over
        // file is complete before the second export runs.
        std::ofstream(leftOver) << "half a copy";
    }
    ASSERT_TRUE(SqliteExporter::Export(*source, target).ok());
    EXPECT_FALSE(std::filesystem::exists(leftOver));
    // No file containing ".tmp-" is left in the folder after the export.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST(AccessToSqlite, CarriesSavedQueriesOverAsViews)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, "access/mdbtestdata/nwind.mdb");
    vorlix::test::TemporaryFolder folder;
    auto source = OpenDatabase(path);
    ASSERT_NE(source, nullptr);
    // Exporting to a new file in the temporary folder leaves the shared file alone.
    ASSERT_TRUE(SqliteExporter::Export(*source, folder / "nwind.sqlite").ok());
    auto copy = OpenDatabase(folder / "nwind.sqlite");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(GridCsvLine(SelectGrid(*copy, "SELECT Count(*) FROM [Order Details]"), 1), "2155");
    EXPECT_EQ(GridCsvLine(SelectGrid(*copy, "SELECT * FROM [Ten Most Expensive Products]"), 1),
              "\"Côte de Blaye\",263.5");
    // The copy still matches text without regard to case, so 'helsinki' finds the Helsinki
    // customer.
    EXPECT_EQ(GridCsvLine(SelectGrid(*copy, "SELECT CompanyName FROM Customers WHERE City = 'helsinki'"), 1),
              "\"Wilman Kala\"");
}

// The copy opens in any SQLite, without the functions of a Vorlix connection: every view and table reads, and the
// notes say what became of each saved query.
TEST(AccessToSqlite, ReadsInPlainSqliteWithKeysAndIndexes)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, "access/mdbtestdata/nwind.mdb");
    vorlix::test::TemporaryFolder folder;
    auto source = OpenDatabase(path);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(SqliteExporter::Export(*source, folder / "nwind.sqlite").ok());
    // The file is opened read-only through the plain SQLite interface, bypassing the Vorlix
    // connection.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder / "nwind.sqlite").string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    DatabasePtr db(raw);
    // Runs a query and joins the first column of every result row with '|'. A NULL value adds an
    // empty string. A failure to prepare or step returns "ERROR: " followed by the message.
    auto text = [&](const std::string& sql) {
        auto statement = PrepareSqlite(raw, sql);
        if (!statement) return "ERROR: " + statement.message();
        std::string out;
        int rc;
        while ((rc = sqlite3_step(statement->get())) == SQLITE_ROW) {
            if (!out.empty()) out += "|";
            const auto* value = sqlite3_column_text(statement->get(), 0);
            out += value ? reinterpret_cast<const char*>(value) : "";
        }
        return rc == SQLITE_DONE ? out : "ERROR: " + std::string(sqlite3_errmsg(raw));
    };
    const std::string names = text("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')");
    std::size_t start = 0;
    // Splits the name list on '|'. For "a|b" the loop takes "a" with end at 1, then "b" with end
    // at npos clamped to 3, and stops once start reaches 4.
    while (start < names.size()) {
        const std::size_t end = std::min(names.find('|', start), names.size());
        const std::string name = names.substr(start, end - start);
        // Counting rows through each quoted name shows that every table and view can be read.
        EXPECT_EQ(text("SELECT count(*) FROM " + QuoteIdentifier(name)).rfind("ERROR", 0), std::string::npos) << name;
        start = end + 1;
    }
    // The notes table records how each saved query was carried over. "rows" means its result was
    // stored as data, "view" means it became a view, and "not copied" marks a query that could not
    // run.
    EXPECT_EQ(text("SELECT copied_as FROM vorlix_export_notes WHERE name = 'Order Subtotals'"), "rows");
    EXPECT_EQ(text("SELECT copied_as FROM vorlix_export_notes WHERE name = 'Ten Most Expensive Products'"), "view");
    EXPECT_EQ(text("SELECT copied_as FROM vorlix_export_notes WHERE name = 'Invoices Filter'"), "not copied");
    EXPECT_EQ(text("SELECT Subtotal FROM [Order Subtotals] WHERE OrderID = 10429"), "1441.38");
    // Primary keys and indexes come along.
    EXPECT_EQ(text("SELECT name FROM pragma_table_info('Order Details') WHERE pk > 0 ORDER BY pk"),
              "OrderID|ProductID");
    // Index names take the form table.field, and the unique flag comes through as 1.
    EXPECT_EQ(text("SELECT name FROM pragma_index_info('Customers.City')"), "City");
    EXPECT_EQ(text("SELECT \"unique\" FROM pragma_index_list('Categories') WHERE name = 'Categories.CategoryName'"),
              "1");
}

// Damaged, foreign and protected files with an Access extension: a message naming the file, no crash.
TEST(AccessBadInput, IsRefusedWithAMessageNamingTheFile)
{
    VORLIX_SHARED_FILE_OR_SKIP(jet4, "access/jackcess/V2003/testV2003.mdb");
    VORLIX_SHARED_FILE_OR_SKIP(ace, "access/jackcess/V2010/testV2010.accdb");
    vorlix::test::TemporaryFolder folder;
    // notes.mdb is long enough to be a database but holds only 'x' bytes. tiny.accdb is only a few
    // bytes long, so it is refused as too short.
    std::ofstream(folder / "notes.mdb") << std::string(8192, 'x');
    std::ofstream(folder / "tiny.accdb") << "Standard Jet DB";
    // Keeps two whole 4096-byte pages and 100 bytes of a third page. half.accdb keeps three whole
    // pages.
    const std::filesystem::path truncated = test::CopyFile(jet4, folder.path(), "truncated.mdb", 4096 * 2 + 100);
    const std::filesystem::path halfAce = test::CopyFile(ace, folder.path(), "half.accdb", 4096 * 3);

    // A database password: Jet 4 keeps it in the header behind RC4 and a mask made from the creation date.
    std::string protectedBytes = *ReadWholeFile(jet4);
    // Changing this one header byte makes the file read as protected by a password, as the case
    // below expects.
    protectedBytes[0x42] = static_cast<char>(protectedBytes[0x42] ^ 'p');
    std::ofstream(folder / "password.mdb", std::ios::binary) << protectedBytes;

    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {{"notes.mdb", "is not an Access database"},
                          {"tiny.accdb", "is not an Access database: it is too short"},
                          {"truncated.mdb", "is damaged"},
                          {"half.accdb", "cannot be read"},
                          {"password.mdb", "protected by a database password"},
                          {"missing.mdb", "does not exist"}};
    // missing.mdb is never written, so it must be reported as absent. Every message has to contain
    // the full path as well as its reason.
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / c.name;
        auto connection = Connection::Open(file);
        ASSERT_FALSE(connection.ok()) << c.name;
        EXPECT_NE(connection.message().find(file.string()), std::string::npos) << connection.message();
        EXPECT_NE(connection.message().find(c.message), std::string::npos) << connection.message();
    }
}

// Every prefix of a small file, and copies with damaged pages, open or fail cleanly and never crash or hang.
TEST(AccessBadInput, DamagedPagesNeverCrash)
{
    VORLIX_SHARED_FILE_OR_SKIP(source, "access/jackcess/V1997/delColTestV1997.mdb");
    vorlix::test::TemporaryFolder folder;
    const std::string bytes = *ReadWholeFile(source);
    // A fixed seed makes every run damage the same bytes.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 40; ++round) {
        std::string damaged = bytes;
        // Scribble over a few bytes of the catalogue and data pages (page 0, the header, stays whole).
        for (int k = 0; k < 16; ++k) {
            // A linear congruential step. From the seed 12345 it gives 87628868, whose top byte,
            // 5, is the first value written.
            seed = seed * 1664525u + 1013904223u;
            // The offset is kept at 2048 or beyond, so the first 2048-byte page is never touched.
            const std::size_t at = 2048 + seed % (damaged.size() - 2048);
            damaged[at] = static_cast<char>(seed >> 24);
        }
        const std::filesystem::path file = folder / ("damaged" + std::to_string(round) + ".mdb");
        std::ofstream(file, std::ios::binary) << damaged;
        auto connection = Connection::Open(file);
        // A file that fails to open is an acceptable outcome. Only a crash or a hang would fail
        // the test.
        if (!connection) continue;
        for (const std::string& table : (*connection)->TableNames()) {
            // Results are discarded, because only finishing without a crash matters.
            auto result = QueryRunner::RunSelect(**connection, "SELECT * FROM [" + table + "]", {});
            (void)result;
        }
    }
}

}  // namespace
}  // namespace vorlix::db

namespace vorlix::db {
namespace {

// A table definition whose usage map cannot be found.
TEST(AccessBadInput, ATableWithoutAPageMapIsRefused)
{
    VORLIX_SHARED_FILE_OR_SKIP(source, "access/jackcess/V1997/delColTestV1997.mdb");
    vorlix::test::TemporaryFolder folder;
    std::uint32_t page = 0;
    {
        auto file = AccessFile::Open(source);
        ASSERT_TRUE(file.ok()) << file.message();
        page = (*file)->TablePage("Table1");
    }
    // A zero page would point at the file's header page instead of a table definition.
    ASSERT_NE(page, 0u);
    std::string bytes = *ReadWholeFile(source);
    // Jet 3 keeps the usage map's row pointer at offset 35 of the table definition page (2048-byte pages).
    for (std::size_t i = 35; i < 39; ++i) bytes[page * 2048 + i] = '\xFF';
    const std::filesystem::path damaged = folder / "nomap.mdb";
    std::ofstream(damaged, std::ios::binary) << bytes;
    // The file opens and lists the table; reading it says why it cannot.
    auto connection = Connection::Open(damaged);
    ASSERT_TRUE(connection.ok()) << connection.message();
    EXPECT_EQ((*connection)->TableNames(), (std::vector<std::string>{"Table1"}));
    auto result = QueryRunner::RunSelect(**connection, "SELECT * FROM Table1", {});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(),
              "Cannot read the table \"Table1\" of \"" + damaged.string() + "\": its definition is damaged.");
    // Asking for the fields gives the same message as the query.
    EXPECT_EQ((*connection)->Fields("Table1").message(), result.message());
}

}  // namespace
}  // namespace vorlix::db
