// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "core/grids/GridTools.h"
#include "core/mapinfo/MapInfoTableWriter.h"
#include "settings/SettingsStore.h"
#include "ui/common/PanelStatusBar.h"
#include "ui/grids/LattixHarness.h"

using vorlix::GridDataDB;
using vorlix::kGridNull;
using vorlix::test::LattixHarness;
using vorlix::ui::DialogButton;
using vorlix::ui::ToPath;

namespace {

// 10 x 8 cells, 10 m apart from (1000, 5000): cell centres at x 1000..1090 and y 5000..5070.
constexpr int kColumns = 10;
constexpr int kRows = 8;

// Each cell's value encodes its own column and row as c + 100 * r, so cell (5, 3) holds 305. Every
// value is distinct, so a test can tell which cell a read-back value came from. On the 10 x 8 grid
// the values run from 0 to 709.
float Ramp(int c, int r)
{
    return static_cast<float>(c + 100 * r);
}

/// The rectangle x 1025..1065, y 5015..5045 as a MapInfo region: it holds the cell centres of columns 3 to 6 and
/// rows 2 to 4. Its fields: "Name" (character) and "Code" (float).
QString WriteOverlay(const LattixHarness& h, const QString& name, double left, double bottom, double right, double top,
                     const QString& label, const QString& code)
{
    // The overlay is written into the harness's grids folder, beside the grids.
    const QString path = h.Path(name);
    // The fields are listed in the order the attribute values are passed below: Name first, then
    // Code.
    auto writer =
        vorlix::MapInfoTableWriter::Create(ToPath(path), "CoordSys NonEarth Units \"m\" Bounds (0, 0) (10000, 10000)",
                                           std::nullopt, {{"Name", 1, 20, 0}, {"Code", 5, 0, 0}});
    // A failed create returns an empty path, as does every later failing step. Callers check the
    // result with isEmpty.
    if (!writer) return {};
    // The ring closes by repeating its first corner, so four corners take five vertices.
    const std::vector<vorlix::Vertex> ring = {
        {left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}};
    // The attributes follow the field order: the label goes to Name and the code to Code.
    if (!(*writer)->WriteLine(ring, true, {label.toStdString(), code.toStdString()}, 1, 0)) return {};
    // The path is returned only after Commit succeeds, so a non-empty result names a finished
    // table.
    if (!(*writer)->Commit({})) return {};
    return path;
}

// The label holds a slash, which the split test checks is replaced in the output name. The code 42
// is the value the grid-from-polygon test expects inside the rectangle.
QString WriteRectangle(const LattixHarness& h)
{
    return WriteOverlay(h, QStringLiteral("area.tab"), 1025, 5015, 1065, 5045, QStringLiteral("North/East"),
                        QStringLiteral("42"));
}

// The ReadGrid result is dropped, so a missing or bad file does not fail here. Callers check
// IsLoaded on the returned grid instead.
GridDataDB Read(const QString& path)
{
    GridDataDB grid(ToPath(path));
    (void)grid.ReadGrid();
    return grid;
}

// Columns 3 to 6 have centres at x 1030 to 1060, inside 1025 to 1065. Rows 2 to 4 have centres at
// y 5020 to 5040, inside 5015 to 5045. Row 5 sits at 5050 and column 7 at 1070, so both fall
// outside.
bool InsideRectangle(int c, int r)
{
    return c >= 3 && c <= 6 && r >= 2 && r <= 4;
}

}  // namespace

// Each slot builds its own LattixHarness, so every test starts with fresh settings, an empty grids
// folder and empty dialog queues.
class LattixToolsTest : public QObject {
    Q_OBJECT

private slots:
    void TrimNullsTheMarginColumns_data();
    void TrimNullsTheMarginColumns();
    void TrimCancelledOverwriteKeepsTheFile();
    void ShiftMovesTheOriginNorth();
    void ShiftWithIpAutoLoadClosesTheWindow();
    void DifferenceOfTwoGrids();
    void DifferenceRefusesGridsOfAnotherShape();
    void TernaryAddsItsOwnTile();
    void ClipNeedsAnOverlay();
    void ClipKeepsOrRemovesTheCellsInside_data();
    void ClipKeepsOrRemovesTheCellsInside();
    void SplitAndGridFromPolygonAttribute();
    void SeparateByClassGrid();
    void StationFiles();
    void StationFilesRefuseABadDirection();
    void IpAutoLoadClipsAtStartAndCloses();
};

// The margin is the text typed into the trim box, and the output name is built from that same
// text.
void LattixToolsTest::TrimNullsTheMarginColumns_data()
{
    QTest::addColumn<QString>("margin");
    QTest::addColumn<int>("nulled");  // columns nulled at each side; -1: nothing written
    // With a margin of 2, columns 0 and 1 and columns 8 and 9 become null.
    QTest::newRow("two") << QStringLiteral("2") << 2;
    // A margin of 12 is wider than the grid, so 5 columns are nulled at each side and every cell
    // turns null. The output is still named with "12".
    QTest::newRow("the whole width") << QStringLiteral("12") << 5;
    // A margin of 0 or text that is not a number writes no output file.
    QTest::newRow("zero does nothing") << QStringLiteral("0") << -1;
    QTest::newRow("not a number does nothing") << QStringLiteral("x") << -1;
}

void LattixToolsTest::TrimNullsTheMarginColumns()
{
    QFETCH(QString, margin);
    QFETCH(int, nulled);
    LattixHarness h;
    const QString grid = h.WriteGrid(QStringLiteral("g.grd"), kColumns, kRows, Ramp);
    QVERIFY(h.Start({grid}));
    h.Side().EditTrimMargin->setText(margin);
    h.Trigger(QStringLiteral("MenuTrimCells"));
    QVERIFY(h.WaitIdle());
    // The name is the grid's base name plus "_LRTrim_" and the margin text, for example
    // g_LRTrim_2.grd.
    const QString output = h.Path(QStringLiteral("g_LRTrim_%1.grd").arg(margin));
    if (nulled < 0) {
        QVERIFY(!QFileInfo::exists(output));
        return;
    }
    const GridDataDB trimmed = Read(output);
    QVERIFY(trimmed.IsLoaded());
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // With nulled 5, the test c < 5 || c >= 5 covers every column.
            const bool edge = c < nulled || c >= kColumns - nulled;
            QCOMPARE(trimmed.CellValue(c, r), edge ? kGridNull : Ramp(c, r));
        }
    }
    // Panel 4 of the status bar carries the result of the last tool run.
    QCOMPARE(h.Form().Status().PanelText(4), QStringLiteral("Output Completed"));
    // The output joins the list and the shown grids.
    QVERIFY(h.SelectedNames().contains(QFileInfo(output).fileName()));
}

// A 3 x 3 grid is written in advance at the trim's output name, so the trim must ask before
// writing over it.
void LattixToolsTest::TrimCancelledOverwriteKeepsTheFile()
{
    LattixHarness h;
    const QString grid = h.WriteGrid(QStringLiteral("g.grd"), kColumns, kRows, Ramp);
    const QString output = h.WriteGrid(QStringLiteral("g_LRTrim_2.grd"), 3, 3, Ramp);
    QVERIFY(h.Start({grid}));
    h.Side().EditTrimMargin->setText(QStringLiteral("2"));
    // The answer is queued before the trigger, so the overwrite question takes Cancel.
    h.dialogs.answers.enqueue(DialogButton::Cancel);
    h.Trigger(QStringLiteral("MenuTrimCells"));
    QVERIFY(h.WaitIdle());
    QCOMPARE(h.dialogs.questions.size(), 1);
    QVERIFY(h.dialogs.questions.first().startsWith(QStringLiteral("Confirm overwrite file: Output file Exists!\r\n")));
    // The file still has 3 columns rather than 10, which shows it was not rewritten.
    QCOMPARE(Read(output).Header().NE, 3);
}

void LattixToolsTest::ShiftMovesTheOriginNorth()
{
    LattixHarness h;
    const QString grid = h.WriteGrid(QStringLiteral("g.grd"), kColumns, kRows, Ramp);
    QVERIFY(h.Start({grid}));
    h.Trigger(QStringLiteral("MenuShiftOrigin"));
    QVERIFY(h.WaitIdle());
    // The output name is the whole input file name, extension included, followed by
    // "_ORI_MOVED.grd".
    const GridDataDB shifted = Read(h.Path(QStringLiteral("g.grd_ORI_MOVED.grd")));
    QVERIFY(shifted.IsLoaded());
    // The origin moves north by 25 m, from 5000 to 5025, while X0 stays put. Each cell keeps its
    // value at the same column and row.
    QCOMPARE(shifted.Header().Y0, 5025.0);
    QCOMPARE(shifted.Header().X0, 1000.0);
    QCOMPARE(shifted.CellValue(4, 5), Ramp(4, 5));
    // The shown grid keeps its origin.
    QCOMPARE(Read(grid).Header().Y0, 5000.0);
}

// With the IP auto-load box checked, the window hides itself after the shift. The test therefore
// waits on visibility instead of WaitIdle.
void LattixToolsTest::ShiftWithIpAutoLoadClosesTheWindow()
{
    LattixHarness h;
    const QString grid = h.WriteGrid(QStringLiteral("g.grd"), kColumns, kRows, Ramp);
    QVERIFY(h.Start({grid}));
    h.Side().CheckBoxIpAutoLoad->setChecked(true);
    h.Trigger(QStringLiteral("MenuShiftOrigin"));
    QVERIFY(QTest::qWaitFor([&h] { return !h.Form().isVisible(); }, 20000));
    QVERIFY(QFileInfo::exists(h.Path(QStringLiteral("g.grd_ORI_MOVED.grd"))));
}

void LattixToolsTest::DifferenceOfTwoGrids()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), kColumns, kRows, Ramp);
    // Grid b holds its column index and is null at cell (1, 1).
    const QString b = h.WriteGrid(QStringLiteral("b.grd"), kColumns, kRows,
                                  [](int c, int r) { return c == 1 && r == 1 ? kGridNull : static_cast<float>(c); });
    QVERIFY(h.Start({a, b}));
    // The save answer has no extension, and the output appears as diff.grd.
    h.dialogs.files.enqueue(h.Path(QStringLiteral("diff")));
    h.Trigger(QStringLiteral("MenuDifference"));
    QVERIFY(h.WaitIdle());
    QCOMPARE(h.dialogs.fileDialogs.last().title, QStringLiteral("Save Grid File"));
    const GridDataDB difference = Read(h.Path(QStringLiteral("diff.grd")));
    QVERIFY(difference.IsLoaded());
    // A null in either input gives a null in the difference.
    QCOMPARE(difference.CellValue(1, 1), kGridNull);
    // Cell (5, 3) gives 305 - 5 = 300, so the difference is a minus b.
    QCOMPARE(difference.CellValue(5, 3), 300.0f);
    QCOMPARE(h.SelectedNames(),
             (QStringList{QStringLiteral("a.grd"), QStringLiteral("b.grd"), QStringLiteral("diff.grd")}));
    // A's own file is untouched.
    QCOMPARE(Read(a).CellValue(5, 3), Ramp(5, 3));

    // Saving over the first grid is refused.
    h.dialogs.files.enqueue(a);
    // After the first run the selection also holds diff.grd, so the selection is set back to the
    // two inputs first.
    h.Side().SelectNames({QStringLiteral("a.grd"), QStringLiteral("b.grd")});
    QVERIFY(h.WaitIdle());
    h.Trigger(QStringLiteral("MenuDifference"));
    QVERIFY(h.WaitIdle());
    // Choosing the first input's own path as the output is refused with a message.
    QCOMPARE(h.dialogs.messages.last(), QStringLiteral("Can't overwrite original grid file!"));
}

void LattixToolsTest::DifferenceRefusesGridsOfAnotherShape()
{
    LattixHarness h;
    const QString a = h.WriteGrid(QStringLiteral("a.grd"), kColumns, kRows, Ramp);
    // Grid b is one column wider than a.
    const QString b = h.WriteGrid(QStringLiteral("b.grd"), kColumns + 1, kRows, Ramp);
    QVERIFY(h.Start({a, b}));
    h.Trigger(QStringLiteral("MenuDifference"));
    QCOMPARE(h.dialogs.messages, QStringList{QStringLiteral("Grids are NOT equal dimanesion!")});
    QVERIFY(h.dialogs.fileDialogs.isEmpty());
}

// Three selected grids enable the ternary command. All three hold the same ramp, so each channel
// follows the same values.
void LattixToolsTest::TernaryAddsItsOwnTile()
{
    LattixHarness h;
    QStringList grids;
    for (const char* name : {"r.grd", "g.grd", "b.grd"})
        grids << h.WriteGrid(QString::fromLatin1(name), kColumns, kRows, Ramp);
    QVERIFY(h.Start(grids));
    QVERIFY(h.Form().findChild<QAction*>(QStringLiteral("MenuTernary"))->isEnabled());
    h.Trigger(QStringLiteral("MenuTernary"));
    QVERIFY(h.WaitIdle());
    // The ternary entry is listed under "[TERNARY]". It is looked up by that name inside the grids
    // folder, without any file being written.
    QVERIFY(h.Side().FileNames().contains(QStringLiteral("[TERNARY]")));
    // Three source grids plus the ternary entry make four selected names.
    QCOMPARE(h.SelectedNames().size(), 4);
    const vorlix::ui::GridViewEntryPtr ternary = h.Form().EntryOf(h.Path(QStringLiteral("[TERNARY]")));
    QVERIFY(ternary && ternary->Shown());
    // 10 x 8 cells at 4 pixels each; the top-right pixel is the last row's last cell: all three channels at the top.
    QCOMPARE(ternary->image.size(), QSize(40, 32));
    QCOMPARE(ternary->image.pixelColor(39, 0), QColor(255, 255, 255));
    // The new tile is shown alongside the three grid tiles.
    QCOMPARE(h.Form().Tiles().ShownTiles().size(), 4);
}

// No overlay is set in this test, so each overlay command stops with its own numbered message.
void LattixToolsTest::ClipNeedsAnOverlay()
{
    LattixHarness h;
    const QString grid = h.WriteGrid(QStringLiteral("g.grd"), kColumns, kRows, Ramp);
    QVERIFY(h.Start({grid}));
    struct Case {
        const char* menu;
        const char* message;
    };
    for (const Case& c : {Case{"MenuClip", "Select a MapInfo TAB file first! - ERR 01"},
                          Case{"MenuStationFiles", "Select a MapInfo TAB file first! ERR 02"},
                          Case{"MenuGridFromPolygon", "Select a MapInfo TAB file first! ERR 03"},
                          Case{"MenuSplitByPolygon", "Select a MapInfo TAB file first! ERR 04"}}) {
        h.Trigger(QString::fromLatin1(c.menu));
        QCOMPARE(h.dialogs.messages.last(), QString::fromLatin1(c.message));
    }
    // Each command stops before asking any question.
    QVERIFY(h.dialogs.questions.isEmpty());
}

void LattixToolsTest::ClipKeepsOrRemovesTheCellsInside_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("keepInside");
    // "Clip" keeps the cells inside the rectangle, while "Clip Inside" nulls them and keeps the
    // rest.
    QTest::newRow("Clip") << QStringLiteral("MenuClip") << true;
    QTest::newRow("Clip Inside") << QStringLiteral("MenuClipInside") << false;
}

void LattixToolsTest::ClipKeepsOrRemovesTheCellsInside()
{
    QFETCH(QString, menu);
    QFETCH(bool, keepInside);
    LattixHarness h;
    const QString grid = h.WriteGrid(QStringLiteral("g.grd"), kColumns, kRows, Ramp);
    const QString overlay = WriteRectangle(h);
    QVERIFY(!overlay.isEmpty());
    QVERIFY(h.Start({grid}));
    QVERIFY(h.Form().SetOverlay(overlay));
    // With automatic clip names unchecked, both commands write g_CLIP.grd.
    h.Form().findChild<QAction*>(QStringLiteral("MenuUseAutoClipNames"))->setChecked(false);
    h.Trigger(menu);
    QVERIFY(h.WaitIdle());
    const GridDataDB clipped = Read(h.Path(QStringLiteral("g_CLIP.grd")));
    QVERIFY(clipped.IsLoaded());
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // A cell keeps its ramp value when its side of the rectangle matches keepInside;
            // otherwise it is null.
            const bool kept = InsideRectangle(c, r) == keepInside;
            QCOMPARE(clipped.CellValue(c, r), kept ? Ramp(c, r) : kGridNull);
        }
    }
    QCOMPARE(h.Form().Status().PanelText(4), QStringLiteral("Clip Completed"));
    // The clip writes a log into the grids folder.
    QVERIFY(QFileInfo::exists(h.Path(QStringLiteral("GridOpperation.log"))));

    // A second run asks before overwriting; Cancel skips the grid.
    h.dialogs.answers.enqueue(DialogButton::Cancel);
    // The selection is reset to the source grid alone, so only g.grd is clipped again.
    h.Side().SelectOnly(QStringLiteral("g.grd"));
    QVERIFY(h.WaitIdle());
    h.Trigger(menu);
    QVERIFY(h.WaitIdle());
    // Exactly one question is asked, and Cancel leaves the rest of the run to skip the grid.
    QCOMPARE(h.dialogs.questions.size(), 1);
    QVERIFY(h.dialogs.questions.first().contains(QStringLiteral("Output Clipped file Exists!")));
}

void LattixToolsTest::SplitAndGridFromPolygonAttribute()
{
    LattixHarness h;
    const QString grid = h.WriteGrid(QStringLiteral("g.grd"), kColumns, kRows, Ramp);
    const QString overlay = WriteRectangle(h);
    QVERIFY(h.Start({grid}));
    QVERIFY(h.Form().SetOverlay(overlay));

    // Attribute index 0 selects the Name field, whose value names each output part.
    h.dialogs.inputs.enqueue(QStringLiteral("0"));
    h.Trigger(QStringLiteral("MenuSplitByPolygon"));
    QVERIFY(h.WaitIdle());
    // The input prompt is recorded among the questions.
    QCOMPARE(h.dialogs.questions.last(),
             QStringLiteral("Attribute Index: Enter Polygon Attribute Index (starts at zero)"));
    // "North/East" names the output with its slash replaced.
    const GridDataDB part = Read(h.Path(QStringLiteral("g_North_East.grd")));
    QVERIFY(part.IsLoaded());
    // Cell (4, 3) lies inside the rectangle and keeps its value; (0, 0) lies outside and is null.
    QCOMPARE(part.CellValue(4, 3), Ramp(4, 3));
    QCOMPARE(part.CellValue(0, 0), kGridNull);

    // Index 1 selects the Code field. Its value 42 fills the cells inside the polygon in the grid
    // saved to codes.grd.
    h.dialogs.inputs.enqueue(QStringLiteral("1"));
    h.dialogs.files.enqueue(h.Path(QStringLiteral("codes.grd")));
    h.Side().SelectOnly(QStringLiteral("g.grd"));
    QVERIFY(h.WaitIdle());
    h.Trigger(QStringLiteral("MenuGridFromPolygon"));
    QVERIFY(h.WaitIdle());
    const GridDataDB codes = Read(h.Path(QStringLiteral("codes.grd")));
    QVERIFY(codes.IsLoaded());
    QCOMPARE(codes.CellValue(4, 3), 42.0f);
    QCOMPARE(codes.CellValue(9, 7), kGridNull);

    // An index that is not a number is refused before anything runs.
    h.dialogs.inputs.enqueue(QStringLiteral("first"));
    h.Trigger(QStringLiteral("MenuSplitByPolygon"));
    QVERIFY(h.dialogs.messages.last().contains(QStringLiteral("first")));
}

void LattixToolsTest::SeparateByClassGrid()
{
    LattixHarness h;
    const QString grid = h.WriteGrid(QStringLiteral("g.grd"), kColumns, kRows, Ramp);
    const QString classes =
        h.WriteGrid(QStringLiteral("classes.grd"), kColumns, kRows, [](int c, int) { return c < 5 ? 1.0f : 2.7f; });
    QVERIFY(h.Start({grid}));
    h.dialogs.files.enqueue(classes);
    h.Trigger(QStringLiteral("MenuSeparateByGrid"));
    QVERIFY(h.WaitIdle());
    // Class 1.0 goes to g_00001 and class 2.7 to g_00002. Each part keeps the source values only
    // where its class lies.
    const GridDataDB one = Read(h.Path(QStringLiteral("g_00001.grd")));
    const GridDataDB two = Read(h.Path(QStringLiteral("g_00002.grd")));
    QVERIFY(one.IsLoaded() && two.IsLoaded());
    QCOMPARE(one.CellValue(2, 2), Ramp(2, 2));
    QCOMPARE(one.CellValue(7, 2), kGridNull);
    QCOMPARE(two.CellValue(7, 2), Ramp(7, 2));
}

void LattixToolsTest::StationFiles()
{
    LattixHarness h;
    const QString grid = h.WriteGrid(QStringLiteral("g.grd"), kColumns, kRows, Ramp);
    const QString overlay = WriteRectangle(h);
    QVERIFY(h.Start({grid}));
    QVERIFY(h.Form().SetOverlay(overlay));
    // NS lines every 20 m from 1010, stations every 10 m.
    h.dialogs.inputs.enqueue(QStringLiteral("ns"));
    h.dialogs.inputs.enqueue(QStringLiteral("20"));
    h.dialogs.inputs.enqueue(QStringLiteral("10"));
    h.dialogs.inputs.enqueue(QStringLiteral("1010"));
    h.Trigger(QStringLiteral("MenuStationFiles"));
    QVERIFY(h.WaitIdle());
    // All four prompts were asked.
    QCOMPARE(h.dialogs.questions.size(), 4);
    // Lines at 1010 and 1070 cross no polygon: no file. 1030 and 1050 do.
    QVERIFY(!QFileInfo::exists(h.Path(QStringLiteral("1010E.stn"))));
    QVERIFY(!QFileInfo::exists(h.Path(QStringLiteral("1070E.stn"))));
    // Each line that crosses the polygon gets a file named after its easting with an E suffix.
    QFile file(h.Path(QStringLiteral("1030E.stn")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The first station inside the polygon is y 5020 on line x 1030. That is cell (3, 2), so the
    // value is 3 + 200 = 203.
    QCOMPARE(lines.first(), QByteArray("     5020   1030.0    5020.0   203.0000"));
}

void LattixToolsTest::StationFilesRefuseABadDirection()
{
    LattixHarness h;
    const QString grid = h.WriteGrid(QStringLiteral("g.grd"), kColumns, kRows, Ramp);
    QVERIFY(h.Start({grid}));
    QVERIFY(h.Form().SetOverlay(WriteRectangle(h)));
    // "NE" is neither NS nor EW, so the command stops after the first answer.
    h.dialogs.inputs.enqueue(QStringLiteral("NE"));
    h.Trigger(QStringLiteral("MenuStationFiles"));
    QCOMPARE(h.dialogs.messages.last(), QStringLiteral("Incorrect line direction - must be NS or EW!"));
}

void LattixToolsTest::IpAutoLoadClipsAtStartAndCloses()
{
    LattixHarness h;
    const QString grid = h.WriteGrid(QStringLiteral("g.grd"), kColumns, kRows, Ramp);
    const QString overlay = WriteRectangle(h);
    namespace settings = vorlix::settings;
    // These settings are written before Start, so the window picks them up when it opens. The
    // auto-run flag is stored as the text "TRUE".
    settings::WriteBoolSetting(QStringLiteral("AutoLoad.IP"), true, settings::kLattixSection);
    settings::WriteSetting(QStringLiteral("AutoRunIPCLip.IP"), QStringLiteral("TRUE"), settings::kLattixSection);
    settings::WriteSetting(QStringLiteral("Overlay.FileName"), overlay, settings::kLattixSection);
    // An earlier output is replaced without a question.
    const QString output = vorlix::ui::FromPath(vorlix::ClipOutputPath(ToPath(grid), true));
    QCOMPARE(h.WriteGrid(QFileInfo(output).fileName(), 2, 2, Ramp), output);
    // The result of Start is not checked because the window closes itself; the test waits for it
    // to hide instead.
    h.Start({grid});
    QVERIFY(QTest::qWaitFor([&h] { return !h.Form().isVisible(); }, 20000));
    // The earlier output is replaced without any overwrite question.
    QVERIFY(h.dialogs.questions.isEmpty());
    const GridDataDB clipped = Read(output);
    QVERIFY2(clipped.IsLoaded(), qPrintable(output));
    // The clipped 10 x 8 content replaces the 2 x 2 grid: cell (4, 3) inside keeps its value, and
    // (0, 0) outside is null.
    QCOMPARE(clipped.CellValue(4, 3), Ramp(4, 3));
    QCOMPARE(clipped.CellValue(0, 0), kGridNull);
}

QTEST_MAIN(LattixToolsTest)
#include "LattixToolsTest.moc"
