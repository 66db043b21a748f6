// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

#include "core/grids/GridProfile.h"
#include "core/grids/GridViewLayout.h"
#include "core/util/AtomicFileWriter.h"
#include "settings/SettingsStore.h"
#include "ui/common/MemoEdit.h"
#include "ui/common/PanelStatusBar.h"
#include "ui/grids/GridHistogramChart.h"
#include "ui/grids/GridTile.h"
#include "ui/grids/LattixCommands.h"
#include "ui/grids/LattixHarness.h"
#include "ui/grids/TMinMaxForm.h"
#include "ui/grids/TMultiProfileForm.h"

using vorlix::GridDataDB;
using vorlix::GridProfile;
using vorlix::GridViewLayout;
using vorlix::test::LattixHarness;
using vorlix::ui::GridTile;
using vorlix::ui::ToPath;

namespace {

// Each cell's value encodes its column and row, so a sampled value shows where it came from:
// Ramp(3, 2) is 203, and Ramp(0, 19) is 1900.
float Ramp(int c, int r)
{
    return static_cast<float>(c + 100 * r);
}

}  // namespace

// QtTest runs the private slots in declaration order. Each slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class LattixFormTest : public QObject {
    Q_OBJECT

private slots:
    void TileLayout_data();
    void TileLayout();
    void SelectedGridsFillTheLayoutRowByRow();
    void StepListIndexWraps_data();
    void StepListIndexWraps();
    void StepCommandsWrapAroundTheFileList();
    void FileSizeText_data();
    void FileSizeText();
    void RangeDialog_data();
    void RangeDialog();
    void TilesHistogramAndCaptionAfterStart();
    void UnreadableGridIsNamedAndTheWindowStaysUsable();
    void MissingGridIsNamedAtStart();
    void ProfileValuesMatchTheCells();
    void ProfileCsvText();
    void ProfilesAcrossShownGridsAreSaved();
    void DigitisedPolygonIsWrittenAsMapInfoRegion();
    void DigitisingTooFewPointsWritesNothing();
    void IncludeErsFilesWidensTheMask();
    void HoverEchoesTheMarkerAndShowsTheCell();
    void ZoomCommandsAndDragZoom();
    void MiddleClickListsEveryShownGrid();
    void DetailsWithInsidePolygonStatistics();
    void RecentFilesAndDroppedFiles();
    void FileCommandsWriteBesideTheGrid();
    void DisableDisplayStopsDrawing();
    void PublicGridsOpen();
};

void LattixFormTest::TileLayout_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("oneColumn");
    QTest::addColumn<bool>("oneRow");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // The expected shapes all fit columns = ceil(sqrt(count)) and rows = ceil(count / columns).
    // For ten grids that gives 4 columns and 3 rows, with 12 places; a 4 x 4 layout would leave a
    // whole row empty.
    QTest::newRow("none") << 0 << false << false << 0 << 0;
    QTest::newRow("one") << 1 << false << false << 1 << 1;
    QTest::newRow("two side by side") << 2 << false << false << 1 << 2;
    QTest::newRow("three in a square") << 3 << false << false << 2 << 2;
    QTest::newRow("five: 3 columns, 2 rows") << 5 << false << false << 2 << 3;
    QTest::newRow("ten: an empty row dropped") << 10 << false << false << 3 << 4;
    // The one-column and one-row flags override the square layout and place all tiles in a single
    // column or a single row.
    QTest::newRow("five in one column") << 5 << true << false << 5 << 1;
    QTest::newRow("five in one row") << 5 << false << true << 1 << 5;
}

void LattixFormTest::TileLayout()
{
    QFETCH(int, count);
    QFETCH(bool, oneColumn);
    QFETCH(bool, oneRow);
    QFETCH(int, rows);
    QFETCH(int, columns);
    const GridViewLayout layout = GridViewLayout::ForTiles(count, oneColumn, oneRow);
    QCOMPARE(layout.rows, rows);
    QCOMPARE(layout.columns, columns);
}

void LattixFormTest::SelectedGridsFillTheLayoutRowByRow()
{
    LattixHarness h;
    QStringList grids;
    // Five grids of 20 x 10 cells, all passed on the command line, so all five are selected.
    for (int i = 0; i < 5; ++i) grids << h.WriteGrid(QStringLiteral("g%1.grd").arg(i), 20, 10, Ramp);
    QVERIFY(h.Start(grids));
    QCOMPARE(h.SelectedNames().size(), 5);
    QCOMPARE(h.Form().Layout().rows, 2);
    QCOMPARE(h.Form().Layout().columns, 3);
    const QList<GridTile*> tiles = h.Form().Tiles().ShownTiles();
    QCOMPARE(tiles.size(), 5);
    // The fourth tile starts the second row.
    QCOMPARE(tiles[3]->geometry().x(), 0);
    QVERIFY(tiles[3]->geometry().y() > 0);
    QCOMPARE(tiles[2]->geometry().y(), 0);
    for (GridTile* tile : tiles) QVERIFY(tile->Entry()->Shown());

    h.Side().CheckBoxOneColumn->setChecked(true);
    // The layout is read only after WaitIdle, so the relayout started by the checkbox has
    // finished.
    QVERIFY(h.WaitIdle());
    QCOMPARE(h.Form().Layout().rows, 5);
    QCOMPARE(h.Form().Layout().columns, 1);
    h.Side().CheckBoxOneRow->setChecked(true);
    QVERIFY(h.WaitIdle());
    // One-row and one-column exclude each other: checking one-row clears the one-column box.
    QVERIFY(!h.Side().CheckBoxOneColumn->isChecked());
    QCOMPARE(h.Form().Layout().rows, 1);
    QCOMPARE(h.Form().Layout().columns, 5);
}

void LattixFormTest::StepListIndexWraps_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("expected");
    // StepListIndex wraps modulo count. With no selection (-1), stepping on gives 0 and stepping
    // back gives count - 1. An empty list gives -1, and a single entry stays at 0.
    QTest::newRow("on from the last wraps to the first") << 2 << 3 << 1 << 0;
    QTest::newRow("back from the first wraps to the last") << 0 << 3 << -1 << 2;
    QTest::newRow("on in the middle") << 1 << 3 << 1 << 2;
    QTest::newRow("no selection, on") << -1 << 3 << 1 << 0;
    QTest::newRow("no selection, back") << -1 << 3 << -1 << 2;
    QTest::newRow("empty list") << -1 << 0 << 1 << -1;
    QTest::newRow("single entry") << 0 << 1 << 1 << 0;
}

void LattixFormTest::StepListIndexWraps()
{
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, direction);
    QFETCH(int, expected);
    QCOMPARE(vorlix::StepListIndex(current, count, direction), expected);
}

void LattixFormTest::StepCommandsWrapAroundTheFileList()
{
    LattixHarness h;
    h.WriteGrid(QStringLiteral("a.grd"), 8, 6, Ramp);
    h.WriteGrid(QStringLiteral("b.grd"), 8, 6, Ramp);
    // Only c.grd is opened, but a.grd and b.grd sit in the same folder, so the file list holds all
    // three and the step commands can reach them.
    const QString c = h.WriteGrid(QStringLiteral("c.grd"), 8, 6, Ramp);
    QVERIFY(h.Start({c}));
    QCOMPARE(h.SelectedNames(), QStringList{QStringLiteral("c.grd")});
    // Stepping on from c, the last entry, wraps to a. Stepping back from a wraps to c, and
    // stepping back again gives b.
    h.Trigger(QStringLiteral("MenuNext"));
    QVERIFY(h.WaitIdle());
    QCOMPARE(h.SelectedNames(), QStringList{QStringLiteral("a.grd")});
    h.Trigger(QStringLiteral("MenuPrevious"));
    QVERIFY(h.WaitIdle());
    QCOMPARE(h.SelectedNames(), QStringList{QStringLiteral("c.grd")});
    h.Trigger(QStringLiteral("MenuPrevious"));
    QVERIFY(h.WaitIdle());
    QCOMPARE(h.SelectedNames(), QStringList{QStringLiteral("b.grd")});
    // The tile shows the grid stepped to.
    QVERIFY(h.Form().Tiles().ShownTiles().first()->Entry()->path.endsWith(QStringLiteral("b.grd")));
}

void LattixFormTest::FileSizeText_data()
{
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<QString>("text");
    // 1023 bytes are still shown in bytes, and 1024 is the first value shown as KB. 5 * 1048576 +
    // 524288 bytes is 5.5 MiB, shown as "5.50 MB" with two decimals.
    QTest::newRow("bytes") << 1023ULL << QStringLiteral("1023.00 bytes");
    QTest::newRow("one kilobyte") << 1024ULL << QStringLiteral("1.00 KB");
    QTest::newRow("megabytes") << 5ULL * 1024 * 1024 + 512 * 1024 << QStringLiteral("5.50 MB");
    QTest::newRow("gigabytes") << 3ULL * 1024 * 1024 * 1024 << QStringLiteral("3.00 GB");
}

void LattixFormTest::FileSizeText()
{
    QFETCH(qulonglong, bytes);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(vorlix::FileSizeText(bytes)), text);
}

void LattixFormTest::RangeDialog_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    // Blanks around the numbers are accepted. A minimum equal to or above the maximum, text that
    // is not a number, or an empty field is refused.
    QTest::newRow("a range") << QStringLiteral("-12.5") << QStringLiteral("40") << true << -12.5 << 40.0;
    QTest::newRow("blanks around the numbers") << QStringLiteral(" 1 ") << QStringLiteral(" 2") << true << 1.0 << 2.0;
    QTest::newRow("minimum above maximum") << QStringLiteral("5") << QStringLiteral("1") << false << 0.0 << 10.0;
    QTest::newRow("equal") << QStringLiteral("3") << QStringLiteral("3") << false << 0.0 << 10.0;
    QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("3") << false << 0.0 << 10.0;
    QTest::newRow("empty") << QString() << QStringLiteral("3") << false << 0.0 << 10.0;
}

void LattixFormTest::RangeDialog()
{
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(bool, accepted);
    // The dialog opens with 0 and 10, shown without decimals. Each refused row expects these
    // values back.
    vorlix::ui::TMinMaxForm form(0.0, 10.0);
    QCOMPARE(form.EditMin->text(), QStringLiteral("0"));
    QCOMPARE(form.EditMax->text(), QStringLiteral("10"));
    form.EditMin->setText(minimum);
    form.EditMax->setText(maximum);
    // Three results must agree: the return of TryAccept, the dialog result, and whether an error
    // text is set.
    QCOMPARE(form.TryAccept(), accepted);
    QCOMPARE(form.result() == QDialog::Accepted, accepted);
    QCOMPARE(form.ErrorText().isEmpty(), accepted);
    // A refused range leaves the one the dialog was opened with.
    QFETCH(double, low);
    QFETCH(double, high);
    QCOMPARE(form.Minimum(), low);
    QCOMPARE(form.Maximum(), high);
}

void LattixFormTest::TilesHistogramAndCaptionAfterStart()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("survey.grd"), 40, 30, Ramp);
    QVERIFY(h.Start({a}));
    QVERIFY(h.Form().windowTitle().startsWith(QStringLiteral("Lattix ")));
    QVERIFY(h.Form().windowTitle().endsWith(QStringLiteral("survey.grd")));
    // EntryOf returns the entry for a path, or null when that grid has no entry, as checked in
    // DisableDisplayStopsDrawing.
    const vorlix::ui::GridViewEntryPtr entry = h.Form().EntryOf(a);
    QVERIFY(entry && entry->Shown());
    // 40 x 30 cells are drawn 4 pixels per cell.
    QCOMPARE(entry->image.size(), QSize(160, 120));
    // The histogram chart is titled with the grid's full path, and status panel 8 shows the
    // minimum.
    h.Trigger(QStringLiteral("MenuViewHistogram"));
    QVERIFY(h.Form().HistogramChart().isVisible());
    QVERIFY(h.Form().HistogramChart().HasBars());
    QCOMPARE(h.Form().HistogramChart().Title(), a);
    QVERIFY(h.Form().Status().PanelText(8).startsWith(QStringLiteral("Min: ")));

    // Fixed limits: the chart's range colours every grid linearly.
    h.Form().HistogramChart().SetAxisRange(0.0, 1000.0);
    h.Side().CheckBoxUseSetLimits->setChecked(true);
    QVERIFY(h.WaitIdle());
    QVERIFY(!h.Side().CheckBoxHistogram->isChecked());
    const vorlix::ui::GridViewEntryPtr fixed = h.Form().EntryOf(a);
    QVERIFY(fixed->display.settings.fixedLimits);
    QCOMPARE(fixed->display.settings.displayMin, 0.0f);
    QCOMPARE(fixed->display.settings.displayMax, 1000.0f);
    // Panel 9 shows the fixed maximum without decimals.
    QCOMPARE(h.Form().Status().PanelText(9), QStringLiteral("Max: 1000"));
}

void LattixFormTest::UnreadableGridIsNamedAndTheWindowStaysUsable()
{
    LattixHarness h;
    const QString good = h.WriteGrid(QStringLiteral("good.grd"), 10, 10, Ramp);
    const QString cut = h.Path(QStringLiteral("cut.grd"));
    {
        const QByteArray bytes = [&] {
            QFile file(good);
            return file.open(QIODevice::ReadOnly) ? file.read(600) : QByteArray();
        }();
        QFile file(cut);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The unreadable grid comes first, and the good grid after it must still be shown.
    QVERIFY(h.Start({cut, good}));
    QCOMPARE(h.dialogs.messages.size(), 1);
    QVERIFY2(h.dialogs.messages.first().contains(QStringLiteral("cut.grd")), qPrintable(h.dialogs.messages.first()));
    QVERIFY(!h.Form().EntryOf(cut)->Shown());
    QVERIFY(h.Form().EntryOf(good)->Shown());
    // Showing the grids again does not repeat the message.
    h.Form().DisplayStep();
    QVERIFY(h.WaitIdle());
    QCOMPARE(h.dialogs.messages.size(), 1);
}

void LattixFormTest::MissingGridIsNamedAtStart()
{
    // A grid that is not there is named, and the window still starts.
    LattixHarness missing;
    QVERIFY(missing.Start({missing.Path(QStringLiteral("gone.grd"))}));
    // The message quotes the full path exactly.
    QCOMPARE(
        missing.dialogs.messages,
        QStringList{QStringLiteral("Can't find the grid file \"%1\".").arg(missing.Path(QStringLiteral("gone.grd")))});
}

void LattixFormTest::ProfileValuesMatchTheCells()
{
    LattixHarness h;
    // The three numbers after Ramp are passed through to the grid writer. The checks below expect
    // profile distances in multiples of 10.
    const QString path = h.WriteGrid(QStringLiteral("p.grd"), 30, 20, Ramp, 10.0, 1000.0, 5000.0);
    GridDataDB grid(ToPath(path));
    QVERIFY(grid.ReadGrid());
    struct Line {
        const char* name;
        double x1, y1, x2, y2;
    };
    const Line lines[] = {
        {"east-west", 1000, 5050, 1290, 5050},
        {"diagonal", 1003, 5002, 1250, 5180},
        {"leaving the grid", 1200, 5100, 1600, 5100},
        {"zero length", 1100, 5100, 1100, 5100},
    };
    for (const Line& line : lines) {
        // VEC holds the line as x1, y1, x2, y2 in world units.
        const GridProfile profile = GridProfile::Sample(grid, vorlix::VEC(line.x1, line.y1, line.x2, line.y2));
        // Every line must give at least one point, including the zero-length line.
        QVERIFY2(!profile.points.empty(), line.name);
        float previous = -1;
        for (const vorlix::ProfilePoint& p : profile.points) {
            // Each sampled value must equal the cell found from that point's own east and north.
            QCOMPARE(p.value, grid.CellValue(grid.ColumnOfX(p.east), grid.RowOfY(p.north)));
            // Distances must rise strictly from point to point. Starting previous at -1 lets a
            // first distance of 0 pass.
            QVERIFY2(p.distance > previous, line.name);
            QCOMPARE(std::fmod(p.distance, 10.0f), 0.0f);
            previous = p.distance;
        }
    }
    // Outside the grid nothing is sampled; the line from 1200 to 1600 keeps the cells up to the grid's edge.
    const GridProfile leaving = GridProfile::Sample(grid, vorlix::VEC(1200, 5100, 1600, 5100));
    // Distances step by 10, so from 1200 the ten expected samples are 1200, 1210, up to 1290.
    // Samples past the grid's east edge are not kept.
    QCOMPARE(leaving.points.size(), std::size_t{10});
}

void LattixFormTest::ProfileCsvText()
{
    GridProfile profile;
    profile.label = "/data/mag.grd";
    // The fields are east, north, distance and value, matching the CSV columns East, North, Dist
    // and the label.
    profile.points = {{1000.5f, 5000, 0, 12.25f}, {1010.5f, 5000, 10, -3}};
    // The label is the header of the value column, lines end in CRLF, and numbers are written in
    // their shortest form, so 5000 is written without a decimal point.
    QCOMPARE(QString::fromStdString(profile.CsvText()),
             QStringLiteral("East,North,Dist,/data/mag.grd\r\n1000.5,5000,0,12.25\r\n1010.5,5000,10,-3\r\n"));
    // FileName joins the label, the grid's file name with its extension, and "_profile.csv".
    QCOMPARE(QString::fromStdString(GridProfile::FileName("L100", "/data/mag.grd")),
             QStringLiteral("L100_mag.grd_profile.csv"));
}

void LattixFormTest::ProfilesAcrossShownGridsAreSaved()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), 30, 20, Ramp);
    const QString b =
        h.WriteGrid(QStringLiteral("b.grd"), 30, 20, [](int c, int r) { return static_cast<float>(c * r); });
    QVERIFY(h.Start({a, b}));
    h.Trigger(QStringLiteral("MenuDrawProfile"));
    QVERIFY(h.Form().ProfileForm() != nullptr);
    GridTile* tile = h.Form().Tiles().ShownTiles().first();
    const QRect image = tile->ImageRect();
    // The line is given in tile-image pixels, across the middle, 2 pixels in from the left and 3
    // from the right. Drawing it on one tile gives a profile and a chart for each shown grid.
    h.Form().Commands().ProfileDrawn(tile, QPoint(2, image.height() / 2),
                                     QPoint(image.width() - 3, image.height() / 2));
    QCOMPARE(h.Form().ProfileForm()->Charts().size(), 2);
    for (const QString& path : {a, b}) QVERIFY(!h.Form().EntryOf(path)->profile.points.empty());

    // The label answer is queued before the command asks for it. Each saved file is named with
    // FileName and is expected in the grids' folder.
    h.dialogs.inputs.enqueue(QStringLiteral("L7"));
    h.Trigger(QStringLiteral("MenuSaveProfiles"));
    QCOMPARE(h.dialogs.questions.last(), QStringLiteral("Line Label?: Enter Line Number for Profile..."));
    for (const QString& path : {a, b}) {
        const QString file = h.Path(QStringLiteral("L7_%1_profile.csv").arg(QFileInfo(path).fileName()));
        const auto text = vorlix::ReadWholeFile(ToPath(file));
        QVERIFY2(text, qPrintable(file));
        // Each file holds exactly the CsvText of its grid's profile.
        QCOMPARE(QString::fromStdString(*text), QString::fromStdString(h.Form().EntryOf(path)->profile.CsvText()));
    }
}

void LattixFormTest::DigitisedPolygonIsWrittenAsMapInfoRegion()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), 30, 20, Ramp);
    QVERIFY(h.Start({a}));
    h.Trigger(QStringLiteral("MenuDigitiseStart"));
    GridTile* tile = h.Form().Tiles().ShownTiles().first();
    const QRect image = tile->ImageRect();
    const QList<QPoint> corners = {QPoint(10, 10), QPoint(image.width() - 10, 10),
                                   QPoint(image.width() - 10, image.height() - 10), QPoint(40, 40)};
    // After the four corners are placed, undo removes the last one, (40, 40). The corner added
    // next makes four vertices, so the saved ring has five points, because a ring repeats its
    // first point.
    for (const QPoint& corner : corners) h.Form().Commands().PointDigitised(tile, corner);
    h.Trigger(QStringLiteral("MenuDigitiseUndo"));
    QCOMPARE(h.Form().Digitised()->vertices.size(), std::size_t{3});
    h.Form().Commands().PointDigitised(tile, QPoint(10, image.height() - 10));

    const QString table = h.Path(QStringLiteral("Poly_Clip.tab"));
    h.dialogs.files.enqueue(table);
    h.Trigger(QStringLiteral("MenuDigitiseEndSave"));
    // The file dialog offers Poly_Clip.tab as the default name.
    QCOMPARE(h.dialogs.fileDialogs.last().fileName, QStringLiteral("Poly_Clip.tab"));
    QCOMPARE(h.Form().Status().PanelText(3), QStringLiteral("Saved MapInfo Table OK"));
    // Saving ends digitising, and the saved table becomes the overlay.
    QVERIFY(!h.Form().Digitised());
    QCOMPARE(h.Form().OverlayPath(), table);
    QVERIFY(h.Form().Overlay() != nullptr);

    // The file is read back through GDAL, so the table is checked as a vector dataset by a
    // separate reader. GDALAllRegister loads the drivers that Open needs.
    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(
        GDALDataset::Open(table.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    // One feature, with the fields Line and Length in that order.
    QCOMPARE(layer->GetFeatureCount(), 1);
    OGRFeatureDefn* fields = layer->GetLayerDefn();
    QCOMPARE(QString::fromUtf8(fields->GetFieldDefn(0)->GetNameRef()), QStringLiteral("Line"));
    QCOMPARE(QString::fromUtf8(fields->GetFieldDefn(1)->GetNameRef()), QStringLiteral("Length"));
    std::unique_ptr<OGRFeature> feature(layer->GetNextFeature());
    const OGRGeometry* geometry = feature->GetGeometryRef();
    // wkbFlatten removes any 2.5D flag, so a polygon written with Z values still compares equal to
    // wkbPolygon.
    QCOMPARE(wkbFlatten(geometry->getGeometryType()), wkbPolygon);
    const OGRLinearRing* ring = geometry->toPolygon()->getExteriorRing();
    QCOMPARE(ring->getNumPoints(), 5);  // four corners, closed
    // The first corner is where the pointer was, in the grid's coordinates.
    const std::optional<QPointF> first = tile->WorldAt(QPoint(10, 10));
    QVERIFY(std::abs(ring->getX(0) - first->x()) < 0.01);
    QVERIFY(std::abs(ring->getY(0) - first->y()) < 0.01);
    QVERIFY(feature->GetFieldAsDouble(1) > 0);
}

void LattixFormTest::DigitisingTooFewPointsWritesNothing()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), 30, 20, Ramp);
    QVERIFY(h.Start({a}));
    h.Trigger(QStringLiteral("MenuDigitiseStart"));
    GridTile* tile = h.Form().Tiles().ShownTiles().first();
    // Only two points are digitised, so saving is refused with a message before any file is
    // written, and digitising continues.
    h.Form().Commands().PointDigitised(tile, QPoint(5, 5));
    h.Form().Commands().PointDigitised(tile, QPoint(50, 50));
    h.dialogs.files.enqueue(h.Path(QStringLiteral("Poly_Clip.tab")));
    h.Trigger(QStringLiteral("MenuDigitiseEndSave"));
    QCOMPARE(h.dialogs.messages.size(), 1);
    QVERIFY(h.dialogs.messages.first().startsWith(QStringLiteral("A polygon needs at least three points")));
    QVERIFY(!QFileInfo::exists(h.Path(QStringLiteral("Poly_Clip.tab"))));
    QVERIFY(h.Form().Digitised());  // still digitising
    // Closing while digitising asks first; No keeps the window.
    h.dialogs.answers.enqueue(vorlix::ui::DialogButton::No);
    QVERIFY(!h.Form().close());
    QCOMPARE(h.dialogs.questions.last(),
             QStringLiteral("Confirm Close: Still digitizing! - Do you really want to quit?"));
}

void LattixFormTest::IncludeErsFilesWidensTheMask()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), 8, 6, Ramp);
    // Only the file's name and extension matter here; the header just makes it a small .ers file.
    vorlix::WriteFileAtomically(ToPath(h.Path(QStringLiteral("b.ers"))), "DatasetHeader Begin\nEnd\n");
    QVERIFY(h.Start({a}));
    QCOMPARE(h.Side().FileNames(), QStringList{QStringLiteral("a.grd")});
    // The command toggles the file mask between .grd files alone and .grd plus .ers files, and
    // changes its own label to match.
    h.Trigger(QStringLiteral("MenuIncludeErs"));
    QCOMPARE(h.Side().FileNames(), (QStringList{QStringLiteral("a.grd"), QStringLiteral("b.ers")}));
    QCOMPARE(h.Form().findChild<QAction*>(QStringLiteral("MenuIncludeErs"))->text(),
             QStringLiteral("Exclude ERS Files"));
    h.Trigger(QStringLiteral("MenuIncludeErs"));
    QCOMPARE(h.Side().FileNames(), QStringList{QStringLiteral("a.grd")});
    QVERIFY(h.WaitIdle());
}

void LattixFormTest::HoverEchoesTheMarkerAndShowsTheCell()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), 30, 20, Ramp);
    // Grid b is 1 everywhere except a null at column 0, row 19.
    const QString b = h.WriteGrid(QStringLiteral("b.grd"), 30, 20,
                                  [](int c, int r) { return c == 0 && r == 19 ? vorlix::kGridNull : 1.0f; });
    QVERIFY(h.Start({a, b}));
    const QList<GridTile*> tiles = h.Form().Tiles().ShownTiles();
    QCOMPARE(tiles.size(), 2);
    const QSize size = tiles[0]->ImageRect().size();
    // The top-left pixel lies in the last row's first cell.
    QTest::mouseMove(tiles[0], tiles[0]->ImageRect().topLeft() + QPoint(1, 1));
    QVERIFY(!tiles[0]->Marker());
    // The hovered tile shows no marker, and the other tiles show a marker at the same image pixel.
    QCOMPARE(tiles[1]->Marker(), std::optional<QPoint>(QPoint(1, 1)));
    const GridDataDB& grid = *h.Form().EntryOf(a)->grid;
    // ImageToWorld takes the pixel and the image size and returns an optional east/north pair. The
    // panels use %9.2f, which pads to nine characters.
    const auto world = grid.ImageToWorld(1, 1, size.width(), size.height());
    QCOMPARE(h.Form().Status().PanelText(0), QStringLiteral("East: ") + QString::asprintf("%9.2f", world->first));
    QCOMPARE(h.Form().Status().PanelText(1), QStringLiteral("North: ") + QString::asprintf("%9.2f", world->second));
    // Ramp(0, 19) is 1900, and %9.3f makes it " 1900.000", so the panel reads "Val:  1900.000".
    QCOMPARE(h.Form().Status().PanelText(2), QStringLiteral("Val: ") + QString::asprintf("%9.3f", Ramp(0, 19)));
    QCOMPARE(h.Form().Status().PanelText(11), a);
    // The same pixel of the second grid is missing.
    QTest::mouseMove(tiles[1], tiles[1]->ImageRect().topLeft() + QPoint(1, 1));
    // A null cell is shown as NULL instead of a number.
    QCOMPARE(h.Form().Status().PanelText(2), QStringLiteral("Val: NULL"));
    QVERIFY(!tiles[1]->Marker());
    QCOMPARE(tiles[0]->Marker(), std::optional<QPoint>(QPoint(1, 1)));
}

void LattixFormTest::ZoomCommandsAndDragZoom()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), 30, 20, Ramp);
    QVERIFY(h.Start({a}));
    GridTile* tile = h.Form().Tiles().ShownTiles().first();
    const QRect fitted = tile->ImageRect();
    QCOMPARE(fitted.topLeft(), QPoint(0, 0));
    // The picture keeps the grid's shape (30 x 20) and fills the tile on one side.
    QVERIFY(fitted.width() == tile->width() || fitted.height() == tile->height());
    // For a 30 x 20 grid, width * 20 equals height * 30 exactly. The allowance of 30 lets the
    // height round by one pixel.
    QVERIFY2(std::abs(fitted.width() * 20 - fitted.height() * 30) <= 30, qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                                                                        .arg(fitted.width())
                                                                                        .arg(fitted.height())
                                                                                        .arg(tile->width())
                                                                                        .arg(tile->height())));
    h.Trigger(QStringLiteral("MenuZoomIn"));
    // Zoom in divides the width by 0.8 and zoom out by 1.25: a fitted width of 300 becomes 375 and
    // 240. Zoom extents restores the fitted rectangle between the two.
    QCOMPARE(tile->ImageRect().width(), static_cast<int>(fitted.width() / 0.8));
    h.Trigger(QStringLiteral("MenuZoomExtents"));
    QCOMPARE(tile->ImageRect(), fitted);
    h.Trigger(QStringLiteral("MenuZoomOut"));
    QCOMPARE(tile->ImageRect().width(), static_cast<int>(fitted.width() / 1.25));
    h.Trigger(QStringLiteral("MenuZoomExtents"));

    // A drag right and down zooms so that the dragged width fills the tile, the press at its top left.
    h.Form().Tiles().DragZoom(tile, QPoint(20, 10), QPoint(20 + tile->width() / 4, 10 + tile->height() / 8));
    // e is the dragged width as a share of the tile, about 0.25. The picture then grows by 1/e,
    // and the press point (20, 10) moves to the tile's top left, so the offset is (-20/e, -10/e),
    // about (-80, -40).
    const double e = (tile->width() / 4) / static_cast<double>(tile->width());
    QCOMPARE(tile->ImageRect().width(), static_cast<int>(fitted.width() / e));
    QCOMPARE(tile->ImageRect().topLeft(), QPoint(static_cast<int>(-20 / e), static_cast<int>(-10 / e)));
    // A release at the press does nothing; any other direction zooms to the extents.
    const QRect zoomed = tile->ImageRect();
    h.Form().Tiles().DragZoom(tile, QPoint(5, 5), QPoint(5, 5));
    QCOMPARE(tile->ImageRect(), zoomed);
    // This drag goes left and down, so it zooms back to the extents instead of into a box.
    h.Form().Tiles().DragZoom(tile, QPoint(50, 50), QPoint(10, 60));
    QCOMPARE(tile->ImageRect(), fitted);
    // The pan moves every picture.
    h.Form().Tiles().Pan(QPoint(7, -3));
    // The pan starts from the fitted picture at (0, 0), so the delta becomes the new top left.
    QCOMPARE(tile->ImageRect().topLeft(), QPoint(7, -3));
}

void LattixFormTest::MiddleClickListsEveryShownGrid()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), 30, 20, Ramp);
    // Every cell of b is null.
    const QString b = h.WriteGrid(QStringLiteral("b.grd"), 30, 20, [](int, int) { return vorlix::kGridNull; });
    QVERIFY(h.Start({a, b}));
    GridTile* tile = h.Form().Tiles().ShownTiles().first();
    // The click lies in the last row's first cell, value 1900 in a. One message has one line per
    // shown grid: the path, a tab, then the value in %9.3f, or NULL for b.
    QTest::mouseClick(tile, Qt::MiddleButton, {}, tile->ImageRect().topLeft() + QPoint(2, 2));
    QCOMPARE(h.dialogs.messages.size(), 1);
    const QStringList lines = h.dialogs.messages.first().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(a + QLatin1Char('\t')), qPrintable(lines[0]));
    QVERIFY2(lines[0].endsWith(QString::asprintf("%9.3f", Ramp(0, 19))), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(b + QLatin1Char('\t')) && lines[1].endsWith(QStringLiteral("NULL")),
             qPrintable(lines[1]));
}

void LattixFormTest::DetailsWithInsidePolygonStatistics()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), 30, 20, Ramp);
    QVERIFY(h.Start({a}));
    // A polygon digitised over the top-left quarter becomes the overlay.
    h.Trigger(QStringLiteral("MenuDigitiseStart"));
    GridTile* tile = h.Form().Tiles().ShownTiles().first();
    const QRect image = tile->ImageRect();
    // The four points cover about the top-left quarter of the image, and they are saved so the
    // polygon becomes the overlay used by the details.
    for (const QPoint& p : {QPoint(1, 1), QPoint(image.width() / 2, 1), QPoint(image.width() / 2, image.height() / 2),
                            QPoint(1, image.height() / 2)})
        h.Form().Commands().PointDigitised(tile, p);
    h.dialogs.files.enqueue(h.Path(QStringLiteral("Poly_Clip.tab")));
    h.Trigger(QStringLiteral("MenuDigitiseEndSave"));
    QVERIFY(h.Form().Overlay() != nullptr);

    h.Trigger(QStringLiteral("MenuViewDetails"));
    QVERIFY(h.WaitIdle());
    const QString text = h.Form().Details().toPlainText();
    QVERIFY(h.Form().Details().isVisible());
    QVERIFY(text.startsWith(QStringLiteral("GRID DETAILS - DOUBLE CLICK TO HIDE")));
    QVERIFY(text.contains(QStringLiteral("Grid File Name:  ") + a));
    // The grid is 30 x 20, and the details report 30 cells per line.
    QVERIFY(text.contains(QStringLiteral("  cellsPerLine;   30")));
    QVERIFY(text.contains(QStringLiteral("INSIDE POLYGTON STATISTICS")));
    // Only about a quarter of the 600 cells lie inside.
    const vorlix::StatsCalculator inside =
        vorlix::InsidePolygonStatistics(*h.Form().EntryOf(a)->grid, *h.Form().Overlay());
    // A quarter of the 600 cells is 150. The wide bounds allow cells along the polygon's edges to
    // fall either way.
    QVERIFY(inside.Count() > 100 && inside.Count() < 200);
}

void LattixFormTest::RecentFilesAndDroppedFiles()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), 8, 6, Ramp);
    const QString b = h.WriteGrid(QStringLiteral("b.grd"), 8, 6, Ramp);
    QVERIFY(h.Start({a}));
    h.Form().OpenGrid(b);
    QVERIFY(h.WaitIdle());
    QStringList recent;
    // The recent-file actions are the ones whose "tag" property is 1 in the menu that findChild
    // returns. They are listed most recent first, numbered with an & accelerator.
    for (QAction* action : h.Form().findChild<QMenu*>()->actions()) {
        if (action->property("tag").toInt() == 1) recent << action->text();
    }
    QCOMPARE(recent, (QStringList{QStringLiteral("&1 ") + b, QStringLiteral("&2 ") + a}));
    // The same order, without the numbers, is stored in the Lattix settings section.
    QCOMPARE(vorlix::settings::ReadListSetting(QStringLiteral("RecentFiles"), vorlix::settings::kLattixSection),
             (QStringList{b, a}));

    // Of dropped files the first counts: a grid opens, a text file is ignored.
    h.Form().DropFiles({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    QVERIFY(h.WaitIdle());
    QCOMPARE(h.SelectedNames(), QStringList{QStringLiteral("a.grd")});
    QCOMPARE(h.Form().CurrentPath(), a);
    vorlix::WriteFileAtomically(ToPath(h.Path(QStringLiteral("notes.txt"))), "x");
    // A dropped text file changes nothing and shows no message.
    h.Form().DropFiles({QUrl::fromLocalFile(h.Path(QStringLiteral("notes.txt")))});
    QCOMPARE(h.Form().CurrentPath(), a);
    QVERIFY(h.dialogs.messages.isEmpty());
}

void LattixFormTest::FileCommandsWriteBesideTheGrid()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), 30, 20, Ramp);
    QVERIFY(h.Start({a}));
    struct Case {
        const char* menu;
        const char* output;
    };
    // Each command writes its file beside the grid, named from the grid's file name. Each output
    // must exist and be non-empty, and no command may show a message.
    for (const Case& c :
         {Case{"MenuSaveHistogramImages", "a.grd_histogram.bmp"}, Case{"MenuSaveHistogramText", "a.grd_histogram..xyz"},
          Case{"MenuSaveXyz", "a.grd.xyz"}, Case{"MenuSaveImages", "a_H.bmp"}}) {
        h.Trigger(QString::fromLatin1(c.menu));
        QVERIFY(h.WaitIdle());
        QVERIFY2(QFileInfo(h.Path(QString::fromLatin1(c.output))).size() > 0, c.output);
    }
    QVERIFY(h.dialogs.messages.isEmpty());
    const QImage histogram(h.Path(QStringLiteral("a.grd_histogram.bmp")));
    // The histogram picture is saved at 1000 x 600 pixels.
    QCOMPARE(histogram.size(), QSize(1000, 600));
    // The picture's world file and raster table come with it.
    QVERIFY(QFileInfo::exists(h.Path(QStringLiteral("a_H.bmpw"))));
    QVERIFY(QFileInfo::exists(h.Path(QStringLiteral("a_H.tab"))));

    // Save Grid refuses the grid's own file, and asks before replacing another.
    h.dialogs.files.enqueue(a);
    h.Trigger(QStringLiteral("MenuSaveGrid"));
    QCOMPARE(h.dialogs.messages.last(), QStringLiteral("Can't overwrite original grid file!"));
    const QString copy = h.WriteGrid(QStringLiteral("copy.grd"), 3, 3, Ramp);
    h.dialogs.files.enqueue(copy);
    // Choosing an existing other file asks first; answering No writes nothing and reports that.
    h.dialogs.answers.enqueue(vorlix::ui::DialogButton::No);
    h.Trigger(QStringLiteral("MenuSaveGrid"));
    QCOMPARE(h.dialogs.questions.last(), QStringLiteral("FILE EXISTS!: Overwrite File: ") + copy);
    QCOMPARE(h.dialogs.messages.last(), QStringLiteral("Nothing Done!"));
    h.dialogs.files.enqueue(copy);
    h.dialogs.answers.enqueue(vorlix::ui::DialogButton::Yes);
    h.Trigger(QStringLiteral("MenuSaveGrid"));
    QVERIFY(h.WaitIdle());
    GridDataDB saved(ToPath(copy));
    QVERIFY(saved.ReadGrid());
    // The copy was written as 3 x 3, so a header value of 30, the source grid's cells per line,
    // shows it was replaced by a.grd's data.
    QCOMPARE(saved.Header().NE, 30);
}

void LattixFormTest::DisableDisplayStopsDrawing()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), 8, 6, Ramp);
    const QString b = h.WriteGrid(QStringLiteral("b.grd"), 8, 6, Ramp);
    QVERIFY(h.Start({a}));
    // While display is disabled, selecting b creates no entry, and the tile keeps showing a.
    // Triggering the command again shows b.
    h.Trigger(QStringLiteral("MenuDisableDisplay"));
    h.Side().SelectOnly(QStringLiteral("b.grd"));
    QVERIFY(h.WaitIdle());
    QVERIFY(!h.Form().EntryOf(b));
    QVERIFY(h.Form().Tiles().ShownTiles().first()->Entry()->path.endsWith(QStringLiteral("a.grd")));
    h.Trigger(QStringLiteral("MenuDisableDisplay"));
    QVERIFY(h.WaitIdle());
    QVERIFY(h.Form().EntryOf(b) && h.Form().EntryOf(b)->Shown());
    QVERIFY(h.Form().Tiles().ShownTiles().first()->Entry()->path.endsWith(QStringLiteral("b.grd")));
}

void LattixFormTest::PublicGridsOpen()
{
    // VORLIX_SHARED_TESTDATA_DIR must be a string literal so it can join the path by literal
    // concatenation. The test is skipped when the shared grids are absent.
    const QDir folder(QStringLiteral(VORLIX_SHARED_TESTDATA_DIR "/grids-geosoft/harmonica"));
    const QString grid = folder.filePath(QStringLiteral("om_float.grd"));
    if (!QFileInfo::exists(grid)) QSKIP("The shared public test grids are not on this machine.");
    LattixHarness h;
    QVERIFY(h.Start({grid}));
    const vorlix::ui::GridViewEntryPtr entry = h.Form().EntryOf(h.Form().CurrentPath());
    QVERIFY(entry);
    // The entry's error text is printed if the public grid is not shown.
    QVERIFY2(entry->Shown(), qPrintable(entry->error));
}

QTEST_MAIN(LattixFormTest)
#include "LattixFormTest.moc"
