// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/table/TableListener.h"

class QAction;
class QMainWindow;
class QMenu;

namespace vorlix {
class FileGrid;
}

namespace vorlix::ui {

class ColumnRoles;
class DataGridView;
class Dialogs;
class TableEditor;
class WorkspaceMenus;

/// The table's editing commands in the workspace: the grid pop-up's sorts, filters, deletes and rewrites, the
/// split tools of the Tools menu and the Edit menu's Undo and Redo. Every command that changes the table runs
/// through the editor's history, so it can be undone.
class TableCommandsController : public QObject, private TableListener {
    Q_OBJECT

public:
    struct Context {
        FileGrid& table;
        TableEditor& editor;
        DataGridView& grid;
        WorkspaceMenus& menus;
        const ColumnRoles& roles;
        Dialogs& dialogs;
        /// The rows above the data as the spin edits give them ("First Data:" - 1).
        std::function<int()> headerLines;
        /// The option "SplitByLine.AppendFiles".
        std::function<bool()> appendSplits;
    };

    TableCommandsController(Context context, QMainWindow* window);
    ~TableCommandsController() override;

    QMenu* Edit = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;

    /// Brings the Undo and Redo entries up to date (after a command, or after a new table replaced the history).
    void UpdateUndoState();

private:
    /// Any change of the table (a command here, a page's update, a new file) may change what can be undone; the
    /// entries are refreshed once the change has been recorded.
    void TableChanged(const TableChange& change) override;
    void BuildPopup();
    void BuildTools(QMainWindow* window);
    /// Runs a command through the history under its menu caption, then refreshes the Edit menu.
    void RunCommand(const QString& caption, const std::function<void(FileGrid&)>& command);
    void SplitByLine(bool dropLineField);
    void SaveRecordsPerLine();
    void SplitByPointSeparation();
    void RemoveSequentialDuplicates();
    // The Tools menu's commands that add columns from other sources or write geophysics formats.
    void AddSampleFile();
    void AddStationCoordinates();
    void AddLatitudeLongitude();
    void SaveGdfFormat();
    void SaveImportTemplate();
    void TryDfnLabels();
    void SaveNamFile();
    void FixGravity();
    void ConToLogRes();
    /// Asks for an output name (in the table's folder, proposing base name + `suffix`); none when cancelled or
    /// when the name is the table's own file.
    std::optional<std::string> AskOutputName(const QString& filter, const QString& suffix);
    /// A second table the user chooses (a sample or station file); null when cancelled or unreadable (said).
    std::unique_ptr<FileGrid> OpenOtherTable(const QString& filter);
    /// Offers the extended table for saving under base name + `suffix`.
    void SaveExtendedTable(const QString& suffix);
    QAction* AddAction(QMenu* menu, const char* name, const QString& caption);

    Context c_;
    int popupCol_ = -1;
    int popupRow_ = -1;
    QAction* splitMax100_ = nullptr;  ///< "Split by line only save max 100 records each line" (not saved)
};

}  // namespace vorlix::ui
