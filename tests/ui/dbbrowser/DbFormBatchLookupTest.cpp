// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>

#include "DbFormHarness.h"

using namespace vorlix;
using vorlix::test::DbFormHarness;

/// "Execute - Query per line" and the lookup page with its CSV table.
class DbFormBatchLookupTest : public QObject {
    Q_OBJECT

private slots:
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
        harness.Button("ButtonExecuteQueryPerLine")->click();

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

    void aCloseAskedForDuringABatchWaitsUntilItEnds()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        harness.ShowPage(vorlix::test::kCustomQueryPage);
        harness.Memo("Memo2")->setPlainText(
            "SELECT Count(*) AS N FROM [Stations Table]\nSELECT Count(*) AS M FROM [Inversion Control]");
        // The batch repaints the window after its first statement; the close waiting in the queue arrives then.
        QCoreApplication::postEvent(&harness.Form(), new QCloseEvent);
        harness.Button("ButtonExecuteQueryPerLine")->click();
        QCOMPARE(harness.Row("StringGrid2", 3), QStringList{"4"});
        QCOMPARE(harness.dialogs.messages, QStringList{"Complete"});
        QVERIFY(harness.Form().close());
    }

    void lookupAppendsTheFirstRecordOfEachRowsQuery()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        const QString keys = harness.WriteFile("stations.csv", "Hole,StationID\r\nDH1,2\r\nDH2,999\r\nDH3,3\r\n");
        QVERIFY(harness.Start({database}));
        harness.ShowPage(vorlix::test::kLookupPage);
        harness.dialogs.files.enqueue(keys);
        harness.Button("Button9")->click();
        QCOMPARE(harness.dialogs.fileDialogs[0].filter, QString("Comma Separated Values (*.csv)|*.csv"));
        QCOMPARE(harness.Grid("StringGridLookup")->Grid().RowCount(), 4);

        harness.Find<QSpinBox>("CSpinEditLUCol")->setValue(2);
        QCOMPARE(harness.Find<QLineEdit>("LabeledEditLUReplace")->text(), QString("XXXHOLEIDXXX"));
        harness.Memo("Memo3")->setPlainText(
            "SELECT [Line], [Station], [Elevation] FROM [Stations Table] WHERE [ID] = xxxholeidXXX OR "
            "[ID] = XXXHOLEIDXXX");
        harness.Button("Button10")->click();
        QVERIFY2(harness.dialogs.messages.isEmpty(), qPrintable(harness.dialogs.messages.join('\n')));
        QCOMPARE(harness.Row("StringGridLookup", 0),
                 (QStringList{"Hole", "StationID", "Line", "Station", "Elevation"}));
        QCOMPARE(harness.Row("StringGridLookup", 1), (QStringList{"DH1", "2", "1010", "2", "367.47"}));
        QCOMPARE(harness.Row("StringGridLookup", 2), (QStringList{"DH2", "999", "", "", ""}));
        QCOMPARE(harness.Row("StringGridLookup", 3), (QStringList{"DH3", "3", "1010", "3", "359.94"}));
        QVERIFY(!harness.Find<QProgressBar>("ProgressBar1")->isVisibleTo(&harness.Form()));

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
        const QString keys = harness.WriteFile("stations.csv", "StationID\n1\n2\n");
        QVERIFY(harness.Start({database}));
        harness.Form().FormDropFiles({keys});
        harness.Memo("Memo3")->setPlainText("SELECT [Line] FROM [Stations Table] WHERE [ID] = xxxholeidxxx");
        harness.Button("Button10")->click();  // the placeholder must occur as written
        QVERIFY(harness.dialogs.messages.isEmpty());
        QCOMPARE(harness.Grid("StringGridLookup")->Grid().ColCount(), 1);

        harness.Memo("Memo3")->setPlainText("SELECT [Line] FROM [No Stations] WHERE [ID] = XXXHOLEIDXXX");
        harness.Button("Button10")->click();
        QCOMPARE(harness.dialogs.messages.size(), 1);
        QVERIFY2(harness.dialogs.messages[0].contains("No Stations"), qPrintable(harness.dialogs.messages[0]));
        QCOMPARE(harness.Grid("StringGridLookup")->Grid().ColCount(), 1);
        QVERIFY(harness.Form().isEnabled());
    }
};

QTEST_MAIN(DbFormBatchLookupTest)
#include "DbFormBatchLookupTest.moc"
