// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QWheelEvent>
#include <filesystem>

#include "WorkspaceHarness.h"
#include "core/grids/GeosoftGridFile.h"
#include "core/table/StringGrid.h"
#include "ui/common/MemoEdit.h"
#include "ui/common/StringGridView.h"
#include "ui/dbbrowser/TDBForm.h"
#include "ui/grids/TLattixForm.h"
#include "ui/workspace/ColumnRoles.h"

using vorlix::test::WorkspaceHarness;
using vorlix::ui::ColumnRoles;

// Each slot builds its own harness, with settings in a temporary folder. The browser slot never
// calls Start and lets the browser make its workspace windows.
class WorkspaceFormTest : public QObject {
    Q_OBJECT

private slots:
    void ChoosesRolesByHeaderNames_data();
    void ChoosesRolesByHeaderNames();
    void LabelSpinsKeepTheDataBelowTheLabels();
    void CopyColumnsExcludesHeaders();
    void NextFileWrapsToTheFirst();
    void CommandLineHeaderOnlyChecksTheOption();
    void CommandLineClipboardLoadsTheText();
    void LargeFileNoLoadsTheHeaderAndCancelKeepsTheTable();
    void MissingFileAndEmptyFileLeaveAUsableWindow();
    void BrowserHandsItsGridOver();
    void OptionsAreSavedAndRead();
    void SavesToOtherFilesButNeverOverTheTablesOwn();
    void CtrlWheelSizesTheGridAndMemoFonts();
    void GridFilesOpenInTheGridWindow();
};

// Each row gives a header line and the column expected for X, Y and Line, with -1 meaning no
// column.
void WorkspaceFormTest::ChoosesRolesByHeaderNames_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("line");
    // A name starting with Line takes the Line role, and Easting and Northing give X and Y.
    QTest::newRow("prefix") << QByteArray("Line,Easting,Northing,TMI") << 1 << 2 << 0;
    // East and North appear inside these names rather than at their start. No name fits Line.
    QTest::newRow("containment") << QByteArray("Id,MGA_East,MGA_North") << 1 << 2 << -1;
    // The single letters x and y are recognised, and so is flightline for Line.
    QTest::newRow("x and y") << QByteArray("id,x,y,flightline") << 1 << 2 << 3;
    QTest::newRow("longitude") << QByteArray("Station,Longitude,Latitude") << 1 << 2 << -1;
    // East at column 1 gives X, yet the later x and y get no role. Y therefore stays -1 even
    // though a y column exists.
    QTest::newRow("east only stops the search") << QByteArray("Station,East,Value,x,y") << 1 << -1 << -1;
}

void WorkspaceFormTest::ChoosesRolesByHeaderNames()
{
    QFETCH(QByteArray, header);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, line);
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    // The data rows are five cells wide, so every header above has values under each of its names.
    QVERIFY(harness.Open(harness.Write(QStringLiteral("roles.csv"), header + "\n1,2,3,4,5\n6,7,8,9,10\n")));
    const ColumnRoles& roles = harness.Form().Roles();
    QCOMPARE(roles.Column(ColumnRoles::X), x);
    QCOMPARE(roles.Column(ColumnRoles::Y), y);
    QCOMPARE(roles.Column(ColumnRoles::Line), line);
    // After a file opens, the current tab is the CSV DATA page.
    QCOMPARE(harness.Form().PageControl()->tabText(harness.Form().PageControl()->currentIndex()),
             QStringLiteral("CSV DATA"));
    QVERIFY(harness.Form().windowTitle().startsWith(QStringLiteral("Tessel: v")));
    // The title ends with the name of the opened file.
    QVERIFY(harness.Form().windowTitle().endsWith(QStringLiteral("roles.csv")));
}

void WorkspaceFormTest::LabelSpinsKeepTheDataBelowTheLabels()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    // Two lines sit above the A,B,C labels.
    QVERIFY(
        harness.Open(harness.Write(QStringLiteral("header.csv"), "title line\nsurveyed 2024\nA,B,C\n1,2,3\n4,5,6\n")));
    auto* labels = harness.Find<QSpinBox>(QStringLiteral("CSpinEditDataLabels"));
    auto* first = harness.Find<QSpinBox>(QStringLiteral("CSpinEditFirstData"));
    QCOMPARE(first->value(), 2);
    // Both spins count from 1 while table rows count from 0. Labels 3 is table row 2 (A,B,C), and
    // the first-data spin moves on to 4, which is row 3, the line just under it.
    labels->setValue(3);
    QCOMPARE(first->value(), 4);
    QCOMPARE(harness.Form().Table().LabelsRow(), 2);
    QCOMPARE(harness.Form().Table().FirstDataRow(), 3);
    // The header shows the new labels row.
    QCOMPARE(harness.Grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("B"));
}

void WorkspaceFormTest::CopyColumnsExcludesHeaders()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    QVERIFY(harness.Open(harness.Write(QStringLiteral("copy.csv"), "A,B,C\n1, 2 ,3\n4,5,6\n")));
    // The selection is one row over columns 1 and 2, yet Columns mode copies the whole height of
    // those columns.
    harness.Grid()->SelectRect({1, 1, 2, 1});
    harness.Find<QAction>(QStringLiteral("ExcludeHeadersOnCopy1"))->setChecked(true);
    harness.Form().CopyCells(vorlix::CopyMode::Columns);
    QVERIFY(harness.WaitIdle());
    // Cells are separated by tabs and rows end in CRLF, with none after the last row. The source's
    // " 2 " arrives as 2.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2\t3\r\n5\t6"));
    harness.Find<QAction>(QStringLiteral("ExcludeHeadersOnCopy1"))->setChecked(false);
    harness.Find<QAction>(QStringLiteral("CommaSeparatorOnCopy1"))->trigger();
    harness.Form().CopyCells(vorlix::CopyMode::Columns);
    QVERIFY(harness.WaitIdle());
    // With headers included, the label row B,C comes first, and the comma option replaces the tab.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("B,C\r\n2,3\r\n5,6"));
    // The copied rectangle became the selection, and its statistics are in the status bar.
    QCOMPARE(harness.Grid()->SelectionRect(), (vorlix::GridRect{1, 1, 2, 2}));
    // Count 4 is the four data cells in columns 1 and 2, rows 1 and 2.
    QVERIFY(harness.Form().StatusText().contains(QStringLiteral("Count: 4")));
}

void WorkspaceFormTest::NextFileWrapsToTheFirst()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    const QString a = harness.Write(QStringLiteral("a.csv"), "A\n1\n");
    harness.Write(QStringLiteral("b.csv"), "B\n2\n");
    // c.txt shares the folder but is never reached: from b.csv the next step wraps straight to
    // a.csv.
    harness.Write(QStringLiteral("c.txt"), "C\n3\n");
    QVERIFY(harness.Open(a));
    harness.Form().NextFileInDirectory(1);
    QVERIFY(harness.WaitIdle());
    QVERIFY(harness.Form().CurrentFileName().endsWith(QStringLiteral("b.csv")));
    harness.Form().NextFileInDirectory(1);  // past the end: back to the first
    QVERIFY(harness.WaitIdle());
    QVERIFY(harness.Form().CurrentFileName().endsWith(QStringLiteral("a.csv")));
    harness.Form().NextFileInDirectory(-1);  // before the start: the last
    QVERIFY(harness.WaitIdle());
    QVERIFY(harness.Form().CurrentFileName().endsWith(QStringLiteral("b.csv")));
    // A file deleted meanwhile gets a message and leaves the table as it was.
    QFile::remove(a);
    harness.Form().OpenFile(a, false);
    QVERIFY(harness.dialogs.messages.last().contains(QStringLiteral("no longer exists")));
    // Cell(0,0) is still the B label of b.csv, the last file that loaded.
    QCOMPARE(harness.Form().Table().Cell(0, 0), std::string_view("B"));
}

void WorkspaceFormTest::CommandLineHeaderOnlyChecksTheOption()
{
    WorkspaceHarness harness;
    // The command line holds a name and the /header switch. The switch checks Load Header Only,
    // and the table ends up with no rows.
    QVERIFY(harness.Start(QStringLiteral("somefile /header")));
    QVERIFY(harness.Find<QAction>(QStringLiteral("LoadHeaderOnly1"))->isChecked());
    QCOMPARE(harness.Form().Table().RowCount(), 0);
}

void WorkspaceFormTest::CommandLineClipboardLoadsTheText()
{
    QApplication::clipboard()->setText(QStringLiteral("Easting,Northing,Grade\n1,2,3\n4,5,6\n"));
    WorkspaceHarness harness;
    QVERIFY(harness.Start(QStringLiteral("/CLIPBOARD")));
    // There are three rows: the label line and two data lines. Cell(2,2) is the Grade of the
    // second data row.
    QCOMPARE(harness.Form().Table().RowCount(), 3);
    QCOMPARE(harness.Form().Table().Cell(2, 2), std::string_view("6"));
    QVERIFY(harness.Form().windowTitle().endsWith(QStringLiteral(" - CLIPBOARD")));
    // The clipboard is emptied once its text has been loaded.
    QVERIFY(QApplication::clipboard()->text().isEmpty());

    // A list of files becomes a file table whose first column is the link.
    auto* mime = new QMimeData;
    const QString listed = harness.Write(QStringLiteral("listed file.csv"), "x\n");
    mime->setUrls({QUrl::fromLocalFile(listed)});
    // QClipboard takes ownership of the QMimeData, so mime is never deleted here.
    QApplication::clipboard()->setMimeData(mime);
    harness.Form().LoadClipboard();
    QCOMPARE(harness.Form().Table().Cell(0, 0), std::string_view("Link"));
    // Row 1, column 3 holds the bare file name. Column 0 is labelled Link and takes the Link role.
    QCOMPARE(harness.Form().Table().Cell(3, 1), std::string_view("listed file.csv"));
    QCOMPARE(harness.Form().Roles().Column(ColumnRoles::Link), 0);
}

void WorkspaceFormTest::LargeFileNoLoadsTheHeaderAndCancelKeepsTheTable()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    QVERIFY(harness.Open(harness.Write(QStringLiteral("small.csv"), "Small\n1\n")));
    QByteArray head;
    // Twenty identical lines make up the head of the file. resize_file below then stretches it to
    // the large size.
    for (int i = 0; i < 20; ++i) head += "A,B,C\n";
    const QString big = harness.Write(QStringLiteral("big.csv"), head);
    std::filesystem::resize_file(std::filesystem::path(big.toStdString()), 60000000);  // the rest reads as blanks

    // The queued answer replies to the size question, and Cancel abandons the load.
    harness.dialogs.answers.enqueue(vorlix::ui::DialogButton::Cancel);
    QVERIFY(harness.Open(big));
    // 60,000,000 bytes divided by 1,048,576 gives 57.22, the figure shown in the warning.
    QVERIFY(harness.dialogs.questions.last().startsWith(QStringLiteral("Large File Warning!: File size is: 57.22 MB")));
    // After Cancel, the small table is still the one shown.
    QCOMPARE(harness.Form().Table().Cell(0, 0), std::string_view("Small"));

    harness.dialogs.answers.enqueue(vorlix::ui::DialogButton::No);
    QVERIFY(harness.Open(big));
    // Answering No loads only the head, ten rows, and Load Header Only becomes checked.
    QCOMPARE(harness.Form().Table().RowCount(), 10);
    QVERIFY(harness.Find<QAction>(QStringLiteral("LoadHeaderOnly1"))->isChecked());
}

void WorkspaceFormTest::MissingFileAndEmptyFileLeaveAUsableWindow()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    // An empty file opens into a table with no rows.
    QVERIFY(harness.Open(harness.Write(QStringLiteral("empty.csv"), "")));
    QCOMPARE(harness.Form().Table().RowCount(), 0);
    // The explicit length 10 keeps the embedded NUL bytes, which would otherwise end a plain C
    // string early.
    QVERIFY(harness.Open(harness.Write(QStringLiteral("binary.dat"), QByteArray("\0\1\2\377\376,\0\n\0x", 10))));
    QVERIFY(harness.Form().Table().RowCount() >= 1);
    // The Stats, Distinct Values and Text pages are each shown and waited for, so each must finish
    // on these odd tables.
    harness.Form().ShowPage(QStringLiteral("Stats"));
    QVERIFY(harness.WaitIdle());
    harness.Form().ShowPage(QStringLiteral("Distinct Values"));
    QVERIFY(harness.WaitIdle());
    harness.Form().ShowPage(QStringLiteral("Text"));
    QVERIFY(harness.WaitIdle());
}

void WorkspaceFormTest::BrowserHandsItsGridOver()
{
    WorkspaceHarness harness;  // settings in a temporary folder
    // The browser gets the harness's scripted dialogs and makes the workspace windows itself. The
    // harness's own form is never started.
    vorlix::ui::TDBForm browser(harness.dialogs, {});
    browser.show();
    auto* grid = browser.findChild<vorlix::ui::StringGridView*>(QStringLiteral("StringGrid1"));
    QVERIFY(grid != nullptr);
    vorlix::StringGrid cells(3, 3);
    // One fixed row makes row 0 the labels Hole, Easting, Northing.
    cells.SetFixedRows(1);
    const char* texts[3][3] = {
        {"Hole", "Easting", "Northing"}, {"H1", "500100", "6400100"}, {"H2", "500200", "6400200"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) cells.SetCell(c, r, texts[r][c]);
    grid->SetGrid(cells);
    browser.Tessel1Click();
    browser.Tessel1Click();  // any number of workspace windows
    QCOMPARE(browser.Workspaces().size(), 2u);
    // front() is the first window that was opened.
    vorlix::ui::TCSVMainForm* workspace = browser.Workspaces().front();
    QCOMPARE(workspace->Table().RowCount(), 3);
    QCOMPARE(workspace->Table().Cell(1, 2), std::string_view("500200"));
    QCOMPARE(workspace->Roles().Column(ColumnRoles::X), 1);
    // The X and Y roles come from the Easting and Northing labels the browser hands over.
    QCOMPARE(workspace->Roles().Column(ColumnRoles::Y), 2);
    browser.close();
    // Workspaces holds guarded pointers. Closing the browser ends the workspace it opened, after
    // which the pointer reads null.
    QTRY_VERIFY(browser.Workspaces().front().isNull());
}

void WorkspaceFormTest::OptionsAreSavedAndRead()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    auto* width = harness.Find<QLineEdit>(QStringLiteral("LabeledEditFixedWidth"));
    auto* rainbow = harness.Find<QCheckBox>(QStringLiteral("CheckBoxRainbow"));
    // Never saved: check boxes read as checked, edits as empty.
    QVERIFY(rainbow->isChecked());
    QVERIFY(width->text().isEmpty());
    width->setText(QStringLiteral("14"));
    rainbow->setChecked(false);
    // Saving writes both values into the Tessel section of the temporary store.
    harness.Find<QPushButton>(QStringLiteral("ButtonSaveSettings"))->click();
    QCOMPARE(vorlix::settings::ReadSetting(QStringLiteral("FixedWidth.Width"), vorlix::settings::kTesselSection),
             QStringLiteral("14"));
    // A check box is stored as the text False.
    QCOMPARE(vorlix::settings::ReadSetting(QStringLiteral("ColourLookUp.Rainbow"), vorlix::settings::kTesselSection),
             QStringLiteral("False"));
    // "Exec Program 1" shows only when the program exists.
    QVERIFY(!harness.Find<QAction>(QStringLiteral("ExecProgram11"))->isVisible());
}

void WorkspaceFormTest::SavesToOtherFilesButNeverOverTheTablesOwn()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    const QByteArray source = "survey_notes\nX,Y\n1,22\n333,4\n";
    const QString path = harness.Write(QStringLiteral("save.csv"), source);
    QVERIFY(harness.Open(path));
    // Setting labels to 2 makes X,Y the labels and leaves survey_notes above them.
    harness.Find<QSpinBox>(QStringLiteral("CSpinEditDataLabels"))->setValue(2);
    harness.Find<QLineEdit>(QStringLiteral("LabeledEditFixedWidth"))->setText(QStringLiteral("4"));
    const auto readAll = [](const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };

    const QString comma = harness.Path(QStringLiteral("comma.csv"));
    // The queued path is the answer to the save dialog.
    harness.dialogs.files.enqueue(comma);
    harness.Find<QAction>(QStringLiteral("SaveToFile1"))->trigger();
    QVERIFY(harness.WaitIdle());
    // The line above the labels is padded with a comma to the table's two columns, and every line
    // ends in CRLF.
    QCOMPARE(readAll(comma), QByteArray("survey_notes,\r\nX,Y\r\n1,22\r\n333,4\r\n"));
    QCOMPARE(harness.dialogs.messages.last(), QStringLiteral("Save Complete: ") + comma);

    // The lines above the labels stay as the source has them; the rows are right-aligned in the field width.
    const QString fixed = harness.Path(QStringLiteral("fixed.txt"));
    harness.dialogs.files.enqueue(fixed);
    harness.Find<QAction>(QStringLiteral("SaveFixedWidth1"))->trigger();
    QVERIFY(harness.WaitIdle());
    // With width 4, each cell is right-aligned: X gets three blanks in front, and 333 gets one.
    QCOMPARE(readAll(fixed), QByteArray("survey_notes\r\n   X   Y\r\n   1  22\r\n 333   4\r\n"));

    // The table's own file, however it is spelled, is refused by both commands and stays as it was.
    QVERIFY(QFile::link(path, harness.Path(QStringLiteral("link.csv"))));
    // The plain path, a path with ./ in it and the link all lead to save.csv.
    const QStringList ownNames{path, harness.Path(QStringLiteral("./save.csv")),
                               harness.Path(QStringLiteral("link.csv"))};
    for (const QString& own : ownNames) {
        for (const char* action : {"SaveToFile1", "SaveFixedWidth1"}) {
            // Each try queues one dialog answer, and the message is checked after every command.
            harness.dialogs.files.enqueue(own);
            harness.Find<QAction>(QString::fromLatin1(action))->trigger();
            QVERIFY(harness.WaitIdle());
            QVERIFY2(harness.dialogs.messages.last().contains(QStringLiteral("is the file this table was read from")),
                     qPrintable(own + QStringLiteral(": ") + harness.dialogs.messages.last()));
        }
    }
    // After six refused saves, the source bytes are unchanged.
    QCOMPARE(readAll(path), source);
}

void WorkspaceFormTest::CtrlWheelSizesTheGridAndMemoFonts()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    QVERIFY(harness.Open(harness.Write(QStringLiteral("font.csv"), "A,B\n1,2\n")));
    auto* memo = harness.Find<vorlix::ui::MemoEdit>(QStringLiteral("MemoText"));
    const auto wheel = [](QWidget* target, int delta, Qt::KeyboardModifiers modifiers, int times) {
        for (int i = 0; i < times; ++i) {
            // Each step sends an angle delta of 120 (one standard notch) with the given modifiers,
            // at a point inside the widget.
            QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &event);
        }
    };
    const auto pointSize = [](QWidget* widget) { return widget->font().pointSize(); };
    // The grid and the memo go through the same sequence.
    for (QWidget* target : {static_cast<QWidget*>(harness.Grid()), static_cast<QWidget*>(memo)}) {
        auto* scrollArea = qobject_cast<QAbstractScrollArea*>(target);
        QVERIFY(scrollArea);
        QCOMPARE(pointSize(target), 10);
        // Wheel events go to the viewport, where a scroll area receives them. Three Ctrl steps up
        // add one point each, taking 10 to 13.
        wheel(scrollArea->viewport(), 120, Qt::ControlModifier, 3);
        QCOMPARE(pointSize(target), 13);
        wheel(scrollArea->viewport(), 120, Qt::NoModifier, 3);  // a plain wheel scrolls, the font stays
        QCOMPARE(pointSize(target), 13);
        wheel(scrollArea->viewport(), 120, Qt::ControlModifier, 60);
        // Sixty more steps would reach 73, but the size stops at 49.
        QCOMPARE(pointSize(target), 49);
        wheel(scrollArea->viewport(), -120, Qt::ControlModifier, 60);
        // Sixty steps down stop at 6.
        QCOMPARE(pointSize(target), 6);
        QTest::keyClick(target, Qt::Key_Insert, Qt::ControlModifier);
        // Ctrl+Insert brings the size back to 10.
        QCOMPARE(pointSize(target), 10);
    }
}

void WorkspaceFormTest::GridFilesOpenInTheGridWindow()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    QVERIFY(harness.Open(harness.Write(QStringLiteral("table.csv"), "A,B\n1,2\n")));
    vorlix::GridHeader header;
    header.NE = 3;
    header.NV = 2;
    const QString grid = harness.Path(QStringLiteral("tmi.grd"));
    // The grid file is written with six values, and .ok() must hold before it is opened.
    QVERIFY(vorlix::WriteGeosoftGridFile(grid.toStdString(), header, std::vector<float>{1, 2, 3, 4, 5, 6}).ok());
    // This grid file goes to a grid window that is a child of the form, not into the table.
    harness.Form().OpenFile(grid, false);
    auto* window = harness.Form().findChild<vorlix::ui::TLattixForm*>();
    QVERIFY(window != nullptr);
    // The window loads on its own. The wait polls for up to 20 seconds until it has started and is
    // no longer busy.
    QVERIFY(QTest::qWaitFor([window] { return window->IsStarted() && !window->IsBusy(); }, 20000));
    QVERIFY(window->CurrentPath().endsWith(QStringLiteral("tmi.grd")));
    // The table the workspace holds is not touched by opening a grid.
    QCOMPARE(harness.Form().Table().Cell(1, 1), std::string_view("2"));
    // The grid window is closed before the harness ends.
    window->close();
}

QTEST_MAIN(WorkspaceFormTest)
#include "WorkspaceFormTest.moc"
