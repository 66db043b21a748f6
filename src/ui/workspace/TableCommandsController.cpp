// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/TableCommandsController.h"

#include <QAction>
#include <QHeaderView>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "core/formats/GdfTools.h"
#include "core/formats/ImportTemplate.h"
#include "core/formats/SurveyFixers.h"
#include "core/formats/TableFormats.h"
#include "core/geo/AddLatLong.h"
#include "core/table/FileGrid.h"
#include "core/table/LineSplitter.h"
#include "core/table/TableEdits.h"
#include "core/util/AtomicFileWriter.h"
#include "ui/common/Dialogs.h"
#include "ui/common/QtText.h"
#include "ui/workspace/ColumnRoles.h"
#include "ui/workspace/DataGridView.h"
#include "ui/workspace/TableEditor.h"
#include "ui/workspace/TableToolPages.h"
#include "ui/workspace/WorkspaceMenus.h"

namespace vorlix::ui {

// Builds the Edit menu with Undo and Redo, records where the grid's pop-up was opened, adds the
// pop-up and Tools entries, and only then registers as a listener of the table. The destructor
// removes that registration.
TableCommandsController::TableCommandsController(Context context, QMainWindow* window)
    : QObject(window), c_(std::move(context))
{
    Edit = new QMenu(tr("&Edit"), window);
    Edit->setObjectName(QStringLiteral("Edit1"));
    QMenuBar* bar = window->menuBar();
    const QList<QAction*> menus = bar->actions();
    // Qt inserts before the given action, and a null action appends. With File and View already on
    // the bar, Edit lands between them; with one menu or none, it goes at the end.
    bar->insertMenu(menus.size() > 1 ? menus[1] : nullptr, Edit);
    Undo1 = AddAction(Edit, "Undo1", tr("Undo"));
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = AddAction(Edit, "Redo1", tr("Redo"));
    Redo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // WindowShortcut keeps Ctrl+Z and Ctrl+Y active anywhere in this window, not only while the
    // menu has focus.
    for (QAction* action : {Undo1, Redo1}) action->setShortcutContext(Qt::WindowShortcut);
    // Undo and Redo go straight to the editor's history and then relabel both entries, because one
    // step changes what each of them can do next.
    connect(Undo1, &QAction::triggered, this, [this] {
        c_.editor.History().Undo();
        UpdateUndoState();
    });
    connect(Redo1, &QAction::triggered, this, [this] {
        c_.editor.History().Redo();
        UpdateUndoState();
    });
    // The labels are refreshed each time the menu opens, so they match the history even if the
    // zero-timer update from TableChanged has not run yet.
    connect(Edit, &QMenu::aboutToShow, this, &TableCommandsController::UpdateUndoState);
    // The grid reports the cell under the right click before the pop-up appears. The sort,
    // duplicate and resize entries read popupCol_ later, when one of them is triggered.
    connect(&c_.grid, &DataGridView::ContextPopupRequested, this, [this](const QPoint&, int col, int row) {
        popupCol_ = col;
        popupRow_ = row;
    });
    BuildPopup();
    BuildTools(window);
    UpdateUndoState();
    c_.table.AddListener(this);
}

TableCommandsController::~TableCommandsController()
{
    c_.table.RemoveListener(this);
}

void TableCommandsController::TableChanged(const TableChange&)
{
    // Deferred with a zero-length timer so the entries are read from the history after the change
    // has been recorded, not from inside the table's notification.
    QTimer::singleShot(0, this, &TableCommandsController::UpdateUndoState);
}

// The menu creates the action and is its parent; the object name comes from a Latin-1 C string
// such as "SortAZ1".
QAction* TableCommandsController::AddAction(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Enabled state and label both follow the history. When the next undo step is named "Sort", the
// entry reads "Undo Sort"; with nothing to undo it reads plain "Undo" and is disabled.
void TableCommandsController::UpdateUndoState()
{
    EditHistory& history = c_.editor.History();
    Undo1->setEnabled(history.CanUndo());
    Redo1->setEnabled(history.CanRedo());
    Undo1->setText(history.CanUndo() ? tr("Undo %1").arg(ToQString(history.UndoName())) : tr("Undo"));
    Redo1->setText(history.CanRedo() ? tr("Redo %1").arg(ToQString(history.RedoName())) : tr("Redo"));
}

// The history entry takes the menu caption without any "...", so "Split Records on char..." would
// be recorded as "Split Records on char".
void TableCommandsController::RunCommand(const QString& caption, const std::function<void(FileGrid&)>& command)
{
    QString name = caption;
    name.remove(QStringLiteral("..."));
    c_.editor.History().Apply(FromQString(name), command);
    UpdateUndoState();
}

// Appends the table commands to the shared grid pop-up after a separator. The three factory
// lambdas turn a few parameters into the per-entry callables, so the entry table stays
// declarative.
void TableCommandsController::BuildPopup()
{
    QMenu* popup = c_.menus.PopupMenu1;
    popup->addSeparator();
    // Each entry: its name, caption and what it does on the table (clicked column, selection).
    struct Entry {
        const char* name;
        const char* caption;
        std::function<void(TableCommandsController&)> run;
    };
    // Sorts the clicked column. A click outside the table's columns does nothing.
    const auto onColumn = [](bool descending, bool numeric) {
        return [descending, numeric](TableCommandsController& self) {
            const int col = self.popupCol_;
            if (!self.c_.table.IsColumn(col)) return;
            // Row 0 is never sorted: FirstDataRow 0 sorts from row 1, and FirstDataRow 3 sorts
            // from row 3, leaving the rows above in place.
            const int first = std::max(1, self.c_.table.FirstDataRow());
            self.RunCommand(tr("Sort"), [&](FileGrid& t) { SortGrid(t, col, descending, numeric, first); });
        };
    };
    // Filters on the top-left cell of the selection, in that cell's column; the entry chooses
    // whether the result is inverted.
    const auto filter = [](bool invert) {
        return [invert](TableCommandsController& self) {
            const GridRect rect = self.c_.grid.SelectionRect();
            if (rect.IsEmpty() || !self.c_.table.IsColumn(rect.left)) return;
            // The cell text is copied into an owned string before the command edits the table it
            // came from.
            const std::string value(self.c_.table.Cell(rect.left, rect.top));
            self.RunCommand(tr("Filter by Selection"),
                            [&](FileGrid& t) { FilterBySelection(t, rect.left, value, invert); });
        };
    };
    // Wraps an edit of the selection rectangle; an empty selection does nothing. The caption is
    // translated when the entry runs and names the history step.
    const auto onSelection = [](const char* caption, std::function<void(FileGrid&, const GridRect&)> edit) {
        return [caption, edit](TableCommandsController& self) {
            const GridRect rect = self.c_.grid.SelectionRect();
            if (rect.IsEmpty()) return;
            self.RunCommand(tr(caption), [&](FileGrid& t) { edit(t, rect); });
        };
    };
    // Array order is the menu order, and each name becomes the action's object name.
    const Entry entries[] = {
        {"SortAscending1", "Sort Ascending", onColumn(false, true)},
        {"SortDescending1", "Sort Descending", onColumn(true, true)},
        {"SortAZ1", "Sort A -> Z", onColumn(false, false)},
        {"SortZA1", "Sort Z -> A", onColumn(true, false)},
        {"FilterBySelection1", "Filter by Selection", filter(false)},
        {"FilterBySelectionInverted1", "Filter by Selection - Inverted", filter(true)},
        {"DeleteColumns1", "Delete Column(s)",
         onSelection("Delete Column(s)", [](FileGrid& t, const GridRect& r) { DeleteColumns(t, r.left, r.right); })},
        {"DeleteRows1", "Delete Row(s)",
         onSelection("Delete Row(s)", [](FileGrid& t, const GridRect& r) { DeleteRows(t, r.top, r.bottom); })},
        {"ClearSelection1", "Clear Selection",
         onSelection("Clear Selection", [](FileGrid& t, const GridRect& r) { ClearCells(t, r); })},
        {"StripToNumeric1", "Strip to Numeric",
         onSelection("Strip to Numeric", [](FileGrid& t, const GridRect& r) { StripCells(t, r, false); })},
        {"StripToNumericTrim1", "Strip to Numeric (trim)",
         onSelection("Strip to Numeric (trim)", [](FileGrid& t, const GridRect& r) { StripCells(t, r, true); })},
        {"RemoveSequentialDuplicates1", "Remove Sequential Duplicates",
         [](TableCommandsController& self) { self.RemoveSequentialDuplicates(); }},
        {"SetAsNullValue1", "Set as Null Value",
         onSelection("Set as Null Value", [](FileGrid& t, const GridRect& r) { SetNullFromCell(t, r.left, r.top); })},
        {"AddRecordIndexField1", "Add Record Index Field",
         [](TableCommandsController& self) {
             // Takes no position, so it runs whatever cell was clicked.
             self.RunCommand(tr("Add Record Index Field"), [](FileGrid& t) { AddRecordIndex(t); });
         }},
        {"SplitRecordsOnChar1", "Split Records on char...",
         [](TableCommandsController& self) {
             // The prompt proposes a backslash. Cancelling or clearing the text leaves the table
             // untouched.
             const auto text =
                 self.c_.dialogs.InputText(tr("Split Records"), tr("Split at the last:"), QStringLiteral("\\"));
             if (!text || text->isEmpty()) return;
             // Only the first character counts: typing "/x" splits on '/'.
             const char separator = FromQString(*text).front();
             self.RunCommand(tr("Split Records on char"), [&](FileGrid& t) { SplitRecordsOnChar(t, separator); });
         }},
        {"PivotTable1", "Pivot Table",
         [](TableCommandsController& self) { self.RunCommand(tr("Pivot Table"), PivotTable); }},
        {"ResizeSame1", "Resize all columns same as this one",
         [](TableCommandsController& self) {
             // Widths are view state and do not go through the history, so Undo does not restore
             // them. A right click outside any column does nothing.
             if (self.popupCol_ < 0) return;
             QHeaderView* header = self.c_.grid.horizontalHeader();
             const int width = self.c_.grid.columnWidth(self.popupCol_);
             // Setting the default size as well gives columns created later the same width.
             header->setDefaultSectionSize(width);
             for (int c = 0; c < header->count(); ++c) header->resizeSection(c, width);
         }},
    };
    // Each entry's callable is copied into its connection because the entries array is local to
    // this function and ends with it.
    for (const Entry& entry : entries) {
        QAction* action = AddAction(popup, entry.name, tr(entry.caption));
        connect(action, &QAction::triggered, this, [this, run = entry.run] { run(*this); });
    }
}

// Needs a clicked column; otherwise it explains instead of editing.
void TableCommandsController::RemoveSequentialDuplicates()
{
    if (!c_.table.IsColumn(popupCol_)) {
        c_.dialogs.ShowMessage(tr("Error selecting duplicates column!"));
        return;
    }
    const int line = c_.roles.Column(ColumnRoles::Line);
    // The line-role column, when set, decides where runs start and end; otherwise the clicked
    // column does both. With the line role on column 2 and a click on column 5, the key is 2 and
    // the value 5.
    const int key = c_.table.IsColumn(line) ? line : popupCol_;
    const int value = popupCol_;
    RunCommand(tr("Remove Sequential Duplicates"),
               [key, value](FileGrid& t) { t.RemoveSequentialDuplicates(key, value); });
}

void TableCommandsController::BuildTools(QMainWindow*)
{
    QMenu* tools = c_.menus.Tools;
    tools->addSeparator();
    // The split tools act on the table's file name with the header-line count from the spin edits.
    connect(AddAction(tools, "SplitFileByLineField1", tr("Split File By Line Field")), &QAction::triggered, this,
            [this] { SplitByLine(false); });
    connect(AddAction(tools, "SplitFileByLineFieldDontSave1", tr("Split File By Line Field - Dont Save Line Field")),
            &QAction::triggered, this, [this] { SplitByLine(true); });
    connect(AddAction(tools, "Save100RecordsPerLine1", tr("Save only 100 records per line")), &QAction::triggered, this,
            &TableCommandsController::SaveRecordsPerLine);
    // Kept as a member because SplitByLine reads its checked state each time it runs.
    splitMax100_ = AddAction(tools, "SplitMax100Records1", tr("Split by line only save max 100 records each line"));
    splitMax100_->setCheckable(true);
    connect(AddAction(tools, "MakeLineFieldsFromPointSeparation1", tr("Make Line Fields From Point Separation...")),
            &QAction::triggered, this, &TableCommandsController::SplitByPointSeparation);
    // The commands that add columns from other sources, then the format writers and fixers.
    struct Entry {
        const char* name;
        const char* caption;
        void (TableCommandsController::*run)();
    };
    const Entry entries[] = {
        {"AddSample1", "Add Sample", &TableCommandsController::AddSampleFile},
        {"AddCoordinates1", "Add Coordinates", &TableCommandsController::AddStationCoordinates},
        {"AddLatLong1", "Add Lat/Long...", &TableCommandsController::AddLatitudeLongitude},
        {"SaveGDFFormat1", "Save GDF format", &TableCommandsController::SaveGdfFormat},
        {"SaveI3Files1", "Save .i3 files", &TableCommandsController::SaveImportTemplate},
        {"FixTavrinGravity1", "Fix Tavrin Gravity .csv File", &TableCommandsController::FixGravity},
        {"ConToLogRes1", "Con to Log Res", &TableCommandsController::ConToLogRes},
        {"TryDFNLoad1", "Try DFN Load", &TableCommandsController::TryDfnLabels},
    };
    // The DFN submenu is re-enabled each time Tools opens, so it follows whichever table is loaded
    // at that moment.
    QMenu* dfnTools = tools->addMenu(tr("DFN tools"));
    dfnTools->setObjectName(QStringLiteral("DFNtools1"));
    connect(AddAction(dfnTools, "SaveNamFile1", tr("Save .nam file")), &QAction::triggered, this,
            &TableCommandsController::SaveNamFile);
    // Only a table read from a definition file has field names to list.
    connect(tools, &QMenu::aboutToShow, this,
            [this, dfnTools] { dfnTools->setEnabled(!c_.table.FieldNames().empty()); });
    for (const Entry& entry : entries) {
        // Separators start the group of column-adding commands and then the group of format
        // writers and fixers.
        if (entry.run == &TableCommandsController::AddSampleFile ||
            entry.run == &TableCommandsController::SaveGdfFormat)
            tools->addSeparator();
        connect(AddAction(tools, entry.name, tr(entry.caption)), &QAction::triggered, this, entry.run);
    }
    // Not run through the history. The message names the saved file, or gives the failure's text.
    connect(AddAction(tools, "LastNonEmptyCell1", tr("Last Non Empty Cell")), &QAction::triggered, this, [this] {
        const auto saved = SaveLastNonEmptyCell(c_.table);
        c_.dialogs.ShowMessage(saved ? tr("Completed Fix, Save To File: %1").arg(ToQString(*saved))
                                     : ToQString(saved.message()));
    });
}

void TableCommandsController::SplitByLine(bool dropLineField)
{
    // Without a valid line-role column nothing is split and the user is told to choose one.
    const int line = c_.roles.Column(ColumnRoles::Line);
    if (!c_.table.IsColumn(line)) {
        c_.dialogs.ShowMessage(tr("Choose a correct line field!"));
        return;
    }
    SplitByLineOptions options;
    options.lineColumn = line;
    options.headerLines = c_.headerLines();
    options.dropLineField = dropLineField;
    options.append = c_.appendSplits();
    // The checkable Tools entry caps each run at 100 records; left unchecked, no cap is passed.
    if (splitMax100_->isChecked()) options.maxRecordsPerRun = 100;
    const auto outcome = SplitFileByLine(c_.table.FileName(), options);
    c_.dialogs.ShowMessage(outcome ? tr("Split of file is complete") : ToQString(outcome.message()));
}

void TableCommandsController::SaveRecordsPerLine()
{
    const int line = c_.roles.Column(ColumnRoles::Line);
    if (!c_.table.IsColumn(line)) {
        c_.dialogs.ShowMessage(tr("Choose a correct line field!"));
        return;
    }
    // Same check as SplitByLine, but always writes at most 100 records per line, whatever the
    // checkable entry says.
    const auto outcome = vorlix::SaveRecordsPerLine(c_.table.FileName(), line, c_.headerLines(), 100);
    c_.dialogs.ShowMessage(outcome ? tr("Save file is complete") : ToQString(outcome.message()));
}

void TableCommandsController::SplitByPointSeparation()
{
    // Both X and Y roles must name columns of the table.
    const int x = c_.roles.Column(ColumnRoles::X);
    const int y = c_.roles.Column(ColumnRoles::Y);
    if (!c_.table.IsColumn(x) || !c_.table.IsColumn(y)) {
        c_.dialogs.ShowMessage(tr("Choose correct X and Y Fields"));
        return;
    }
    const auto text =
        c_.dialogs.InputText(tr("Enter Minimum Separation distance"), tr("Min Distance (m):"), QStringLiteral("50"));
    bool ok = false;
    // Cancel, an empty entry or text that is not a number all give 50 m; " 75 " becomes 75 after
    // trimming.
    double threshold = text ? text->trimmed().toDouble(&ok) : 50.0;
    if (!ok) threshold = 50.0;
    const auto outcome = vorlix::SplitByPointSeparation(c_.table.FileName(), x, y, c_.headerLines(), threshold);
    c_.dialogs.ShowMessage(outcome ? tr("Split of file is complete") : ToQString(outcome.message()));
}

// With base name "survey" and suffix "_COORDS.csv", the dialog proposes "survey_COORDS.csv" in the
// table's folder, and an All Files choice is added to the given filter.
std::optional<std::string> TableCommandsController::AskOutputName(const QString& filter, const QString& suffix)
{
    FileDialogOptions options;
    options.filter = filter + QStringLiteral("|All Files (*.*)|*");
    options.initialFolder = ToQString(c_.table.Directory());
    options.fileName = ToQString(c_.table.BaseName()) + suffix;
    const auto name = c_.dialogs.SaveFileName(options);
    if (!name) return std::nullopt;
    // Choosing the table's own file counts as no answer, so callers never overwrite their input.
    if (IsTableFile(c_.dialogs, c_.table, *name)) return std::nullopt;
    return FromQString(*name);
}

// Starts in the table's folder. A read failure is shown to the user before null is returned.
std::unique_ptr<FileGrid> TableCommandsController::OpenOtherTable(const QString& filter)
{
    FileDialogOptions open;
    open.filter = filter;
    open.initialFolder = ToQString(c_.table.Directory());
    const auto name = c_.dialogs.OpenFileName(open);
    if (!name) return nullptr;
    auto other = std::make_unique<FileGrid>();
    if (const Status status = OpenTableFile(*other, FromQString(*name)); !status) {
        c_.dialogs.ShowMessage(ToQString(status.message()));
        return nullptr;
    }
    return other;
}

void TableCommandsController::SaveExtendedTable(const QString& suffix)
{
    const auto output = AskOutputName(QStringLiteral("CSV (*.csv)|*.csv"), suffix);
    // A cancelled name writes nothing and shows nothing; only a failed write is reported.
    if (output && !c_.table.SaveCsv("", *output, false))
        c_.dialogs.ShowMessage(tr("Unable To Save Block Fixed data Comments File!"));
}

// Without a Link column it returns silently. The save dialog appears only when AddSample reports
// that it added something.
void TableCommandsController::AddSampleFile()
{
    const int link = c_.roles.Column(ColumnRoles::Link);
    if (!c_.table.IsColumn(link)) return;
    const auto sample = OpenOtherTable(QStringLiteral("All Files (*.*)|*"));
    if (!sample) return;
    bool added = false;
    RunCommand(tr("Add Sample"), [&](FileGrid& t) { added = vorlix::AddSample(t, link, *sample); });
    if (added) SaveExtendedTable(QStringLiteral("_AddSample.csv"));
}

void TableCommandsController::AddStationCoordinates()
{
    const int link = c_.roles.Column(ColumnRoles::Link);
    if (!c_.table.IsColumn(link)) return;
    // Without a station file the table is still offered for saving.
    if (const auto stations = OpenOtherTable(QStringLiteral("Station File (*.stn)|*.stn")))
        RunCommand(tr("Add Coordinates"), [&](FileGrid& t) { vorlix::AddCoordinates(t, link, *stations); });
    SaveExtendedTable(QStringLiteral("_COORDS.csv"));
}

void TableCommandsController::AddLatitudeLongitude()
{
    const int x = c_.roles.Column(ColumnRoles::X);
    const int y = c_.roles.Column(ColumnRoles::Y);
    if (!c_.table.IsColumn(x) || !c_.table.IsColumn(y)) return;
    // Cancelling uses zone 53, but text that is not an integer stops without editing the table.
    const auto text = c_.dialogs.InputText(tr("Zone"), tr("Enter MGA Zone:"), QStringLiteral("53"));
    bool ok = true;
    const int zone = text ? text->trimmed().toInt(&ok) : 53;
    if (!ok) return;
    Status status;
    // Runs through the history directly because AddLatLong returns a Status; the Status is kept so
    // a failure can be shown after the Undo entries are refreshed.
    c_.editor.History().Run("Add Lat/Long", [&](FileGrid& t) { return status = vorlix::AddLatLong(t, zone, x, y); });
    UpdateUndoState();
    if (!status) c_.dialogs.ShowMessage(ToQString(status.message()));
}

void TableCommandsController::SaveGdfFormat()
{
    // An empty table writes nothing. The proposed name is base name, then the table's extension,
    // then ".DAT".
    if (c_.table.RowCount() == 0) return;
    const auto name = AskOutputName(QStringLiteral("CSV format (*.csv)|*.csv|GDF format (*.dat)|*.dat"),
                                    ToQString(c_.table.Extension()) + QStringLiteral(".DAT"));
    if (!name) return;
    const auto definition = SaveGdf(c_.table, *name);
    // On success only a confirmation is shown; otherwise the error from SaveGdf.
    c_.dialogs.ShowMessage(definition ? tr("Completed OK!") : ToQString(definition.message()));
}

void TableCommandsController::TryDfnLabels()
{
    bool loaded = false;
    // The attempt is recorded in the history whether or not any labels are found; the message
    // names the definition file it looked for.
    RunCommand(tr("Try DFN Load"), [&](FileGrid& t) { loaded = TryDfnLoad(t); });
    if (!loaded) c_.dialogs.ShowMessage(tr("No field names found in %1.dfn").arg(ToQString(c_.table.BaseName())));
}

void TableCommandsController::SaveNamFile()
{
    // Only a failure is reported; success is silent.
    const auto name = vorlix::SaveNamFile(c_.table);
    if (!name) c_.dialogs.ShowMessage(ToQString(name.message()));
}

void TableCommandsController::SaveImportTemplate()
{
    // An empty table writes nothing. The template text is built from the table's lines and written
    // atomically to the chosen name.
    if (c_.table.RowCount() == 0) return;
    const auto name = AskOutputName(QStringLiteral("Inpit File (*.i3)|*.i3"),
                                    ToQString(c_.table.Extension()) + QStringLiteral(".i3"));
    if (!name) return;
    const Status status = WriteFileAtomically(*name, ImportTemplateText(c_.table.Lines().ToVector()));
    if (!status) c_.dialogs.ShowMessage(ToQString(status.message()));
}

void TableCommandsController::FixGravity()
{
    if (c_.table.RowCount() == 0) return;
    // The output name appends to the whole file name, so "a.csv" becomes
    // "a.csv_DecimalLatLong.csv" in the same folder.
    const std::string output = c_.table.FileName() + "_DecimalLatLong.csv";
    const Status status = FixGravityFile(c_.table.FileName(), output);
    if (!status) c_.dialogs.ShowMessage(ToQString(status.message()));
}

void TableCommandsController::ConToLogRes()
{
    // An empty result writes nothing. Otherwise each line ends with CR LF and the text goes
    // atomically to the table's file name plus ".mod".
    const std::vector<std::string> lines = LogResistivityLines(c_.table);
    if (lines.empty()) return;
    const std::string name = c_.table.FileName() + ".mod";
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    if (const Status status = WriteFileAtomically(name, text); !status)
        c_.dialogs.ShowMessage(tr("Error Saving File: %1\n%2").arg(ToQString(name), ToQString(status.message())));
}

}  // namespace vorlix::ui
