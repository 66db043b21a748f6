// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QObject>

namespace vorlix {
class FileGrid;
}

namespace vorlix::ui {

class ColumnRoles;
class CsvDataPage;
class Dialogs;
class OptionsPage;
class PanelStatusBar;
class TableEditor;
class WorkspaceTask;

/// "Sample grid values...": reads a Geosoft grid chosen by the user (in the background) and appends to the table
/// a column with the grid's value at every data row's X and Y (the X and Y roles). The column is one undoable
/// edit. Every message goes to the status bar.
class GridSampleCommand : public QObject {
    Q_OBJECT

public:
    struct Parts {
        FileGrid& table;
        TableEditor& editor;
        const ColumnRoles& roles;
        CsvDataPage& data;
        OptionsPage& options;
        Dialogs& dialogs;
        PanelStatusBar& statusBar;
        WorkspaceTask& task;
    };

    explicit GridSampleCommand(Parts parts, QObject* parent = nullptr);

    void Run();

private:
    void Say(const QString& text);

    Parts parts_;
};

}  // namespace vorlix::ui
