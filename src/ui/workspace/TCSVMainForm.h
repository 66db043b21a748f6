// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <string>

#include "core/formats/TableFormats.h"
#include "core/table/CopyCells.h"
#include "core/table/FileGrid.h"
#include "core/util/Result.h"
#include "ui/common/Dialogs.h"
#include "ui/workspace/TableEditor.h"
#include "ui/workspace/TextPage.h"

class QTabWidget;
class QTimer;

namespace vorlix {
class StringGrid;
}

namespace vorlix::ui {

class BackgroundTask;
class ColumnRoles;
class CsvDataPage;
class DataGridDelegate;
class DatesPage;
class DistinctValuesPage;
class FileSaveCommands;
class FileGridModel;
class OptionsPage;
class PanelStatusBar;
class StatsPage;
class StringGridView;
class SummaryController;
class TableCommandsController;
class WorkspaceMenus;
class WorkspaceTask;

/// The workspace window ("Tessel"): one table (the document), shown on the "CSV DATA" page and summarised,
/// charted and edited by the other pages. The window only coordinates: it owns the document, the column roles
/// and the background task, creates the pages and menus and connects them. Every edit of the table goes through
/// its TableEditor.
///
/// Files load as background work (progress and Cancel in the status bar; a cancel keeps the previous table), as
/// do the statistics of the Stats page and of the colour column, the distinct values, large copies and the
/// spreadsheet export: the window never freezes on a million-row table.
class TCSVMainForm : public QMainWindow {
    Q_OBJECT

public:
    /// `fileName` is what the creator of the window asks it to open (may be empty); `commandLine` is the
    /// program's command line after "--tessel", read when there is no file name (a file, "/header",
    /// "/clipboard" or "/last").
    TCSVMainForm(Dialogs& dialogs, QString fileName = QString(), QStringList commandLine = QStringList(),
                 QWidget* parent = nullptr);
    ~TCSVMainForm() override;

    // The operations of the window.
    void OpenFile(const QString& name, bool isReload);
    void Reload();
    void RefreshColumnLists(bool allowAutoPlot);
    void ApplyLabelRows();
    void CopyCells(CopyMode mode);
    void NextFileInDirectory(int direction);
    void LoadClipboard();
    void HandleCommandLine(const QString& text);
    /// The database browser's hand-over: the grid becomes the table (its row 0 the labels).
    void LoadFromGrid(const StringGrid& grid);
    /// Shows the page with this caption; false when there is none.
    bool ShowPage(const QString& caption);
    /// The page shown once the start-up load has ended (the command line's --page).
    void SetStartPage(const QString& caption) { startPage_ = caption; }

    const FileGrid& Table() const { return table_; }
    ColumnRoles& Roles() const { return *roles_; }
    const QString& CurrentFileName() const { return currentFileName_; }
    bool IsStarted() const { return started_; }
    bool IsBusy() const;
    /// The most recent text of the status bar's selection panel.
    QString StatusText() const;
    QTabWidget* PageControl() const { return PageControl1; }
    BackgroundTask& Task() const { return *task_; }

signals:
    /// The window has handled its command line, the load it started has ended and the first page has drawn.
    void Started();
    /// A load (file, clipboard, Text page or grid) has ended and the pages show the new table.
    void Loaded();

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPages();
    void ConnectHandlers();
    void ShowFailure(const Status& status);
    void FileLoaded(const QString& name, bool isReload, Result<LoadedTable> loaded);
    /// What follows every load: the pages, the roles, the recent files, the column widths.
    void AfterLoad(bool isReload, bool fromFile);
    void ChoosePageByFileKind();
    void FinishStartup();
    TableLoadOptions LoadOptionsFromMenus() const;
    void LoadMemo(TextPage::Mode mode);
    void ShowTextPage();
    void PageChanged(int index);
    void RefreshTitle(const QString& suffix = QString());
    void RebuildRecentFiles(const QString& currentFile);
    // The grid's clicks and the pop-up.
    void GridDoubleClick(int col, int row);
    void GridPopup(const QPoint& globalPosition, int col, int row);
    void SetRole(int role);
    void SaveOverwrite();
    void ExportToExcel();
    void LoggingTimerTick();
    void UpdateEditingState();
    void OptionsChanged();
    /// The grid a copy works on: the data grid, or the Stats or Distinct Values grid when its page is shown.
    StringGridView* ActiveSummaryGrid() const;
    /// The table's rows as a grid sharing the table's text (no copy).
    StringGrid SharedGrid() const;

    Dialogs& dialogs_;
    QString creatorFileName_;
    QStringList commandLine_;
    FileGrid table_;
    TableEditor editor_;
    ColumnRoles* roles_ = nullptr;
    FileGridModel* model_ = nullptr;
    DataGridDelegate* delegate_ = nullptr;
    WorkspaceMenus* menus_ = nullptr;

    QTabWidget* PageControl1 = nullptr;
    CsvDataPage* csvData_ = nullptr;
    TextPage* text_ = nullptr;
    StatsPage* stats_ = nullptr;
    DistinctValuesPage* distinct_ = nullptr;
    OptionsPage* options_ = nullptr;
    DatesPage* dates_ = nullptr;
    PanelStatusBar* StatusBar1 = nullptr;
    QTimer* loggingTimer_ = nullptr;

    QString currentFileName_;
    QString loadedDateText_;  ///< the file's modification time when it was loaded (the logging timer compares)
    QString copySeparator_ = QStringLiteral("\t");
    QString startPage_;
    bool autoPlotPending_ = true;
    bool shown_ = false;
    bool started_ = false;
    bool starting_ = false;
    int popupCol_ = -1;
    int popupRow_ = -1;
    SummaryController* summaries_ = nullptr;
    FileSaveCommands* saves_ = nullptr;
    TableCommandsController* tableCommands_ = nullptr;
    std::unique_ptr<WorkspaceTask> work_;  ///< starts the background work of the window and its controllers
    /// Declared last, destroyed first: its destructor stops work that reads the table.
    std::unique_ptr<BackgroundTask> task_;
};

}  // namespace vorlix::ui
