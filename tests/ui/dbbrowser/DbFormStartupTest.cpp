// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QAction>
#include <QDir>
#include <QMimeData>
#include <QUrl>

#include "DbFormHarness.h"
#include "core/util/Version.h"

using namespace vorlix;
using vorlix::test::DbFormHarness;

namespace {

// Collects the text of every row in list order, so a whole list can be compared with one
// QStringList; an empty list gives an empty QStringList.
QStringList Items(QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// The tables the example database is expected to list in ListBoxTables, in this order. Tests
// compare either the whole list or only its size, which is six.
const QStringList kExampleTables = {"Database Display Settings", "Initial Inversion Models", "Inversion Control",
                                    "Location Lookup Table",     "Station Inversions",       "Stations Table"};

// The caption of a window with no path in its title: "Vorlix: " followed by VersionText. After an
// interactive open, the tests expect " - " and the database path appended to it.
QString VersionCaption()
{
    return QString::fromStdString("Vorlix: " + VersionText());
}

}  // namespace

/// Starting the window, its command line, and the ways a database or a file reaches it.
class DbFormStartupTest : public QObject {
    Q_OBJECT

private slots:
    void opensTheDatabaseNamedOnTheCommandLine()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        QCOMPARE(Items(harness.Find<QListWidget>("ListBoxTables")), kExampleTables);
        QCOMPARE(harness.PanelText("StatusBar2", 0), database);
        // The start-up caption replaces the one the open set: no path in it.
        QCOMPARE(harness.Form().windowTitle(), VersionCaption());
        // The file list shows the opened database's folder, and the opened file is the current
        // item in it.
        auto* files = harness.Find<QListWidget>("FileListBox1");
        QCOMPARE(Items(files), QStringList{"em-inversions.sqlite"});
        QCOMPARE(files->currentItem()->text(), QString("em-inversions.sqlite"));
        // The folder of the opened database is stored in the Vorlix settings section under
        // Startup.Path, with native separators. The empty-command-line test relies on the form
        // reading this key back.
        QCOMPARE(settings::ReadSetting("Startup.Path", settings::kVorlixSection),
                 QDir::toNativeSeparators(QFileInfo(database).absolutePath()));
        // The harness records what would have appeared in message boxes, so an empty list means no
        // error was shown.
        QVERIFY(harness.dialogs.messages.isEmpty());
    }

    void rebuildsAPathThatTheShellSplitAtItsBlank()
    {
        DbFormHarness harness;
        // The folder name contains a blank, so the database path below contains two blanks.
        QVERIFY(QDir().mkpath(harness.Path("EM survey")));
        const QString database = harness.ExampleDatabase("EM survey/inversions 2024.sqlite");
        // The test fails rather than skips, so a missing example database is not mistaken for a
        // pass.
        if (database.isEmpty()) QFAIL("the example database is missing: build the example_database target");
        // These three arguments are what a shell passes for an unquoted path with two blanks. The
        // form must join them again with single blanks, giving ".../EM survey/inversions
        // 2024.sqlite", for the status bar to show the full database path.
        QVERIFY(harness.Start({harness.Path("EM"), "survey/inversions", "2024.sqlite"}));
        QCOMPARE(harness.PanelText("StatusBar2", 0), database);
        QCOMPARE(harness.Find<QListWidget>("ListBoxTables")->count(), kExampleTables.size());
    }

    void loadsSqlTextAndRunsTheUpperCaseFixDtmSwitchWithoutADatabase()
    {
        DbFormHarness harness;
        const QString sql = harness.WriteFile("Q.SQL", "SELECT *\r\nFROM [Stations Table]\r\n");
        // The switch is given in upper case, and the .SQL file after it is loaded even though no
        // database is open.
        QVERIFY(harness.Start({"/FIXDTM", sql}));
        // CRLF line ends are split into lines, and the trailing CRLF does not produce a third,
        // empty line.
        QCOMPARE(harness.Memo("Memo2")->Lines(), (QStringList{"SELECT *", "FROM [Stations Table]"}));
        // The update cannot run without a database; the failure is shown and the button stays usable.
        QCOMPARE(harness.dialogs.messages, QStringList{"No database is open."});
        QVERIFY(harness.Button("Button4")->isEnabled());
        QVERIFY(harness.Form().isVisible());
    }

    void closeSwitchAloneClosesTheWindowAndOpensNothing()
    {
        DbFormHarness harness;
        // QTRY_VERIFY keeps retrying until the window is hidden, so the close may happen after
        // Start has already returned.
        QVERIFY(harness.Start({"/close"}));
        QTRY_VERIFY(!harness.Form().isVisible());
        QCOMPARE(harness.Find<QListWidget>("ListBoxTables")->count(), 0);
        // "DB" is the panel text the form shows while no database has been opened.
        QCOMPARE(harness.PanelText("StatusBar2", 0), QString("DB"));
        QVERIFY(harness.dialogs.messages.isEmpty());
    }

    void anEmptyCommandLineShowsTheRememberedFolderWithoutOpening()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        const QString folder = QFileInfo(database).absolutePath();
        // The setting is written before Start so that start-up finds it. The folder is then listed
        // without the database being opened.
        settings::WriteSetting("Startup.Path", folder, settings::kVorlixSection);
        QVERIFY(harness.Start());
        QCOMPARE(Items(harness.Find<QListWidget>("FileListBox1")), QStringList{"em-inversions.sqlite"});
        QCOMPARE(harness.Find<QListWidget>("ListBoxTables")->count(), 0);

        // A double-click on the file opens it, and the caption then names it.
        auto* files = harness.Find<QListWidget>("FileListBox1");
        // The click and double-click are sent to the viewport at the item's centre, because a list
        // widget receives its mouse events through its viewport. The single click selects the item
        // before the double click opens it.
        const QRect rect = files->visualItemRect(files->item(0));
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(harness.Find<QListWidget>("ListBoxTables")->count(), kExampleTables.size());
        // Unlike the command-line open in the first test, an open from the file list leaves the
        // path in the caption. The path is compared in its cleaned form.
        QCOMPARE(harness.Form().windowTitle(), VersionCaption() + " - " + QDir::cleanPath(database));
    }

    void aMissingDatabaseOnTheCommandLineIsReported()
    {
        DbFormHarness harness;
        // The database does not exist, so exactly one message must name the file, and no tables
        // are listed.
        QVERIFY(harness.Start({harness.Path("gone.mdb")}));
        QCOMPARE(harness.dialogs.messages.size(), 1);
        // QVERIFY2 prints the actual message when the check fails.
        QVERIFY2(harness.dialogs.messages[0].contains("gone.mdb"), qPrintable(harness.dialogs.messages[0]));
        QCOMPARE(harness.Find<QListWidget>("ListBoxTables")->count(), 0);
    }

    void openDbOffersTheDatabaseFilterAndAFailedOpenKeepsTheLists()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        // Start is given only a switch and no file, so the menu action below is the only thing
        // that opens a database.
        QVERIFY(harness.Start({"/nothing"}));
        // Answers for the file dialog are queued before the action that shows the dialog. Each
        // dialog takes the next answer, and its options are recorded in fileDialogs.
        harness.dialogs.files.enqueue(database);
        harness.Find<QAction>("OpenDB1")->trigger();
        QCOMPARE(harness.dialogs.fileDialogs.size(), 1);
        const ui::FileDialogOptions& options = harness.dialogs.fileDialogs[0];
        // The filter is a list of "description|pattern" pairs. Counting from one, the third pair
        // is the combined "All Databases" entry, which is the entry filterIndex 3 selects.
        QVERIFY(options.filter.startsWith(
            "Access Database (*.mdb)|*.mdb|Access Database (*.accdb)|*.accdb|All Databases |*.mdb;*.accdb"));
        QVERIFY(options.filter.contains("*.sqlite"));
        QCOMPARE(options.filterIndex, 3);
        QCOMPARE(harness.Form().windowTitle(), VersionCaption() + " - " + database);
        QCOMPARE(harness.Find<QListWidget>("ListBoxTables")->count(), kExampleTables.size());

        // The next dialog starts in the database's folder; a file that is no database is refused with a message.
        const QString broken = harness.WriteFile("broken.sqlite", "this is not a database\n");
        harness.dialogs.files.enqueue(broken);
        harness.Find<QAction>("OpenDB1")->trigger();
        // The second dialog opens in the folder of the database opened first.
        QCOMPARE(harness.dialogs.fileDialogs[1].initialFolder, QFileInfo(database).absolutePath());
        // The failed open adds a single message and leaves the table list and caption of the
        // previous database unchanged.
        QCOMPARE(harness.dialogs.messages.size(), 1);
        QVERIFY2(harness.dialogs.messages[0].contains("broken.sqlite"), qPrintable(harness.dialogs.messages[0]));
        QCOMPARE(harness.Find<QListWidget>("ListBoxTables")->count(), kExampleTables.size());
        QCOMPARE(harness.Form().windowTitle(), VersionCaption() + " - " + database);
    }

    void droppedFilesAreHandledByTheExtensionOfTheFirst()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        const QString sql = harness.WriteFile("LINES.SQL", "SELECT 1\n");
        const QString csv = harness.WriteFile("holes.csv", "Hole,Depth\nDH1,12.5\nDH2,7\n");
        const QString other = harness.WriteFile("notes.txt", "SELECT 2\n");
        QVERIFY(harness.Start({"/nothing"}));

        // The first dropped file is a .txt, so the whole drop is ignored, even though a .SQL file
        // follows it.
        harness.Form().FormDropFiles({other, sql});
        QVERIFY(harness.Memo("Memo2")->Lines().isEmpty());

        // The first file decides: the SQL text goes into Memo2 and its path into StatusBar1. The
        // CSV and text files after it are ignored, and no database is opened.
        harness.Form().FormDropFiles({sql, csv, other});
        QCOMPARE(harness.Memo("Memo2")->Lines(), QStringList{"SELECT 1"});
        QCOMPARE(harness.PanelText("StatusBar1", 0), sql);
        QCOMPARE(harness.Find<QListWidget>("ListBoxTables")->count(), 0);

        // When a CSV comes first, the lookup page is shown. Cell takes the column before the row:
        // row 0 holds the header "Hole,Depth", so (1, 0) is "Depth", and row 2 is the second data
        // line, so (0, 2) is "DH2".
        harness.Form().FormDropFiles({csv, sql});
        QCOMPARE(harness.Find<QTabWidget>("PageControl1")->currentIndex(), int(vorlix::test::kLookupPage));
        QCOMPARE(harness.Cell("StringGridLookup", 1, 0), QString("Depth"));
        QCOMPARE(harness.Cell("StringGridLookup", 0, 2), QString("DH2"));
        QCOMPARE(harness.PanelText("StatusBar1", 0), csv);

        // A dropped database arrives as a real drop event.
        QMimeData data;
        // The URLs are local files, with the database first, so the drop opens the database and
        // ignores the SQL file.
        data.setUrls({QUrl::fromLocalFile(database), QUrl::fromLocalFile(sql)});
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&harness.Form(), &enter);
        // The drag-enter event must be accepted first, as in a real drag, before the drop event is
        // sent.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&harness.Form(), &drop);
        QCOMPARE(harness.Find<QListWidget>("ListBoxTables")->count(), kExampleTables.size());
        QVERIFY(harness.dialogs.messages.isEmpty());

        // A CSV that cannot be read is reported and the grid keeps what it had.
        harness.Form().FormDropFiles({harness.Path("missing.csv")});
        QCOMPARE(harness.dialogs.messages.size(), 1);
        QVERIFY(harness.dialogs.messages[0].contains("missing.csv"));
        QCOMPARE(harness.Cell("StringGridLookup", 0, 2), QString("DH2"));
    }

    void menuHasATesselEntryAndAnAbout()
    {
        DbFormHarness harness;
        QVERIFY(harness.Start({"/nothing"}));
        // The Tessel1 entry is enabled even though no database is open.
        QVERIFY(harness.Find<QAction>("Tessel1")->isEnabled());
        auto* about = harness.Find<QAction>("MenuAbout");
        QCOMPARE(about->text(), QString("About"));
        about->trigger();
        QCOMPARE(harness.dialogs.messages.size(), 1);
        // The About message contains the same VersionText used in the caption.
        QVERIFY(harness.dialogs.messages[0].contains(QString::fromStdString(VersionText())));
    }
};

// QTEST_MAIN supplies main, creating the application object and running every private slot. The
// .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(DbFormStartupTest)
#include "DbFormStartupTest.moc"
