// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "ui/common/Dialogs.h"
#include "ui/common/StringGridView.h"

using namespace vorlix;
using vorlix::ui::StringGridView;

namespace {

// The grid is built as 3 columns by 3 rows (the arguments are columns, then rows, as in
// NumberedGrid). Row 0 is fixed and becomes the view's header. Only cell (column 2, row 1) gets
// attached bytes, so the test can check both a cell with bytes and a cell without.
StringGrid ResultGrid()
{
    StringGrid grid(3, 3);
    grid.SetFixedRows(1);
    const std::vector<std::string> header = {"ID", "Name", "LayerDefs"};
    const std::vector<std::string> row1 = {"1", "Ums\xE4tze", "<BLOB>"};  // Windows-1252 text
    const std::vector<std::string> row2 = {"2", "a much longer station name", "<BLOB>"};
    grid.SetRowCells(0, header);
    grid.SetRowCells(1, row1);
    grid.SetRowCells(2, row2);
    grid.SetObject(2, 1, std::make_shared<const std::string>(std::string("\x00\x00\x80\x3f", 4)));
    return grid;
}

// A grid of `rows` data rows under a header: cell (c, r) holds "r.c".
StringGrid NumberedGrid(int columns, int rows)
{
    // Sizes the grid as rows + 1 to leave room for the header row. For example, NumberedGrid(2, 3)
    // is 2 by 4, with headers H0 and H1, and grid cell (1, 3) holds "3.1".
    StringGrid grid(columns, rows + 1);
    grid.SetFixedRows(1);
    for (int c = 0; c < columns; ++c) grid.SetCell(c, 0, "H" + std::to_string(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < columns; ++c) grid.SetCell(c, r, std::to_string(r) + "." + std::to_string(c));
    return grid;
}

}  // namespace

class StringGridViewTest : public QObject {
    Q_OBJECT

private slots:
    // The model hides the fixed row, so its row numbers are grid rows minus one: the 3-row grid
    // shows 2 model rows. The single-byte text of grid row 1 comes back as the Unicode string
    // "Umsätze". CellBytesRole returns the bytes attached with SetObject, and an invalid QVariant
    // for a cell that has none.
    void showsTheFixedRowAsHeaderAndConvertsText()
    {
        StringGridView view;
        view.SetGrid(ResultGrid());
        auto* model = view.GridModel();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("LayerDefs"));
        QCOMPARE(model->data(model->index(0, 1)).toString(), QString::fromUtf8("Ums\xC3\xA4tze"));
        QCOMPARE(model->data(model->index(0, 2), ui::StringGridModel::CellBytesRole).toByteArray(),
                 QByteArray("\x00\x00\x80\x3f", 4));
        QVERIFY(!model->data(model->index(1, 2), ui::StringGridModel::CellBytesRole).isValid());
    }

    void editsAndSelectionsLandInTheGrid()
    {
        StringGridView view;
        view.SetGrid(ResultGrid());
        auto* model = view.GridModel();
        // Model index (1, 1) is grid cell (column 1, row 2). The edit is stored there as UTF-8
        // bytes.
        QVERIFY(model->setData(model->index(1, 1), QString::fromUtf8("St\xC3\xA4tion 2")));
        QCOMPARE(std::string(view.Grid().Cell(1, 2)), std::string("St\xC3\xA4tion 2"));

        // Selecting model rows 0 to 1 in columns 0 to 1 must reach the grid as grid rows 1 to 2,
        // which the expected rectangle holds.
        view.selectionModel()->select(QItemSelection(model->index(0, 0), model->index(1, 1)),
                                      QItemSelectionModel::ClearAndSelect);
        QCOMPARE(view.Grid().Selection(), (GridRect{0, 1, 1, 2}));  // grid rows, header row excluded
    }

    void doubleClickReportsTheGridCellUnderTheMouse()
    {
        StringGridView view;
        view.resize(400, 300);
        view.SetGrid(ResultGrid());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy spy(&view, &StringGridView::CellDoubleClicked);
        const QPoint centre = view.visualRect(view.GridModel()->index(1, 2)).center();
        // Sends a press and release before the double click, as a real double click does. The
        // signal fires once and carries grid coordinates: model index (1, 2) is reported as column
        // 2, row 2. The press position is kept as LastMouseDown.
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.front().at(0).toInt(), 2);
        QCOMPARE(spy.front().at(1).toInt(), 2);
        QCOMPARE(view.LastMouseDown(), centre);
    }

    // Uses 200 data rows so that the view can scroll. SelectCell takes grid coordinates (column 1,
    // row 100), which is model row 99. From here on, the model tester checks every signal the
    // later shape changes emit.
    void shapeChangesKeepTheViewsPlaceSelectionAndCurrentCell()
    {
        StringGridView view;
        view.resize(400, 300);
        view.SetGrid(NumberedGrid(2, 200));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* model = view.GridModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.SelectCell(1, 100);
        view.scrollTo(model->index(99, 1), QAbstractItemView::PositionAtTop);
        const int scrolled = view.verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        const auto currentText = [&] { return model->data(view.currentIndex()).toString(); };
        QCOMPARE(currentText(), QString("100.1"));

        // Rows appended, one of them wider, as a batch appends its output.
        StringGrid more(3, 2);
        more.SetCell(0, 0, "a");
        more.SetCell(2, 1, "c");
        // The appended grid is 3 columns wide, so the model grows to 3 columns and to 200 + 2 =
        // 202 rows. Both appended rows are data rows because the view already has its header, and
        // the last one lands at grid row 202. The current cell, the selection and the scroll
        // position stay where they were.
        model->AppendRows(more);
        QCOMPARE(model->rowCount(), 202);
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(std::string(view.Grid().Cell(2, 202)), std::string("c"));
        QCOMPARE(std::string(view.Grid().Cell(1, 200)), std::string("200.1"));
        QCOMPARE(currentText(), QString("100.1"));
        QVERIFY(view.selectionModel()->isSelected(view.currentIndex()));
        QCOMPARE(view.verticalScrollBar()->value(), scrolled);

        // Rows inserted and removed above the current cell move it with its row; a moved row takes it along.
        model->InsertRows(1, 3);
        QCOMPARE(view.currentIndex().row(), 102);
        QCOMPARE(currentText(), QString("100.1"));
        QCOMPARE(std::string(view.Grid().Cell(0, 1)), std::string());
        model->RemoveRows(1, 5);  // the three new rows and data rows 1 and 2
        QCOMPARE(currentText(), QString("100.1"));
        QCOMPARE(std::string(view.Grid().Cell(0, 1)), std::string("3.0"));
        model->MoveRow(98, 1);
        QCOMPARE(view.currentIndex().row(), 0);
        QCOMPARE(currentText(), QString("100.1"));
        model->MoveRow(1, 5);
        QCOMPARE(view.currentIndex().row(), 4);
        QCOMPARE(std::string(view.Grid().Cell(1, 5)), std::string("100.1"));

        // Columns, and cells written in place (the header when it is the fixed row).
        model->InsertColumns(0, 1);
        QCOMPARE(currentText(), QString("100.1"));
        QCOMPARE(view.currentIndex().column(), 2);
        QSignalSpy header(model, &QAbstractItemModel::headerDataChanged);
        const std::vector<std::string> names{"X", "Y"};
        model->SetRowCells(0, 2, names);
        QCOMPARE(header.count(), 1);
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QString("Y"));
        model->RemoveColumns(0, 1);
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(currentText(), QString("100.1"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("X"));
    }

    // The view's grid is empty but has a fixed row, so the first grid appended supplies the header
    // (H0, H1) plus 3 data rows. A second append finds a header already in place, so both of its
    // rows, its own header line included, become data rows: 3 + 2 = 5. Column 1 of those rows
    // stays empty because that grid is one column wide.
    void rowsAppendedToAnEmptyGridStartWithItsHeader()
    {
        StringGridView view;
        StringGrid empty;
        empty.SetFixedRows(1);
        view.SetGrid(empty);
        auto* model = view.GridModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model->AppendRows(NumberedGrid(2, 3));
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("H1"));
        model->AppendRows(NumberedGrid(1, 1));  // its header line is a data row now
        QCOMPARE(model->rowCount(), 5);
        QCOMPARE(model->data(model->index(3, 0)).toString(), QString("H0"));
        QCOMPARE(model->data(model->index(3, 1)).toString(), QString());
    }

    // With no arguments, each column is made wide enough for its widest text. In the later calls
    // the first argument acts as a lower bound and the second as an upper one. With a cap of 40,
    // the test allows 1 more pixel plus the width of two blanks, and a lower bound of 300 makes
    // column 0 at least 300 wide.
    void autoSizeFitsTheWidestTextWithinLimits()
    {
        StringGridView view;
        view.SetGrid(ResultGrid());
        view.AutoSizeColumns();
        QVERIFY(view.columnWidth(1) > view.columnWidth(0));
        QVERIFY(view.columnWidth(1) >= view.fontMetrics().horizontalAdvance("a much longer station name"));
        view.AutoSizeColumns(0, 40);
        QVERIFY(view.columnWidth(1) <= 40 + 1 + view.fontMetrics().horizontalAdvance("  "));
        view.AutoSizeColumns(300, 0);
        QVERIFY(view.columnWidth(0) >= 300);
    }

    // The input alternates description and pattern, separated by '|'. ToQtFilter joins the entries
    // with ";;". A description that already shows its pattern is kept as it is. "All Databases "
    // gets its patterns appended in parentheses, with ';' turned into a blank. FilterDescription
    // counts entries from 1: index 3 is the last of three, and index 4 gives an empty string.
    void filtersTurnIntoQtNotation()
    {
        const QString filter =
            "Access Database (*.mdb)|*.mdb|Access Database (*.accdb)|*.accdb|All Databases |*.mdb;*.accdb";
        QCOMPARE(ui::ToQtFilter(filter),
                 QString("Access Database (*.mdb);;Access Database (*.accdb);;All Databases (*.mdb *.accdb)"));
        QCOMPARE(ui::FilterDescription(filter, 3), QString("All Databases (*.mdb *.accdb)"));
        QCOMPARE(ui::FilterDescription(filter, 4), QString());
    }
};

QTEST_MAIN(StringGridViewTest)
#include "StringGridViewTest.moc"
