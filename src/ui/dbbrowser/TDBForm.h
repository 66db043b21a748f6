// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "core/db/DatabaseSession.h"
#include "core/util/Result.h"
#include "ui/common/Dialogs.h"

class QAction;
class QTabWidget;

namespace vorlix::ui {

class CustomQueryPage;
class DbInfoPage;
class DbLeftPanel;
class DbTopStrip;
class DefaultSelectPage;
class FixDtmPage;
class LookupPage;
class MemoEdit;
class BackgroundTask;
class PanelStatusBar;
class StringGridView;
class TCSVMainForm;
struct BatchRows;
struct LookupRows;

/// The database browser, the program's main window: one open database (Access read-only, SQLite read-write), its
/// tables and the stored SQL templates on the left, the decoded blob below them, and on the right the pages that
/// run queries ("Default Select Query", "Custom Query", "DB_Lookup"), describe the database ("DB Info") and run the
/// fix-DTM update. Closing it ends the program.
///
/// The window only coordinates: the database work is the session's (core), every message and file dialog goes
/// through the Dialogs service it is given, and the pages own their controls, which carry their control names as
/// object names.
///
/// Opening a table, the custom query, the batch, the lookup, fix DTM and the DB info report run as background
/// work: the window stays responsive, the status bar shows their progress with a Cancel button (and Escape), and
/// the controls that would start other database work are disabled until they end. Closing the window cancels the
/// running work first.
class TDBForm : public QMainWindow {
    Q_OBJECT

public:
    /// `parameters` is the command line without the program name; it is read once the window is first shown.
    TDBForm(Dialogs& dialogs, QStringList parameters, QWidget* parent = nullptr);
    ~TDBForm() override;

    /// True once the window has been shown and has handled its command line (and the work it started has ended).
    bool IsStarted() const { return started_; }
    /// True while background work runs.
    bool IsBusy() const;

    // Opening a database.
    void OpenDatabasePath(const QString& path, bool connect);
    void ConnectDatabase(const QString& path);
    void OpenDB1Click();
    void FileListBox1DblClick();
    /// Files dropped on the window: the first one is opened, loaded or ignored by its extension.
    void FormDropFiles(const QStringList& files);
    void SaveDBInfo1Click();
    void MenuAboutClick();
    /// Menu "Tessel": a new workspace window with the active page's result grid.
    void Tessel1Click();
    /// The workspace windows opened from the menu that are still open.
    std::vector<QPointer<TCSVMainForm>> Workspaces() const { return workspaces_; }

    // Queries.
    void ListBoxTablesClick();
    void RunDefaultSelect(const QString& table);
    void ButtonExecuteClick();
    void ButtonLoadSelectQueryClick();
    /// "<" (tag -1) and ">" (tag +1).
    void ButtonPriorClick(int tag);
    void ListBox5DblClick();
    void UpdateHistoryButtons();
    /// The right-click on a result grid: saves it to a CSV file.
    void StringGrid1ContextPopup(StringGridView* grid);

    // Batch, lookup and SQL files.
    void ButtonExecuteQueryPerLineClick();
    void Button10Click();
    void Button9Click();
    void Button11Click();
    void ButtonSaveSQLClick();
    void ButtonLoadSQLClick();

    // Inversion-model records.
    void StringGrid1DblClick(StringGridView* grid, int col, int row);
    void ButtonUpdateBlobClick();
    void ButtonDuplicateClick();
    void Button7Click();
    void Button4Click();

signals:
    /// The window has been shown and has handled its command line (and the work it started has ended).
    void Started();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenu();
    void ConnectHandlers();
    void LoadQueryHistory();
    void SaveQueryHistory();
    void FormShow();
    void ReadCommandLine();
    /// Runs fix DTM in the background; `then` (optional) runs once it has ended.
    void RunFixDtm(bool silent, std::function<void()> then = {});
    /// Runs `work` in the background, the window busy until `deliver` has had its result; false (and nothing
    /// runs) while other work runs.
    template <class Work, class Deliver>
    bool RunInBackground(Work work, Deliver deliver);
    void SetBusy(bool busy);
    /// A failure as a message; a cancel only noted in the status bar.
    void ShowFailure(const Status& status);
    void ShowBatchRows(BatchRows rows, bool& first);
    void ShowLookupRows(const LookupRows& rows);
    void DuplicateLastRow(StringGridView* grid);
    void ShowMessage(const std::string& text);
    /// A file dialog starting in the database's folder; save dialogs ask before overwriting.
    FileDialogOptions DialogOptions(const QString& title, const QString& filter, const QString& extension) const;
    /// The SQL editor the SQL file buttons work on: `Memo3` with "DB_Lookup" in front, else `Memo2`.
    MemoEdit* ActiveSqlMemo() const;
    Status LoadSqlFile(const QString& fileName, MemoEdit* memo);
    Status LoadLookupTable(const QString& fileName);
    void SaveGridToCsv(StringGridView* grid);

    Dialogs& dialogs_;
    QStringList parameters_;
    db::DatabaseSession session_;

    DbTopStrip* top_ = nullptr;
    DbLeftPanel* left_ = nullptr;
    QTabWidget* PageControl1 = nullptr;
    DefaultSelectPage* defaultSelect_ = nullptr;
    CustomQueryPage* customQuery_ = nullptr;
    DbInfoPage* dbInfo_ = nullptr;
    FixDtmPage* fixDtm_ = nullptr;
    LookupPage* lookup_ = nullptr;
    PanelStatusBar* StatusBar2 = nullptr;
    PanelStatusBar* StatusBar1 = nullptr;
    QAction* OpenDB1 = nullptr;
    QAction* SaveDBInfo1 = nullptr;
    QAction* MenuAbout = nullptr;
    QAction* Tessel1 = nullptr;
    std::vector<QPointer<TCSVMainForm>> workspaces_;

    QString databaseFolder_;  ///< where the database, CSV and report dialogs start
    int blobCol_ = -1;        ///< the result cell whose blob was decoded last
    int blobRow_ = -1;
    bool shown_ = false;
    bool started_ = false;
    /// The controls that start database work and were enabled when the running work began.
    std::vector<QPointer<QWidget>> disabledWhileBusy_;
    /// Declared last, destroyed first: its destructor stops work that uses the session.
    std::unique_ptr<BackgroundTask> task_;
};

}  // namespace vorlix::ui
