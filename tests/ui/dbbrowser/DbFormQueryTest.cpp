// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "DbFormHarness.h"
#include "core/db/QueryText.h"

using namespace vorlix;
using vorlix::test::DbFormHarness;

namespace {

// The six columns of the Stations Table default select, so Elevation is column 5 of the grid.
const char* kStationColumns = "[ID], [Line], [Station], [Easting], [Northing], [Elevation]";

// Reads a label by object name, such as the RECORDS and EXEC TIME labels.
QString LabelText(DbFormHarness& harness, const char* name)
{
    return harness.Find<QLabel>(name)->text();
}

}  // namespace

/// Tables, the default select, custom queries and their history, SQL files, grids saved as CSV and the report.
class DbFormQueryTest : public QObject {
    Q_OBJECT

private slots:
    // Four cases over CheckBox2 (count only), CheckBoxLimitDisplay and EditMaxRows.
    void clickingATableRunsItsDefaultSelect_data()
    {
        QTest::addColumn<bool>("countOnly");
        QTest::addColumn<bool>("limit");
        QTest::addColumn<QString>("maxRows");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("gridRows");
        QTest::addColumn<QString>("records");
        const QString all = QString("SELECT ") + kStationColumns + " FROM [Stations Table]";
        const QString top25 = QString("SELECT TOP 25 ") + kStationColumns + " FROM [Stations Table]";
        // Count only keeps the statement but fills just the header, while the label still counts
        // all 300 records.
        QTest::newRow("count only") << true << false << "1000" << all << 1 << "RECORDS: 300";
        // With the limit unchecked, a max of 25 is ignored.
        QTest::newRow("all rows") << false << false << "25" << all << 301 << "RECORDS: 300";
        // TOP 25 is put into the statement: 26 grid rows is the header plus 25.
        QTest::newRow("limited") << false << true << "25" << top25 << 26 << "RECORDS: 25";
        // A max that is not a number leaves the statement without TOP and shows every row.
        QTest::newRow("limit not a number") << false << true << "x" << all << 301 << "RECORDS: 300";
    }

    void clickingATableRunsItsDefaultSelect()
    {
        QFETCH(bool, countOnly);
        QFETCH(bool, limit);
        QFETCH(QString, maxRows);
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        // All three options are set before the click, because the click runs the select.
        harness.Find<QCheckBox>("CheckBox2")->setChecked(countOnly);
        harness.Find<QCheckBox>("CheckBoxLimitDisplay")->setChecked(limit);
        harness.Find<QLineEdit>("EditMaxRows")->setText(maxRows);

        QVERIFY(harness.ClickTable("Stations Table"));
        QTEST(harness.Memo("Memo1")->toPlainText(), "statement");
        QTEST(harness.Grid("StringGrid1")->Grid().RowCount(), "gridRows");
        QTEST(LabelText(harness, "StaticText1"), "records");
        QCOMPARE(harness.Cell("StringGrid1", 5, 0), QString("Elevation"));
        QCOMPARE(harness.PanelText("StatusBar2", 1), QString("Stations Table"));
        QCOMPARE(harness.Find<QListWidget>("ListBox2")->count(), 6);
        // Shown because no column of the select holds a blob; compare the next test.
        QVERIFY(harness.Button("ButtonUpdate")->isVisibleTo(&harness.Form()));
    }

    void aDefaultSelectThatMeetsABlobHidesUpdate()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        harness.Find<QCheckBox>("CheckBox2")->setChecked(false);
        QVERIFY(harness.ClickTable("Initial Inversion Models"));
        // The cell text is a placeholder, while the 32 bytes are kept as the cell's object.
        QCOMPARE(harness.Cell("StringGrid1", 3, 1), QString("<BLOB>"));
        QCOMPARE(harness.Grid("StringGrid1")->Grid().Object(3, 1)->size(), 32u);
        QVERIFY(!harness.Button("ButtonUpdate")->isVisibleTo(&harness.Form()));
    }

    void customSelectsFillTheGridAndActionStatementsCountRows()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        // The statement is lower case and still runs; grid rows are the header plus 50.
        harness.Execute("select [ID], [Elevation] from [Stations Table] where [Line] = 1010");
        QCOMPARE(LabelText(harness, "StaticText1"), QString("RECORDS: 50"));
        QVERIFY(LabelText(harness, "StaticText2").startsWith("EXEC TIME (sec): "));
        QCOMPARE(harness.Grid("StringGrid2")->Grid().RowCount(), 51);
        QCOMPARE(harness.Cell("StringGrid2", 1, 0), QString("Elevation"));

        harness.Execute("UPDATE [Stations Table] SET [Elevation] = 0 WHERE [Line] = 1010");
        QCOMPARE(LabelText(harness, "StaticText1"), QString("RECORDS: 50"));
        QCOMPARE(harness.Grid("StringGrid2")->Grid().RowCount(), 51);  // the grid keeps the select's rows
        harness.Execute("SELECT [Elevation] FROM [Stations Table] WHERE [Line] = 1010 AND [Elevation] <> 0");
        QCOMPARE(LabelText(harness, "StaticText1"), QString("RECORDS: 0"));
        QCOMPARE(harness.Grid("StringGrid2")->Grid().RowCount(), 2);  // the header and one empty row

        // A failing statement shows the database's message and stays out of the history.
        harness.Execute("SELECT * FROM [No Such Table]");
        // Exactly one message, from the database.
        QCOMPARE(harness.dialogs.messages.size(), 1);
        QVERIFY2(harness.dialogs.messages[0].contains("No Such Table"), qPrintable(harness.dialogs.messages[0]));
        // The failed query leaves the previous result in the grid.
        QCOMPARE(harness.Grid("StringGrid2")->Grid().RowCount(), 2);
    }

    void theHistorySurvivesARestart()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        QPushButton* prior = harness.Button("ButtonPrior");
        // Disabled while the history is empty.
        QVERIFY(!prior->isEnabled());
        harness.Execute("SELECT Count(*) FROM [Stations Table]");
        harness.Execute("SELECT [Name] FROM [Inversion Control]\n  WHERE [ID] > 1");
        harness.Execute("select count(*) from [stations table]");  // the same statement: it moves to the end
        QVERIFY(prior->isEnabled());
        // After running, the history position is at its end, so there is nothing newer.
        QVERIFY(!harness.Button("ButtonNext")->isEnabled());

        // Settings are written on close into the harness's temporary folder and read back by the
        // new window.
        QVERIFY(harness.Restart({database}));
        prior = harness.Button("ButtonPrior");
        QPushButton* next = harness.Button("ButtonNext");
        auto* memo = harness.Memo("Memo2");
        // The editor starts empty; the history is only recalled on request.
        QVERIFY(memo->Lines().isEmpty());
        prior->click();
        // Three runs left two entries: the repeated count statement merged with the first and kept
        // its latest spelling.
        QCOMPARE(memo->Lines(), QStringList{"select count(*) from [stations table]"});
        QVERIFY(next->isEnabled() == false && prior->isEnabled());
        prior->click();
        // The multi-line statement comes back line for line, indent included.
        QCOMPARE(memo->Lines(), (QStringList{"SELECT [Name] FROM [Inversion Control]", "  WHERE [ID] > 1"}));
        // At the oldest of the two entries.
        QVERIFY(!prior->isEnabled());
        next->click();
        QCOMPARE(memo->Lines(), QStringList{"select count(*) from [stations table]"});

        // A recalled statement runs as it was written.
        harness.ClickAndWait("ButtonExecute");
        QCOMPARE(LabelText(harness, "StaticText1"), QString("RECORDS: 1"));
        // Cell (0, 1) is Count(*): all 300 stations.
        QCOMPARE(harness.Cell("StringGrid2", 0, 1), QString("300"));
    }

    void storedTemplateAndTheSelectQueryButtonFillTheEditor()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        auto* templates = harness.Find<QListWidget>("ListBox5");
        QCOMPARE(templates->item(0)->text(), QString("Control ID and Model ID"));
        const QRect rect = templates->visualItemRect(templates->item(0));
        QTest::mouseClick(templates->viewport(), Qt::LeftButton, {}, rect.center());
        // The double-click loads the template into Memo2 and brings the Custom Query page to the
        // front.
        QTest::mouseDClick(templates->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(harness.Find<QTabWidget>("PageControl1")->currentIndex(), int(vorlix::test::kCustomQueryPage));
        QCOMPARE(harness.Memo("Memo2")->Lines(), QStringList{QString::fromStdString(db::SqlTemplates()[0].sql)});
        harness.ClickAndWait("ButtonExecute");
        QCOMPARE(LabelText(harness, "StaticText1"), QString("RECORDS: 4"));
        QCOMPARE(harness.Cell("StringGrid2", 12, 0), QString("LayerDefs"));

        QVERIFY(harness.ClickTable("Inversion Control"));
        // Copies the default select from Memo1 into Memo2 and runs it: five rows, the header plus
        // 4 controls.
        harness.ClickAndWait("ButtonLoadSelectQuery");
        QCOMPARE(harness.Memo("Memo2")->toPlainText(), harness.Memo("Memo1")->toPlainText());
        QCOMPARE(harness.Grid("StringGrid2")->Grid().RowCount(), 5);
        QCOMPARE(harness.Cell("StringGrid2", 1, 4), QString("Line inversion run 4"));
    }

    void sqlIsSavedAndLoadedFromTheEditorOfThePageInFront()
    {
        DbFormHarness harness;
        // A parameter that is no database: saving and loading SQL work without one.
        QVERIFY(harness.Start({"/nothing"}));
        harness.ShowPage(vorlix::test::kCustomQueryPage);
        harness.Memo("Memo2")->setPlainText("SELECT 1\nFROM t");
        // The scripted save dialog answers with the next queued path.
        harness.dialogs.files.enqueue(harness.Path("saved.sql"));
        harness.Button("ButtonSaveSQL")->click();
        // Lines are written with CRLF ends, including after the last one.
        QCOMPARE(harness.ReadFile(harness.Path("saved.sql")), QByteArray("SELECT 1\r\nFROM t\r\n"));
        QCOMPARE(harness.PanelText("StatusBar1", 0), harness.Path("saved.sql"));
        const ui::FileDialogOptions& save = harness.dialogs.fileDialogs[0];
        QCOMPARE(save.title, QString("Select file to save SQL"));
        // The filter is a "description|pattern" pair.
        QCOMPARE(save.filter, QString("SQL Queries (*.sql)|*.sql"));
        QCOMPARE(save.fileName, QString("query.sql"));
        QCOMPARE(save.defaultExtension, QString("sql"));

        // The Lookup page's load button fills Memo3, the editor on that page.
        harness.ShowPage(vorlix::test::kLookupPage);
        harness.dialogs.files.enqueue(harness.Path("saved.sql"));
        harness.Button("ButtonLoadSQL2")->click();
        QCOMPARE(harness.Memo("Memo3")->Lines(), (QStringList{"SELECT 1", "FROM t"}));
        QCOMPARE(harness.dialogs.fileDialogs[1].title, QString("Select SQL file"));

        // Cancelled dialogs change nothing; a file that cannot be read is reported.
        harness.Button("ButtonLoadSQL2")->click();
        // The file queue is empty, so the dialog counts as cancelled and the editor keeps its
        // text.
        QCOMPARE(harness.Memo("Memo3")->Lines(), (QStringList{"SELECT 1", "FROM t"}));
        harness.dialogs.files.enqueue(harness.Path("missing.sql"));
        harness.Button("ButtonLoadSQL2")->click();
        QCOMPARE(harness.dialogs.messages.size(), 1);
        // The report names the file that could not be read.
        QVERIFY(harness.dialogs.messages[0].contains("missing.sql"));
    }

    void rightClickSavesAGridAsCsv()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        harness.Execute("SELECT [Name], [Setting] FROM [Database Display Settings]");
        const QString csv = harness.Path("settings.csv");
        harness.dialogs.files.enqueue(csv);
        DbFormHarness::RightClick(harness.Grid("StringGrid2"));
        QCOMPARE(harness.dialogs.fileDialogs.size(), 1);
        QCOMPARE(harness.dialogs.fileDialogs[0].title, QString("Safe Grid To File..."));
        // The save dialog opens in the database's folder.
        QCOMPARE(harness.dialogs.fileDialogs[0].initialFolder, QFileInfo(database).absolutePath());
        // Only the value with spaces is quoted; every line ends in CRLF.
        QCOMPARE(harness.ReadFile(csv), QByteArray("Name,Setting\r\nUnits,metres\r\nColourScale,Rainbow\r\n"
                                                   "Survey,\"Example helicopter TEM survey\"\r\n"));
        QCOMPARE(harness.dialogs.messages, QStringList{"Saved data to file"});

        // The blob grid answers the right-click too; a folder that does not exist gives the saving error.
        harness.dialogs.files.enqueue(harness.Path("no folder/blob.csv"));
        // The parent folder does not exist, so writing fails.
        DbFormHarness::RightClick(harness.Grid("StringGridBlob"));
        QCOMPARE(harness.dialogs.messages.size(), 2);
        QVERIFY2(harness.dialogs.messages[1].startsWith("Error Saving File: "),
                 qPrintable(harness.dialogs.messages[1]));
        // No queued path: the dialog is cancelled and no message is added.
        DbFormHarness::RightClick(harness.Grid("StringGrid1"));  // cancelled
        QCOMPARE(harness.dialogs.messages.size(), 2);
    }

    void saveDbInfoWritesTheReportOfTheFirstThreeTables()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        const QString report = harness.Path("info.txt");
        harness.dialogs.files.enqueue(report);
        // The menu action starts background work, so the report exists only after WaitForWork.
        harness.Find<QAction>("SaveDBInfo1")->trigger();
        QVERIFY(harness.WaitForWork());
        QCOMPARE(harness.dialogs.fileDialogs[0].initialFolder, QFileInfo(database).absolutePath());
        const QList<QByteArray> lines = harness.ReadFile(report).split('\n');
        QCOMPARE(lines.size(), 17);  // header, 2 + 4 + 9 fields, and the empty piece after the last line end
        // Fields are tab-separated and lines end in CRLF, so splitting on '\n' leaves '\r' on each
        // piece.
        QCOMPARE(lines[0], QByteArray("Table\tField\tFieldType\tFieldSize\r"));
        QCOMPARE(lines[1], QByteArray("Database Display Settings\tName\tWideString\t50\tRecords: 3\r"));
        QCOMPARE(lines[6], QByteArray("Initial Inversion Models\tLayerDefs\tBlob\t0\tRecords: 5\r"));
        QCOMPARE(lines[15], QByteArray("Inversion Control\tTxRxPairs\tWideString\t50\tRecords: 4\r"));
        QVERIFY(harness.dialogs.messages.isEmpty());
    }
};

// Builds the test executable, which runs each private slot in turn; data slots feed their rows to
// the matching test.
QTEST_MAIN(DbFormQueryTest)
#include "DbFormQueryTest.moc"
