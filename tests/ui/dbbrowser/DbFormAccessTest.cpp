// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QAction>
#include <QCheckBox>
#include <QLabel>

#include "DbFormHarness.h"

using namespace vorlix;
using vorlix::test::DbFormHarness;

/// The window on a real Access file: browsing and querying work, anything that would write is refused with the
/// read-only message, and the window stays usable afterwards.
class DbFormAccessTest : public QObject {
    Q_OBJECT

private slots:
    void browsesAndQueriesButNeverWrites()
    {
        VORLIX_SHARED_FILE_OR_QSKIP(nwind, "access/mdbtestdata/nwind.mdb");
        DbFormHarness harness;
        QVERIFY(harness.Start({nwind}));
        auto* tables = harness.Find<QListWidget>("ListBoxTables");
        QVERIFY(!tables->findItems("Umsätze", Qt::MatchExactly).isEmpty());
        QVERIFY(!tables->findItems("Invoices", Qt::MatchExactly).isEmpty());  // a saved select query

        harness.Find<QCheckBox>("CheckBox2")->setChecked(false);
        QVERIFY(harness.ClickTable("Shippers"));
        QCOMPARE(harness.Find<QLabel>("StaticText1")->text(), QString("RECORDS: 3"));
        QCOMPARE(harness.Cell("StringGrid1", 1, 3), QString("Federal Shipping"));

        harness.Execute("SELECT [CompanyName] FROM [Customers] WHERE [City] = 'Helsinki'");
        QCOMPARE(harness.Cell("StringGrid2", 0, 1), QString("Wilman Kala"));

        const QString readOnly = "The database \"" + nwind + "\" is open read-only";
        harness.Execute("DELETE FROM [Customers]");
        QCOMPARE(harness.dialogs.messages.size(), 1);
        QVERIFY2(harness.dialogs.messages[0].startsWith(readOnly), qPrintable(harness.dialogs.messages[0]));
        QCOMPARE(harness.Cell("StringGrid2", 0, 1), QString("Wilman Kala"));

        // In a batch the refusal is the failing line's error and the other lines still run.
        harness.Memo("Memo2")->setPlainText(
            "UPDATE [Shippers] SET [Phone] = ''\nSELECT Count(*) AS N FROM [Customers]");
        harness.ClickAndWait("ButtonExecuteQueryPerLine");
        QCOMPARE(harness.Cell("StringGrid2", 1, 0), QString("Line_1"));
        QVERIFY(harness.Cell("StringGrid2", 2, 0).startsWith(readOnly));
        QCOMPARE(harness.Cell("StringGrid2", 0, 2), QString("91"));

        // The fix-DTM update fails on a database without its tables, and the window carries on.
        harness.dialogs.messages.clear();
        harness.ClickAndWait("Button4");
        QCOMPARE(harness.dialogs.messages.size(), 1);
        QVERIFY(harness.Button("Button4")->isEnabled());

        harness.Execute("SELECT Count(*) FROM [Customers]");
        QCOMPARE(harness.Cell("StringGrid2", 0, 1), QString("91"));

        // The report only reads the file.
        const QString report = harness.Path("nwind-info.txt");
        harness.dialogs.files.enqueue(report);
        harness.Find<QAction>("SaveDBInfo1")->trigger();
        QVERIFY(harness.WaitForWork());
        QVERIFY(harness.ReadFile(report).startsWith("Table\tField\tFieldType\tFieldSize\r\nCategories\t"));
        QCOMPARE(harness.dialogs.messages.size(), 1);
    }
};

QTEST_MAIN(DbFormAccessTest)
#include "DbFormAccessTest.moc"
