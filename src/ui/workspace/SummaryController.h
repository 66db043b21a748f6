// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

namespace vorlix {
class FileGrid;
class StringGrid;
}  // namespace vorlix

namespace vorlix::ui {

class ColumnRoles;
class CsvDataPage;
class DataGridDelegate;
class Dialogs;
class DistinctValuesPage;
class OptionsPage;
class PanelStatusBar;
class StatsPage;
class TableEditor;
class WorkspaceTask;

/// What the workspace works out about its table and shows: the Stats page, the distinct values, the colouring of
/// the data grid by a column, the statistics of the selection in the status bar and the correlation of two
/// selected columns. Everything that reads the whole table runs as the window's background work.
class SummaryController : public QObject {
    Q_OBJECT

public:
    /// The window's parts this works with; all outlive the controller.
    struct Parts {
        FileGrid& table;
        TableEditor& editor;
        ColumnRoles& roles;
        DataGridDelegate& delegate;
        CsvDataPage& data;
        StatsPage& stats;
        DistinctValuesPage& distinct;
        OptionsPage& options;
        PanelStatusBar& statusBar;
        Dialogs& dialogs;
        WorkspaceTask& task;
    };

    /// `sharedGrid` gives the table's rows as a grid sharing their text.
    SummaryController(Parts parts, std::function<StringGrid()> sharedGrid, QObject* parent = nullptr);

    /// Works out the statistics of every column and shows them on the Stats page.
    void ShowStats();
    /// "All Columns ->": the distinct values of every column, as text and as a grid.
    void ShowAllDistinctValues();
    /// "ListDistictValues": the distinct values of one column and their counts.
    void ListDistinctValues(int col);
    /// Colours the data grid by a column: by its range, or with `distinct` one colour per distinct value.
    void SetColourColumn(int col, bool distinct);
    /// Draws the colouring again with the current options and statistics.
    void UpdateColouring();
    /// A new table: the distinct values of the colour column are no longer known.
    void ForgetDistinctColours();
    /// The statistics of the selected cells (and the length and direction of an X/Y segment) in the status bar.
    void RefreshSelectionStats();
    /// "Correlation" of the two selected columns, in a message.
    void Correlation();

signals:
    /// A summary page was filled (the Stats or Distinct Values page).
    void SummaryShown();
    /// The distinct values of one column are listed: the window shows their page.
    void DistinctValuesListed();

private:
    Parts parts_;
    std::function<StringGrid()> sharedGrid_;
    std::vector<std::string> distinctColours_;
    int distinctColumn_ = -1;
};

}  // namespace vorlix::ui
