// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>

#include "DbFormHarness.h"

using namespace vorlix;
using vorlix::test::DbFormHarness;

namespace {

// Statements long enough that a test can watch them run and cancel them.
constexpr int kLongBatchLines = 2000;
// Makes the lookup CSV this many key rows long, so the lookup cannot finish before the test
// cancels it.
constexpr int kLongLookupRows = 3000;
// %1 is filled with the line's index, so every statement names its column differently (N0, N1, …).
// The self-join of 300 stations counts 90000 rows.
const QString kSlowCount = QStringLiteral("SELECT Count(*) AS N%1 FROM [Stations Table] AS a, [Stations Table] AS b");

}  // namespace

/// "Execute - Query per line" and the lookup page with its CSV table, running in the background.
class DbFormBatchLookupTest : public QObject {
    Q_OBJECT

private slots:
    // The five lines include a blank one. The blank line produces no output row, yet it still
    // counts toward the progress maximum of 5. In the grid, the UPDATE gives one row starting with
    // its line number, and the SELECT gives its header row and three records. The failing SELECT
    // gives a row with its line number, "Line_4" and an error naming the table. The DELETE gives
    // one row starting with 5. That makes 7 rows in all.
    void batchRecordsEveryLineAndGoesOnAfterAnError()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        harness.ShowPage(vorlix::test::kCustomQueryPage);
        harness.Memo("Memo2")->setPlainText(
            "UPDATE [Stations Table] SET [Elevation] = [Elevation] + 1 WHERE [Line] = 1010\n"
            "\n"
            "SELECT [Name], [Setting] FROM [Database Display Settings]\n"
            "SELECT * FROM [Nowhere]\n"
            "DELETE FROM [Database Display Settings] WHERE [Name] = 'Units'");
        harness.ClickAndWait("ButtonExecuteQueryPerLine");

        const StringGrid& grid = harness.Grid("StringGrid2")->Grid();
        QCOMPARE(grid.RowCount(), 7);
        QCOMPARE(harness.Row("StringGrid2", 0).mid(0, 3), (QStringList{"1", "50", "50"}));  // the first line
        QCOMPARE(harness.Row("StringGrid2", 1).mid(0, 2), (QStringList{"Name", "Setting"}));
        QCOMPARE(harness.Row("StringGrid2", 2).mid(0, 2), (QStringList{"Units", "metres"}));
        // Values are joined unquoted, so the blanks of a value split it into cells.
        QCOMPARE(harness.Row("StringGrid2", 4).mid(0, 5),
                 (QStringList{"Survey", "Example", "helicopter", "TEM", "survey"}));
        QCOMPARE(harness.Row("StringGrid2", 5).mid(0, 2), (QStringList{"4", "Line_4"}));
        QVERIFY2(harness.Row("StringGrid2", 5)[2].contains("Nowhere"), qPrintable(harness.Row("StringGrid2", 5)[2]));
        QCOMPARE(harness.Row("StringGrid2", 6).mid(0, 3), (QStringList{"5", "1", "51"}));

        // A batch that runs to its end reports "Complete" once, even though one of its lines
        // failed.
        QCOMPARE(harness.dialogs.messages, QStringList{"Complete"});
        QCOMPARE(harness.Find<QLabel>("StaticText1")->text(), QString("RECORDS: 1"));
        auto* progress = harness.Find<QProgressBar>("ProgressBar1");
        QVERIFY(progress->isVisibleTo(&harness.Form()));  // left at its end
        QCOMPARE(progress->value(), progress->maximum());
        QCOMPARE(progress->maximum(), 5);
        // The statements that ran joined the history, the failing one did not: the history points at the last
        // statement, and "<" steps back from it.
        harness.Button("ButtonPrior")->click();
        QCOMPARE(harness.Memo("Memo2")->Lines(),
                 QStringList{"SELECT [Name], [Setting] FROM [Database Display Settings]"});
        harness.Button("ButtonPrior")->click();
        QVERIFY(harness.Memo("Memo2")->Lines().front().startsWith("UPDATE [Stations Table]"));
    }

    // The click returns at once while the form is busy, because the statements run in the
    // background. The test waits until at least one statement's header and count have arrived.
    void aLongBatchIsCancelledFromTheStatusBarAndKeepsItsRows()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        harness.ShowPage(vorlix::test::kCustomQueryPage);
        // Each line joins the 300 stations with themselves: a few milliseconds a statement.
        QStringList lines;
        for (int i = 0; i < kLongBatchLines; ++i) lines << kSlowCount.arg(i);
        harness.Memo("Memo2")->setPlainText(lines.join('\n'));
        ui::StringGridView* grid = harness.Grid("StringGrid2");
        harness.Button("ButtonExecuteQueryPerLine")->click();
        QVERIFY(harness.Form().IsBusy());
        QTRY_VERIFY(grid->GridModel()->rowCount() >= 3);

        // The window is usable meanwhile: moved, resized, the grid scrolled and a cell selected, and the controls
        // that would start other database work are disabled.
        const QRect before = harness.Form().geometry();
        harness.Form().move(before.topLeft() + QPoint(40, 30));
        harness.Form().resize(before.size() + QSize(60, 40));
        QTRY_COMPARE(harness.Form().size(), before.size() + QSize(60, 40));
        QVERIFY(!harness.Button("ButtonExecute")->isEnabled());
        QVERIFY(!harness.Find<QListWidget>("ListBoxTables")->isEnabled());
        // SelectCell takes grid row 2, which is model row 1. Rows keep being appended below it
        // without moving the current cell.
        grid->SelectCell(0, 2);
        const int rowsWhenSelected = grid->GridModel()->rowCount();
        QTRY_VERIFY(grid->GridModel()->rowCount() > rowsWhenSelected);  // rows appended under the selection
        QCOMPARE(grid->currentIndex().row(), 1);
        QVERIFY(harness.Form().IsBusy());

        // The cancel button in the status bar stops the batch, and WaitForWork waits for the
        // background work to end.
        QTest::mouseClick(harness.Find<QPushButton>("ButtonCancelTask"), Qt::LeftButton);
        QVERIFY(harness.WaitForWork());
        const int kept = grid->Grid().RowCount();
        // Each statement adds at most two rows, a header and its count. So 2 × 2000 rows would
        // mean every line ran, and fewer shows the batch stopped early.
        QVERIFY2(kept >= 3 && kept < 2 * kLongBatchLines, qPrintable(QString::number(kept)));
        // Every row kept is whole: a header line and its count, or a count.
        QCOMPARE(harness.Row("StringGrid2", 0), QStringList{"N0"});
        QCOMPARE(harness.Row("StringGrid2", 1), QStringList{"90000"});
        QCOMPARE(grid->currentIndex().row(), 1);
        QVERIFY(harness.dialogs.messages.isEmpty());  // no "Complete"
        QVERIFY(harness.PanelText("StatusBar1", 0).startsWith("Batch cancelled"));
        auto* progress = harness.Find<QProgressBar>("ProgressBar1");
        QVERIFY(progress->value() < progress->maximum());  // left where it stopped
        QVERIFY(harness.Button("ButtonExecute")->isEnabled());

        // The database is usable again at once.
        harness.Execute("SELECT Count(*) AS N FROM [Stations Table]");
        QCOMPARE(harness.Cell("StringGrid2", 0, 1), QString("300"));
    }

    // Running a short count first leaves "300" in the grid, so the end of the test can show that a
    // cancelled query does not replace the last result.
    void aLongQueryIsStoppedInTheMiddleOfItsStatement()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        harness.Execute("SELECT Count(*) AS N FROM [Stations Table]");
        harness.ShowPage(vorlix::test::kCustomQueryPage);
        // 27 million joined rows: far longer than the test waits.
        harness.Memo("Memo2")->setPlainText(
            "SELECT Count(*) AS N FROM [Stations Table] AS a, [Stations Table] AS b, [Stations Table] AS c");
        harness.Button("ButtonExecute")->click();
        QVERIFY(harness.Form().IsBusy());
        // The wait gives the query time to start. Escape only reaches the form once its window is
        // active. WaitForWork(5000) gives cancellation at most five seconds, far less than the
        // query needs, so the statement must be stopped partway through.
        QTest::qWait(100);
        QVERIFY(QTest::qWaitForWindowActive(&harness.Form()));
        QTest::keyClick(&harness.Form(), Qt::Key_Escape);
        QVERIFY(harness.WaitForWork(5000));
        QVERIFY(harness.dialogs.messages.isEmpty());
        QCOMPARE(harness.PanelText("StatusBar1", 0), QString("The query was cancelled."));
        QCOMPARE(harness.Cell("StringGrid2", 0, 1), QString("300"));  // the grid keeps the last result
    }

    void aLookupIsCancelledWithEscapeAndKeepsTheRowsItFilled()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        // Builds a "Line" header and 3000 keys cycling through 1010, 1020, …, 1060 (i % 6). Every
        // key's count must come out as 15000.
        QByteArray keys = "Line\r\n";
        for (int i = 0; i < kLongLookupRows; ++i) keys += QByteArray::number(1010 + 10 * (i % 6)) + "\r\n";
        harness.WriteFile("lines.csv", keys);
        QVERIFY(harness.Start({database}));
        // Dropping the CSV on the form loads it into the lookup grid, the way a file dropped from
        // a file manager would.
        harness.Form().FormDropFiles({harness.Path("lines.csv")});
        harness.Memo("Memo3")->setPlainText(
            "SELECT Count(*) AS N FROM [Stations Table] AS a, [Stations Table] AS b WHERE a.[Line] = XXXHOLEIDXXX");
        ui::StringGridView* grid = harness.Grid("StringGridLookup");
        harness.Button("Button10")->click();
        QVERIFY(harness.Form().IsBusy());
        // The running lookup adds a result column headed "N". The grid stays read-only until the
        // lookup ends, and becomes editable again after the cancel.
        QTRY_COMPARE(grid->GridModel()->columnCount(), 2);
        QTRY_VERIFY(!harness.Cell("StringGridLookup", 1, 2).isEmpty());
        QCOMPARE(grid->GridModel()->headerData(1, Qt::Horizontal).toString(), QString("N"));
        QVERIFY(!grid->GridModel()->flags(grid->GridModel()->index(0, 0)).testFlag(Qt::ItemIsEditable));

        QVERIFY(QTest::qWaitForWindowActive(&harness.Form()));
        QTest::keyClick(&harness.Form(), Qt::Key_Escape);
        QVERIFY(harness.WaitForWork());
        int filled = 0;
        // Walks down from grid row 1 and stops at the first empty result cell. Every filled cell
        // above it must hold the full count.
        for (int row = 1; row <= kLongLookupRows; ++row) {
            const QString n = harness.Cell("StringGridLookup", 1, row);
            if (n.isEmpty()) break;
            QCOMPARE(n, QString("15000"));  // 50 stations of the line x 300
            ++filled;
        }
        QVERIFY2(filled >= 1 && filled < kLongLookupRows, qPrintable(QString::number(filled)));
        // The last key row has no result, which shows the lookup did not reach the end.
        QVERIFY(harness.Cell("StringGridLookup", 1, kLongLookupRows).isEmpty());
        QCOMPARE(harness.PanelText("StatusBar1", 0), QString("The lookup was cancelled."));
        QVERIFY(harness.dialogs.messages.isEmpty());
        QVERIFY(grid->GridModel()->flags(grid->GridModel()->index(0, 0)).testFlag(Qt::ItemIsEditable));
    }

    // Every key is 1010, so each row runs the same slow self-join, and the test waits only until
    // the first result arrives.
    void closingTheWindowDuringALookupCancelsItAndCloses()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QByteArray keys = "Line\r\n";
        for (int i = 0; i < kLongLookupRows; ++i) keys += "1010\r\n";
        harness.WriteFile("lines.csv", keys);
        QVERIFY(harness.Start({database}));
        harness.Execute("SELECT [Name] FROM [Inversion Control]");  // joins the history
        harness.Form().FormDropFiles({harness.Path("lines.csv")});
        harness.Memo("Memo3")->setPlainText(
            "SELECT Count(*) AS N FROM [Stations Table] AS a, [Stations Table] AS b WHERE a.[Line] = XXXHOLEIDXXX");
        harness.Button("Button10")->click();
        QTRY_VERIFY(!harness.Cell("StringGridLookup", 1, 1).isEmpty());

        // close() returns false because the close is held back while the lookup stops. The window
        // hides later, without the form staying busy and without any message.
        QVERIFY(!harness.Form().close());  // held back until the lookup has stopped
        QTRY_VERIFY(!harness.Form().isVisible());
        QVERIFY(!harness.Form().IsBusy());
        QVERIFY(harness.dialogs.messages.isEmpty());
        // It closed as a window closes: the query history was written.
        QVERIFY(harness.Restart());
        harness.ShowPage(vorlix::test::kCustomQueryPage);
        harness.Button("ButtonPrior")->click();
        QCOMPARE(harness.Memo("Memo2")->Lines(), QStringList{"SELECT [Name] FROM [Inversion Control]"});
    }

    void lookupAppendsTheFirstRecordOfEachRowsQuery()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        // The key file holds a header and three stations. The ID 999 is not expected to match any
        // record in the table.
        const QString keys = harness.WriteFile("stations.csv", "Hole,StationID\r\nDH1,2\r\nDH2,999\r\nDH3,3\r\n");
        QVERIFY(harness.Start({database}));
        harness.ShowPage(vorlix::test::kLookupPage);
        harness.dialogs.files.enqueue(keys);
        harness.Button("Button9")->click();
        // The open dialog is given its filter in the pipe notation that ToQtFilter converts.
        QCOMPARE(harness.dialogs.fileDialogs[0].filter, QString("Comma Separated Values (*.csv)|*.csv"));
        // The grid holds the header row plus the three key rows.
        QCOMPARE(harness.Grid("StringGridLookup")->Grid().RowCount(), 4);

        // Key column 2 picks StationID, so the spin box counts from 1. The replace field starts as
        // "XXXHOLEIDXXX".
        harness.Find<QSpinBox>("CSpinEditLUCol")->setValue(2);
        QCOMPARE(harness.Find<QLineEdit>("LabeledEditLUReplace")->text(), QString("XXXHOLEIDXXX"));
        harness.Memo("Memo3")->setPlainText(
            "SELECT [Line], [Station], [Elevation] FROM [Stations Table] WHERE [ID] = xxxholeidXXX OR "
            "[ID] = XXXHOLEIDXXX");
        // For each key row, the placeholder in the query is replaced by the key, and the first
        // record's fields are appended after the key columns. A key with no record, DH2 999 here,
        // gets empty cells. Unlike the batch, a finished lookup hides its progress bar.
        harness.ClickAndWait("Button10");
        QVERIFY2(harness.dialogs.messages.isEmpty(), qPrintable(harness.dialogs.messages.join('\n')));
        QCOMPARE(harness.Row("StringGridLookup", 0),
                 (QStringList{"Hole", "StationID", "Line", "Station", "Elevation"}));
        QCOMPARE(harness.Row("StringGridLookup", 1), (QStringList{"DH1", "2", "1010", "2", "367.47"}));
        QCOMPARE(harness.Row("StringGridLookup", 2), (QStringList{"DH2", "999", "", "", ""}));
        QCOMPARE(harness.Row("StringGridLookup", 3), (QStringList{"DH3", "3", "1010", "3", "359.94"}));
        QVERIFY(!harness.Find<QProgressBar>("ProgressBar1")->isVisibleTo(&harness.Form()));

        // The grid is saved as CSV with CR LF line endings, and empty cells leave nothing between
        // the commas.
        const QString saved = harness.Path("looked-up.csv");
        harness.dialogs.files.enqueue(saved);
        harness.Button("Button11")->click();
        QCOMPARE(harness.ReadFile(saved), QByteArray("Hole,StationID,Line,Station,Elevation\r\nDH1,2,1010,2,367.47\r\n"
                                                     "DH2,999,,,\r\nDH3,3,1010,3,359.94\r\n"));
        QCOMPARE(harness.dialogs.messages, QStringList{"Saved data to file"});
    }

    void lookupWithoutThePlaceholderDoesNothingAndAnErrorStopsIt()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        // The key file uses bare LF line endings and has a single column.
        const QString keys = harness.WriteFile("stations.csv", "StationID\n1\n2\n");
        QVERIFY(harness.Start({database}));
        harness.Form().FormDropFiles({keys});
        // When the placeholder does not appear as written, the lookup adds no column and shows no
        // message.
        harness.Memo("Memo3")->setPlainText("SELECT [Line] FROM [Stations Table] WHERE [ID] = xxxholeidxxx");
        harness.ClickAndWait("Button10");  // the placeholder must occur as written
        QVERIFY(harness.dialogs.messages.isEmpty());
        QCOMPARE(harness.Grid("StringGridLookup")->Grid().ColCount(), 1);

        // A query on a missing table stops the lookup with one message naming that table. The grid
        // keeps its single column, and the form is enabled again.
        harness.Memo("Memo3")->setPlainText("SELECT [Line] FROM [No Stations] WHERE [ID] = XXXHOLEIDXXX");
        harness.ClickAndWait("Button10");
        QCOMPARE(harness.dialogs.messages.size(), 1);
        QVERIFY2(harness.dialogs.messages[0].contains("No Stations"), qPrintable(harness.dialogs.messages[0]));
        QCOMPARE(harness.Grid("StringGridLookup")->Grid().ColCount(), 1);
        QVERIFY(harness.Form().isEnabled());
    }
};

QTEST_MAIN(DbFormBatchLookupTest)
#include "DbFormBatchLookupTest.moc"
