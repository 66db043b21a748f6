// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "WorkspaceHarness.h"
#include "core/table/StringGrid.h"
#include "ui/common/StringGridView.h"

using vorlix::test::WorkspaceHarness;

namespace {

// Column `col` of the window's table from row 1 on.
QStringList Column(const vorlix::FileGrid& table, int col)
{
    // Row 0 holds the labels in the files these tests write, so starting at 1 returns only data.
    // Cell takes the column before the row, and each string_view is copied into a QString before
    // the next read.
    QStringList cells;
    for (int r = 1; r < table.RowCount(); ++r) cells << QString::fromStdString(std::string(table.Cell(col, r)));
    return cells;
}

}  // namespace

// Each slot builds its own WorkspaceHarness, so no table, history or queued dialog answer carries
// over from one slot to the next.
class TableCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void PopupCommandsUndoAndRedo();
    void UpdatePageChangesAndUndoes();
    void RangesAndCompositingPagesShowResults();
    void ToolsMenuAddsColumnsAndWritesFiles();
};

void TableCommandsTest::PopupCommandsUndoAndRedo()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    QVERIFY(harness.Open(harness.Write(QStringLiteral("edit.csv"), "v,t\n10,a\n-9,b\n100,c\n")));
    const vorlix::FileGrid& table = harness.Form().Table();
    auto* undo = harness.Find<QAction>(QStringLiteral("Undo1"));
    auto* redo = harness.Find<QAction>(QStringLiteral("Redo1"));
    QVERIFY(undo && redo);
    // A freshly opened file starts with an empty history, so Undo is off before any command runs.
    QVERIFY(!undo->isEnabled());

    // The pop-up over column 0, then "Sort Ascending".
    emit harness.Grid()->ContextPopupRequested(QPoint(10, 10), 0, 1);
    // The request makes column 0 the pop-up's target. The menu is hidden at once and its actions
    // are then triggered directly, as in the off-column case further down.
    harness.Find<QMenu>(QStringLiteral("PopupMenu1"))->hide();
    harness.Find<QAction>(QStringLiteral("SortAscending1"))->trigger();
    QCOMPARE(Column(table, 0), (QStringList{"-9", "10", "100"}));
    // QTRY_VERIFY polls while running the event loop, so an enabled state that is set after
    // trigger() returns is still seen.
    QTRY_VERIFY(undo->isEnabled());

    // Select column 1 and delete it.
    harness.Grid()->SelectRect({1, 1, 1, 3});
    // The rectangle covers column 1, rows 1 to 3, so only the "t" column is removed and one column
    // is left.
    harness.Find<QAction>(QStringLiteral("DeleteColumns1"))->trigger();
    QCOMPARE(table.ColumnCount(), 1);

    undo->trigger();
    QCOMPARE(table.ColumnCount(), 2);
    // The restored column keeps the sorted row order. The rows were 10/a, -9/b, 100/c, and the
    // sort made them -9/b, 10/a, 100/c, hence b, a, c.
    QCOMPARE(Column(table, 1), (QStringList{"b", "a", "c"}));
    undo->trigger();
    // The second undo takes back the sort itself, so the file's own row order returns.
    QCOMPARE(Column(table, 0), (QStringList{"10", "-9", "100"}));
    // Both commands are undone, so Undo goes off while Redo comes on.
    QTRY_VERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    redo->trigger();
    // Redo replays only the sort and the column delete stays undone, so column 1 is still there
    // for the filter below.
    QCOMPARE(Column(table, 0), (QStringList{"-9", "10", "100"}));

    // A filter by the selected cell, then its undo with the keyboard.
    harness.Grid()->SelectRect({1, 2, 1, 2});
    // After the redo the rows read -9/b, 10/a, 100/c. The cell at column 1, row 2 is therefore
    // "a", and the filter keeps only that row.
    harness.Find<QAction>(QStringLiteral("FilterBySelection1"))->trigger();
    QCOMPARE(Column(table, 1), QStringList{"a"});
    // Qt window shortcuts fire only for the active window, so the form is activated before Ctrl+Z
    // is sent.
    harness.Form().activateWindow();
    QTest::keyClick(&harness.Form(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z undoes the filter just as the Undo action does, and all three rows come back.
    QCOMPARE(Column(table, 1), (QStringList{"b", "a", "c"}));

    // A command off the columns changes nothing; opening a file forgets the history.
    emit harness.Grid()->ContextPopupRequested(QPoint(10, 10), -1, -1);
    harness.Find<QMenu>(QStringLiteral("PopupMenu1"))->hide();
    // Column -1 marks a pop-up away from every column. The descending sort then leaves column 0 in
    // its ascending order.
    harness.Find<QAction>(QStringLiteral("SortDescending1"))->trigger();
    QCOMPARE(Column(table, 0), (QStringList{"-9", "10", "100"}));
    QVERIFY(harness.Open(harness.Write(QStringLiteral("other.csv"), "a\n1\n")));
    QTRY_VERIFY(!undo->isEnabled());
    // Redo goes off too, even though the Ctrl+Z just before had put the filter on the redo side.
    QTRY_VERIFY(!redo->isEnabled());
}

void TableCommandsTest::UpdatePageChangesAndUndoes()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    QVERIFY(harness.Open(harness.Write(QStringLiteral("update.csv"), "f,w\n1,5\n2,4\n3,abc\n")));
    QVERIFY(harness.Form().ShowPage(QStringLiteral("Update")));
    auto* field = harness.Find<QComboBox>(QStringLiteral("ComboBoxField"));
    auto* where = harness.Find<QComboBox>(QStringLiteral("ComboBoxWhere1"));
    QVERIFY(field && where);
    // The field list holds the file's two columns, f and w.
    QCOMPARE(field->count(), 2);
    field->setCurrentIndex(0);
    where->setCurrentIndex(1);
    harness.Find<QComboBox>(QStringLiteral("ComboBoxOperator1"))->setCurrentText(QStringLiteral(">="));
    harness.Find<QLineEdit>(QStringLiteral("EditValue1"))->setText(QStringLiteral("4"));
    harness.Find<QComboBox>(QStringLiteral("ComboBoxOperation"))->setCurrentIndex(1);
    // Rows with w >= 4 are 1/5 and 2/4, while 3/abc fails the test. The expected 11 and 12 show
    // that operation 1 adds the new value: 1+10 and 2+10.
    harness.Find<QLineEdit>(QStringLiteral("EditNewValue"))->setText(QStringLiteral("10"));
    harness.Find<QPushButton>(QStringLiteral("ButtonApplyUpdate"))->click();
    QCOMPARE(harness.dialogs.messages.value(0), QStringLiteral("Changed Total: 2 item(s)"));
    const vorlix::FileGrid& table = harness.Form().Table();
    QCOMPARE(Column(table, 0), (QStringList{"11", "12", "3"}));
    auto* undo = harness.Find<QAction>(QStringLiteral("Undo1"));
    QTRY_VERIFY(undo->isEnabled());
    // One undo brings back both changed cells.
    undo->trigger();
    QCOMPARE(Column(table, 0), (QStringList{"1", "2", "3"}));
}

void TableCommandsTest::RangesAndCompositingPagesShowResults()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    QVERIFY(harness.Open(harness.Write(QStringLiteral("holes.csv"), "Depth,Lith\n1,SS\n2,SS\n3,SH\n")));
    QVERIFY(harness.Form().ShowPage(QStringLiteral("Ranges")));
    harness.Find<QComboBox>(QStringLiteral("ComboBoxRangeField"))->setCurrentIndex(0);
    // Min and max are read from the chosen column, Depth, which runs from 1 to 3.
    harness.Find<QPushButton>(QStringLiteral("ButtonGetMinMax"))->click();
    QCOMPARE(harness.Find<QLineEdit>(QStringLiteral("EditMin"))->text(), QStringLiteral("1"));
    QCOMPARE(harness.Find<QLineEdit>(QStringLiteral("EditMax"))->text(), QStringLiteral("3"));
    harness.Find<QLineEdit>(QStringLiteral("EditInc"))->setText(QStringLiteral("2"));
    harness.Find<QPushButton>(QStringLiteral("ButtonGenerate"))->click();
    const vorlix::StringGrid& ranges =
        harness.Find<vorlix::ui::StringGridView>(QStringLiteral("StringGridResults"))->Grid();
    QCOMPARE(ranges.ColCount(), 8);
    QCOMPARE(QString::fromStdString(std::string(ranges.Cell(7, 3))), QStringLiteral("2"));  // 3 ends the first bin
    // A step that is not a number is refused. "Inc Error!" is the first message this harness
    // records, so the valid run before it showed no message.
    harness.Find<QLineEdit>(QStringLiteral("EditInc"))->setText(QStringLiteral("x"));
    harness.Find<QPushButton>(QStringLiteral("ButtonGenerate"))->click();
    QCOMPARE(harness.dialogs.messages.value(0), QStringLiteral("Inc Error!"));

    QVERIFY(harness.Form().ShowPage(QStringLiteral("Compositing")));
    harness.Find<QComboBox>(QStringLiteral("ComboBoxDepth"))->setCurrentIndex(0);
    // Depth comes from column 0 and the composite choice from list index 1.
    harness.Find<QComboBox>(QStringLiteral("ComboBoxComposite"))->setCurrentIndex(1);
    harness.Find<QPushButton>(QStringLiteral("ButtonGo"))->click();
    const vorlix::StringGrid& composite =
        harness.Find<vorlix::ui::StringGridView>(QStringLiteral("StringGridComposite"))->Grid();
    QCOMPARE(composite.RowCount(), 3);
    QCOMPARE(QString::fromStdString(std::string(composite.Cell(3, 1))), QStringLiteral("2"));
}

void TableCommandsTest::ToolsMenuAddsColumnsAndWritesFiles()
{
    WorkspaceHarness harness;
    QVERIFY(harness.Start());
    const QString file = harness.Write(QStringLiteral("points.csv"), "Easting,Northing\n500000,6100000\n0.01,1\n");
    QVERIFY(harness.Open(file));
    const vorlix::FileGrid& table = harness.Form().Table();
    // The queued text is the reply to the input prompt the command raises.
    harness.dialogs.inputs.enqueue(QStringLiteral("53"));
    harness.Find<QAction>(QStringLiteral("AddLatLong1"))->trigger();
    QCOMPARE(table.ColumnCount(), 4);
    // Two columns are added after Easting and Northing, and column 2 is labelled "Long".
    QCOMPARE(QString::fromStdString(std::string(table.Cell(2, 0))), QStringLiteral("Long"));
    auto* undo = harness.Find<QAction>(QStringLiteral("Undo1"));
    QTRY_VERIFY(undo->isEnabled());
    // A single undo removes both added columns.
    undo->trigger();
    QCOMPARE(table.ColumnCount(), 2);

    // The command writes a file beside the source, named after it with ".mod" added. The
    // comparison is byte for byte, so the exponent form, the leading blank and the CRLF endings
    // all matter.
    harness.Find<QAction>(QStringLiteral("ConToLogRes1"))->trigger();
    QFile mod(file + QStringLiteral(".mod"));
    QVERIFY(mod.open(QIODevice::ReadOnly));
    QCOMPARE(mod.readAll(), QByteArray(" 1.00000E+05\r\n -5.69897E+00\r\n 2.00000E+00\r\n"));
}

QTEST_MAIN(TableCommandsTest)
#include "TableCommandsTest.moc"
