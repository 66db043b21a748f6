// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QSignalSpy>
#include <QtTest>

#include "ui/common/Dialogs.h"
#include "ui/common/StringGridView.h"

using namespace vorlix;
using vorlix::ui::StringGridView;

namespace {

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

}  // namespace

class StringGridViewTest : public QObject {
    Q_OBJECT

private slots:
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
        QVERIFY(model->setData(model->index(1, 1), QString::fromUtf8("St\xC3\xA4tion 2")));
        QCOMPARE(std::string(view.Grid().Cell(1, 2)), std::string("St\xC3\xA4tion 2"));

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
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.front().at(0).toInt(), 2);
        QCOMPARE(spy.front().at(1).toInt(), 2);
        QCOMPARE(view.LastMouseDown(), centre);
    }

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
