// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QCheckBox>

#include "DbFormHarness.h"

using namespace vorlix;
using vorlix::test::DbFormHarness;

namespace {

// Column index of the layer-model blob in rows of [Initial Inversion Models]; the grids show
// "<BLOB>" there and keep the bytes as the cell's object.
constexpr int kLayerDefsColumn = 3;

// Edits a cell through the grid model, as an editor would, so the model's own checks run. Grid row
// 0 is the header, and ModelRowOf maps the grid row to the model row. A refused edit marks the
// test failed.
void EditCell(ui::StringGridView* view, int col, int gridRow, const QString& text)
{
    ui::StringGridModel* model = view->GridModel();
    QVERIFY(model->setData(model->index(model->ModelRowOf(gridRow), col), text));
}

// Decoded rows of the "Three layer conductor" model, one per layer, in the blob grid's header
// order: depth, thick, res, perm, res_min, res_max, res_flag, thick_flag.
const QStringList kThreeLayerModel[] = {
    {"0", "5", "408", "1", "40.7999992370605", "4080", "1", "1"},
    {"5", "6.80000019073486", "309", "1", "30.8999996185303", "3090", "1", "1"},
    {"11.8000001907349", "0", "325", "1", "32.5", "3250", "1", "0"},
};

}  // namespace

/// Decoding the blobs of an inversion database, editing and writing back layer models, and the fix-DTM update.
class DbFormInversionTest : public QObject {
    Q_OBJECT

private:
    /// Starts on the example database with "Initial Inversion Models" chosen and all its models in StringGrid2.
    static bool StartOnTheModels(DbFormHarness& harness, const QString& database)
    {
        // Models must reach StringGrid2 on the Custom Query page, because only that grid writes
        // layer models back. The default select from the table click is not enough.
        if (!harness.Start({database}) || !harness.ClickTable("Initial Inversion Models")) return false;
        harness.Execute("SELECT * FROM [Initial Inversion Models]");
        // Six rows: the header plus the five models.
        return harness.Grid("StringGrid2")->Grid().RowCount() == 6;
    }

private slots:
    // One model is decoded into StringGridBlob, a non-number is refused, two edits are written,
    // and then the row is queried and decoded again to read the stored bytes.
    void aLayerModelIsDecodedEditedAndWrittenBack()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(StartOnTheModels(harness, database));
        ui::StringGridView* results = harness.Grid("StringGrid2");
        DbFormHarness::DoubleClickCell(results, kLayerDefsColumn, 2);  // "Three layer conductor"
        QCOMPARE(harness.Row("StringGridBlob", 0),
                 (QStringList{"depth", "thick", "res", "perm", "res_min", "res_max", "res_flag", "thick_flag"}));
        // Four rows: the header plus three layers.
        QCOMPARE(harness.Grid("StringGridBlob")->Grid().RowCount(), 4);
        for (int r = 0; r < 3; ++r) QCOMPARE(harness.Row("StringGridBlob", r + 1), kThreeLayerModel[r]);
        QPushButton* update = harness.Button("ButtonUpdateBlob");
        // Visible because the model came from the custom query's grid; see otherBlobsDecode... for
        // the default select.
        QVERIFY(update->isVisibleTo(&harness.Form()));

        // A value that is not a number is refused and nothing is written.
        EditCell(harness.Grid("StringGridBlob"), 2, 1, "high");
        // Column 2 is res. The one message proves the value was refused before anything was
        // written.
        update->click();
        QCOMPARE(harness.dialogs.messages, QStringList{"'high' is not a valid floating point value"});

        // Column 2 row 1 is res of the first layer; column 1 row 2 is thick of the second layer.
        EditCell(harness.Grid("StringGridBlob"), 2, 1, "512.5");
        EditCell(harness.Grid("StringGridBlob"), 1, 2, "7.25");
        update->click();
        // Still one message: the valid update added none.
        QCOMPARE(harness.dialogs.messages.size(), 1);

        // Only ID 2 is selected, so the model is now grid row 1. The untouched depth of the third
        // layer must survive the write.
        harness.Execute("SELECT * FROM [Initial Inversion Models] WHERE [ID] = 2");
        DbFormHarness::DoubleClickCell(results, kLayerDefsColumn, 1);
        QCOMPARE(harness.Cell("StringGridBlob", 2, 1), QString("512.5"));
        QCOMPARE(harness.Cell("StringGridBlob", 1, 2), QString("7.25"));
        QCOMPARE(harness.Cell("StringGridBlob", 0, 3), kThreeLayerModel[2][0]);
    }

    void aDuplicatedRowIsInsertedAsANewModel()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(StartOnTheModels(harness, database));
        ui::StringGridView* results = harness.Grid("StringGrid2");
        DbFormHarness::DoubleClickCell(results, kLayerDefsColumn, 2);
        // The new grid row 6 gets ID 6 and the other text cells of the "Ten layer smooth" model,
        // but its blob cell holds no bytes.
        harness.Button("ButtonDuplicate")->click();
        QCOMPARE(results->Grid().RowCount(), 7);
        QCOMPARE(harness.Row("StringGrid2", 6), (QStringList{"6", "Ten layer smooth", "10", "<BLOB>"}));
        QVERIFY(!results->Grid().Object(kLayerDefsColumn, 6));

        // The name and layer count are set to match the three-layer model that StringGridBlob
        // still holds.
        EditCell(results, 1, 6, "Copy of three layers");
        EditCell(results, 2, 6, "3");
        // The copy's blob cell has no bytes: the blob grid keeps the decoded model, the copy becomes the blob row.
        DbFormHarness::DoubleClickCell(results, kLayerDefsColumn, 6);
        QCOMPARE(harness.Row("StringGridBlob", 3), kThreeLayerModel[2]);
        harness.Button("ButtonUpdateBlob")->click();
        // On failure, the messages are printed.
        QVERIFY2(harness.dialogs.messages.isEmpty(), qPrintable(harness.dialogs.messages.join('\n')));

        harness.Execute("SELECT * FROM [Initial Inversion Models] WHERE [ID] = 6");
        // mid(0, 3) leaves out the blob column, which shows only "<BLOB>".
        QCOMPARE(harness.Row("StringGrid2", 1).mid(0, 3), (QStringList{"6", "Copy of three layers", "3"}));
        // 96 bytes for 3 layers of 8 values: 4 bytes per value.
        QCOMPARE(results->Grid().Object(kLayerDefsColumn, 1)->size(), 96u);
        DbFormHarness::DoubleClickCell(results, kLayerDefsColumn, 1);
        for (int r = 0; r < 3; ++r) QCOMPARE(harness.Row("StringGridBlob", r + 1), kThreeLayerModel[r]);
    }

    void otherBlobsDecodeButOnlyLayerModelsOfTheCustomQueryCanBeWritten()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        // Unchecked, so the default select fills StringGrid1 instead of only counting.
        harness.Find<QCheckBox>("CheckBox2")->setChecked(false);
        QVERIFY(harness.ClickTable("Initial Inversion Models"));
        // The default select's grid decodes, but its models are not written back from there.
        harness.ShowPage(vorlix::test::kDefaultSelectPage);
        DbFormHarness::DoubleClickCell(harness.Grid("StringGrid1"), kLayerDefsColumn, 1);
        // The header plus one layer for the first model.
        QCOMPARE(harness.Grid("StringGridBlob")->Grid().RowCount(), 2);
        QCOMPARE(harness.Cell("StringGridBlob", 2, 1), QString("100"));
        // Hidden: models decoded from the default select's grid cannot be written back.
        QVERIFY(!harness.Button("ButtonUpdateBlob")->isVisibleTo(&harness.Form()));

        // A column whose data is laid out by column: all time centres, then all widths, then all observations.
        harness.Execute("SELECT [ID], [TimeWindows], [ReadingData] FROM [Station Inversions] WHERE [ID] = 1");
        // Column 2 is [ReadingData].
        DbFormHarness::DoubleClickCell(harness.Grid("StringGrid2"), 2, 1);
        QCOMPARE(harness.Row("StringGridBlob", 0), (QStringList{"TimeCentre", "TimeWidth", "Obs"}));
        // The header plus 20 rows, one per time window.
        QCOMPARE(harness.Grid("StringGridBlob")->Grid().RowCount(), 21);
        QCOMPARE(harness.Cell("StringGridBlob", 0, 1), QString("0.0199999995529652"));
        // Hidden as well: only layer models can be written.
        QVERIFY(!harness.Button("ButtonUpdateBlob")->isVisibleTo(&harness.Form()));

        // A column that is no blob column leaves everything as it was.
        DbFormHarness::DoubleClickCell(harness.Grid("StringGrid2"), 1, 1);
        // The header is still that of the ReadingData decode.
        QCOMPARE(harness.Row("StringGridBlob", 0), (QStringList{"TimeCentre", "TimeWidth", "Obs"}));
    }

    void duplicateOfARowWithoutAnIntegerIdSaysSo()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        harness.Find<QCheckBox>("CheckBox2")->setChecked(false);
        QVERIFY(harness.ClickTable("Database Display Settings"));
        // The table's first column, Name, is read as the integer ID. Its last row's value,
        // "Survey", is refused.
        harness.Button("Button7")->click();  // the hidden "Duplicate" of the default select's page
        QCOMPARE(harness.dialogs.messages, QStringList{"'Survey' is not a valid integer value"});
        // Five rows: the header, three settings and the added copy.
        QCOMPARE(harness.Grid("StringGrid1")->Grid().RowCount(), 5);  // the row has been added all the same
        QCOMPARE(harness.Cell("StringGrid1", 1, 4), QString("Example helicopter TEM survey"));
    }

    void fixDtmRunsOnceAndIsRefusedTheSecondTime()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        QVERIFY(harness.Start({database}));
        harness.ShowPage(vorlix::test::kFixDtmPage);
        QPushButton* button = harness.Button("Button4");
        // Each table reports 300 updated rows.
        harness.ClickAndWait("Button4");
        QCOMPARE(harness.dialogs.messages,
                 (QStringList{"Location Lookup: 300", "Stations Table: 300", "Stations Inversions Table: 300",
                              "DO NOT RUN THIS AGAIN - EXIT NOW!"}));
        // Disabled after the run, so a second click in this window is impossible.
        QVERIFY(!button->isEnabled());
        harness.Execute("SELECT [Elevation] FROM [Stations Table] WHERE [ID] = 1");
        QCOMPARE(harness.Cell("StringGrid2", 0, 1), QString("274.51"));  // DTM 319.05 - HeliZ 44.54

        harness.dialogs.messages.clear();
        // Restart closes the window, which writes its settings, then reopens the same file. The
        // button is enabled again, so the refusal must come from the database itself.
        QVERIFY(harness.Restart({database}));
        button = harness.Button("Button4");
        QVERIFY(button->isEnabled());
        harness.ClickAndWait("Button4");
        QCOMPARE(harness.dialogs.messages, QStringList{"Query has already been run on this database!1"});
        QVERIFY(!button->isEnabled());
    }

    void theFixDtmSwitchRunsSilentlyAndCloses()
    {
        DbFormHarness harness;
        VORLIX_EXAMPLE_DATABASE_OR_FAIL(database, harness);
        // Start returns only after the work started by /fixdtm has ended.
        QVERIFY(harness.Start({database, "/fixdtm", "/close"}));
        // Polls until /close has hidden the window.
        QTRY_VERIFY(!harness.Form().isVisible());
        QVERIFY(harness.dialogs.messages.isEmpty());

        // Starting again replaces the closed window in the same harness.
        QVERIFY(harness.Start({database}));
        harness.Execute("SELECT [Setting] FROM [Database Display Settings] WHERE [Name] = 'DTM'");
        // The silent run leaves the DTM setting at 300 in the database.
        QCOMPARE(harness.Cell("StringGrid2", 0, 1), QString("300"));
    }
};

// Builds the test executable, which runs each private slot in turn.
QTEST_MAIN(DbFormInversionTest)
#include "DbFormInversionTest.moc"
