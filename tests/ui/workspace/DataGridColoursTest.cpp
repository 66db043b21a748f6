// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "core/table/FileGrid.h"
#include "ui/workspace/ColumnRoles.h"
#include "ui/workspace/DataGridDelegate.h"
#include "ui/workspace/DataGridView.h"
#include "ui/workspace/FileGridModel.h"
#include "ui/workspace/WorkspaceColours.h"

using namespace vorlix;
using namespace vorlix::ui;

/// The data grid's drawing on a small table: the labels row in role colours, header rows, row tints by the colour
/// column, value bars and link colours.
class DataGridColoursTest : public QObject {
    Q_OBJECT

private slots:
    // init runs before every slot, so each test gets a new folder, table and view.
    void init();
    void cleanup();
    void LabelsTakeTheLastRoleColour();
    void EvenRowsGreyWithoutAColourColumn();
    void ColourColumnTintsRows();
    void DistinctColouring();
    void BarsShowWhereStatisticsAreKnown();
    void LinkCellsColouredByWhatTheyName();
    void ModelFollowsTheDocument();

private:
    QImage Render();
    QRect CellRect(int col, int gridRow);

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<FileGrid> table_;
    std::unique_ptr<ColumnRoles> roles_;
    std::unique_ptr<FileGridModel> model_;
    std::unique_ptr<DataGridDelegate> delegate_;
    std::unique_ptr<DataGridView> view_;
};

void DataGridColoursTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    // These empty files exist only so that the link cells have something to resolve against. Each
    // temporary QFile closes when its statement ends.
    QFile(folder_->filePath(QStringLiteral("here.txt"))).open(QIODevice::WriteOnly);
    QFile(folder_->filePath(QStringLiteral("layer.tab"))).open(QIODevice::WriteOnly);
    const QString csv = folder_->filePath(QStringLiteral("t.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Grid row 0 holds the labels and rows 1 to 4 hold data. Name repeats "A" in rows 1 and 3, and
    // row 4 has an empty link.
    file.write("Name,Value,Link\nA,0,here.txt\nB,5,layer\nA,10,nowhere.txt\nC,2.5,\n");
    file.close();
    table_ = std::make_unique<FileGrid>();
    QVERIFY(table_->Open(csv.toStdString()).ok());
    roles_ = std::make_unique<ColumnRoles>();
    // The model, delegate and view keep references to the objects built before them. cleanup
    // therefore destroys them in the reverse order.
    model_ = std::make_unique<FileGridModel>(*table_);
    delegate_ = std::make_unique<DataGridDelegate>(*table_, *roles_, *model_);
    view_ = std::make_unique<DataGridView>(*model_, *delegate_, *roles_);
    view_->resize(600, 300);
    view_->show();
    view_->AutoSizeColumns();
    // The viewport must be exposed before grab can capture any painting.
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
}

void DataGridColoursTest::cleanup()
{
    view_.reset();
    delegate_.reset();
    model_.reset();
    roles_.reset();
    table_.reset();
    folder_.reset();
}

QImage DataGridColoursTest::Render()
{
    // update is called before grab so the grab paints current state.
    view_->viewport()->update();
    return view_->viewport()->grab().toImage();
}

QRect DataGridColoursTest::CellRect(int col, int gridRow)
{
    // gridRow counts the labels row, so grid row 2 maps to model row 1.
    return view_->visualRect(model_->index(model_->ModelRowOf(gridRow), col));
}

void DataGridColoursTest::LabelsTakeTheLastRoleColour()
{
    // With no role on the column, the fallback colour passed in is returned.
    QCOMPARE(LabelFill(*roles_, 1, LabelsRowColour()), LabelsRowColour());
    roles_->Set(ColumnRoles::X, 1);
    QCOMPARE(LabelFill(*roles_, 1, LabelsRowColour()), RoleColour(ColumnRoles::X));
    roles_->Set(ColumnRoles::Colour, 1);  // the colour role is drawn last, so it wins
    QCOMPARE(LabelFill(*roles_, 1, LabelsRowColour()), RoleColour(ColumnRoles::Colour));
    QCOMPARE(RoleColour(ColumnRoles::X), QColor(149, 255, 149));
    QCOMPARE(LabelsRowColour(), QColor(201, 201, 201));
    // The labels row is the header: its model row count leaves it out.
    QCOMPARE(model_->rowCount(), 4);
    QCOMPARE(model_->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Link"));
}

void DataGridColoursTest::EvenRowsGreyWithoutAColourColumn()
{
    // Grid row 2 is even and gets the grey fill, while odd row 1 gets no fill at all.
    QCOMPARE(delegate_->RowFill(2), kEvenRowFill);
    QVERIFY(!delegate_->RowFill(1).isValid());
    const QImage image = Render();
    const QRect even = CellRect(0, 2);
    // The pixel is taken one in from the cell's corner, clear of the grid lines.
    QCOMPARE(image.pixelColor(even.left() + 1, even.top() + 1), kEvenRowFill);
}

void DataGridColoursTest::ColourColumnTintsRows()
{
    // Statistics are computed for the Value column, which is the column chosen for colouring.
    table_->ComputeStats(1);
    GridColouring colouring;
    colouring.column = 1;
    colouring.minimum = 0;
    colouring.maximum = 10;
    delegate_->SetColouring(colouring);
    // Value 0 takes the first entry of the pseudo-colour table (blue), lightened; 10 the last (red).
    QCOMPARE(delegate_->BarColour(1), QColor(0, 0, 255));
    QCOMPARE(delegate_->BarColour(3), QColor(255, 1, 0));
    // The row fill is a light version of the bar colour and keeps its full blue.
    QCOMPARE(delegate_->RowFill(1).lightness() > 180, true);
    QCOMPARE(delegate_->RowFill(1).blue(), 255);
}

void DataGridColoursTest::DistinctColouring()
{
    GridColouring colouring;
    colouring.column = 0;
    colouring.distinct = true;
    colouring.distinctCount = 3;
    // Each text maps to a class index, so rows with "A" share class 0.
    colouring.distinctIndex = {{"A", 0}, {"B", 1}, {"C", 2}};
    delegate_->SetColouring(colouring);
    // Rows with the same text share a colour; different texts differ.
    QCOMPARE(delegate_->BarColour(1), delegate_->BarColour(3));
    QVERIFY(delegate_->BarColour(1) != delegate_->BarColour(2));
}

void DataGridColoursTest::BarsShowWhereStatisticsAreKnown()
{
    // Rows are made 24 pixels high so that the bar's strip, which starts 18 pixels down, fits
    // inside the cell.
    view_->verticalHeader()->setDefaultSectionSize(24);
    const QRect top = CellRect(1, 3);  // value 10, the maximum: a full-width bar
    QImage image = Render();
    // No statistics have been computed yet, so no bar is drawn.
    QVERIFY(image.pixelColor(top.right() - 3, top.bottom() - 1) != kBarColour);
    // Statistics are computed with -1 and the delegate is invalidated before the redraw. The bar
    // then appears.
    table_->ComputeStats(-1);
    delegate_->Invalidate();
    image = Render();
    QCOMPARE(image.pixelColor(top.right() - 3, top.bottom() - 1), kBarColour);
    // The bar starts 18 pixels below the cell's top.
    QVERIFY(image.pixelColor(top.right() - 3, top.top() + 10) != kBarColour);
    // Value 0, the minimum: no bar.
    const QRect zero = CellRect(1, 1);
    // The minimum value gives a bar of zero width, so even the pixel at the left edge stays
    // unbarred.
    QVERIFY(image.pixelColor(zero.left() + 3, zero.bottom() - 1) != kBarColour);
}

void DataGridColoursTest::LinkCellsColouredByWhatTheyName()
{
    // The Link role is put on column 2, the Link column.
    roles_->Set(ColumnRoles::Link, 2);
    QCOMPARE(delegate_->LinkStateOf("here.txt"), LinkState::InFolder);
    // "layer" has no extension, but layer.tab exists in the folder, which gives TabInFolder.
    QCOMPARE(delegate_->LinkStateOf("layer"), LinkState::TabInFolder);
    QCOMPARE(delegate_->LinkStateOf("nowhere.txt"), LinkState::Missing);
    const std::string absolute = QDir(folder_->path()).filePath(QStringLiteral("here.txt")).toStdString();
    // An absolute path to an existing file is classed as Exists rather than InFolder.
    QCOMPARE(delegate_->LinkStateOf(absolute), LinkState::Exists);
    QCOMPARE(DataGridDelegate::LinkColour(LinkState::Exists), QColor(Qt::blue));
    QCOMPARE(DataGridDelegate::LinkColour(LinkState::InFolder), QColor(0, 255, 0));
    QCOMPARE(DataGridDelegate::LinkColour(LinkState::Missing), QColor(Qt::black));
}

void DataGridColoursTest::ModelFollowsTheDocument()
{
    QSignalSpy inserted(model_.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model_.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(model_.get(), &QAbstractItemModel::columnsRemoved);
    const std::vector<std::vector<std::string>> rows{{"D", "7", ""}};
    // One row is inserted at grid row 2, which raises the model from 4 rows to 5.
    table_->InsertRows(2, rows);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 1);  // grid row 2 is model row 1
    QCOMPARE(model_->rowCount(), 5);
    // Column 1 of grid row 2, the inserted D row, changes from 7 to 8, and it reads back at model
    // index (1, 1).
    table_->SetCell(1, 2, "8");
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model_->index(1, 1).data().toString(), QStringLiteral("8"));
    const int columns[] = {2};
    // Removing the Link column leaves two columns.
    table_->RemoveColumns(columns);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(model_->columnCount(), 2);
    // Edits go through the editor the window gives; none is set here, so nothing is editable.
    model_->SetEditable(true);
    QVERIFY(!model_->setData(model_->index(0, 0), QStringLiteral("x")));
}

QTEST_MAIN(DataGridColoursTest)
#include "DataGridColoursTest.moc"
