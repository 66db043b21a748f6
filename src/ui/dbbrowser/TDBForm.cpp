// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/TDBForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/db/BlobLayout.h"
#include "core/db/BrowserCommandLine.h"
#include "core/db/GridCsv.h"
#include "core/db/InversionModelRecords.h"
#include "core/db/QueryText.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/TextEncoding.h"
#include "core/util/Version.h"
#include "settings/SettingsStore.h"
#include "ui/common/BackgroundTask.h"
#include "ui/common/Dialogs.h"
#include "ui/common/MemoEdit.h"
#include "ui/common/PanelStatusBar.h"
#include "ui/common/QtText.h"
#include "ui/common/StringGridView.h"
#include "ui/common/WaitCursor.h"
#include "ui/dbbrowser/BatchRowFeed.h"
#include "ui/dbbrowser/CustomQueryPage.h"
#include "ui/dbbrowser/DbInfoPage.h"
#include "ui/dbbrowser/DbLeftPanel.h"
#include "ui/dbbrowser/DbTopStrip.h"
#include "ui/dbbrowser/DefaultSelectPage.h"
#include "ui/dbbrowser/FileSelectionPage.h"
#include "ui/dbbrowser/FixDtmPage.h"
#include "ui/dbbrowser/LookupPage.h"
#include "ui/dbbrowser/LookupRowFeed.h"
#include "ui/workspace/TCSVMainForm.h"

namespace vorlix::ui {
namespace {

// Runs the database browser window. The constructor builds the top strip, the left panel, five tab
// pages and two status bars, then wires every button and grid signal to a handler. Database work
// goes through one BackgroundTask via RunInBackground. While work runs, SetBusy disables the
// controls that could start more work, and it re-enables them before the result's deliver callback
// runs. The session object holds the connection and the query history: the history is loaded at
// construction and saved on close. The command line is read once, after the first show, and
// Started is emitted only when any fix-DTM run it began has ended.
const QString kStartupPathValue = QStringLiteral("Startup.Path");
const QString kDatabaseFilter = QStringLiteral(
    "Access Database (*.mdb)|*.mdb|Access Database (*.accdb)|*.accdb|"
    "All Databases |*.mdb;*.accdb;*.sqlite;*.sqlite3;*.db|SQLite Database (*.sqlite)|*.sqlite;*.sqlite3;*.db");
const QString kCsvFilter = QStringLiteral("Comma Separated Values (*.csv)|*.csv");
const QString kSqlFilter = QStringLiteral("SQL Queries (*.sql)|*.sql");

// The values must follow the order of the addTab calls in the constructor, because setCurrentIndex
// and currentIndex comparisons use them as tab indices.
enum Page { kDefaultSelectPage, kCustomQueryPage, kDbInfoPage, kFixDtmPage, kLookupPage };

}  // namespace

// Children are created in dependency order: pages before the splitter that holds them, StatusBar1
// before the BackgroundTask that draws into it, and all widgets before BuildMenu and
// ConnectHandlers wire them.
TDBForm::TDBForm(Dialogs& dialogs, QStringList parameters, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), parameters_(std::move(parameters))
{
    setObjectName(QStringLiteral("DBForm"));
    setWindowTitle(QStringLiteral("Vorlix"));
    setAttribute(Qt::WA_QuitOnClose, true);

    top_ = new DbTopStrip(this);
    left_ = new DbLeftPanel(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    defaultSelect_ = new DefaultSelectPage(PageControl1);
    customQuery_ = new CustomQueryPage(PageControl1);
    dbInfo_ = new DbInfoPage(PageControl1);
    fixDtm_ = new FixDtmPage(PageControl1);
    lookup_ = new LookupPage(PageControl1);
    PageControl1->addTab(defaultSelect_, tr("Default Select Query"));
    PageControl1->addTab(customQuery_, tr("Custom Query"));
    PageControl1->addTab(dbInfo_, tr("DB Info"));
    PageControl1->addTab(fixDtm_, tr("fix DTM"));
    PageControl1->addTab(lookup_, tr("DB_Lookup"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(left_);
    splitter->addWidget(PageControl1);
    splitter->setStretchFactor(0, 1);
    // The stretch factors 1:3 decide how later resizes are shared; setSizes only sets the starting
    // widths.
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({330, 852});
    // Panel 0 later shows the open database's path (ConnectDatabase) and panel 1 the picked table
    // (ListBoxTablesClick).
    StatusBar2 = new PanelStatusBar({2, 1}, {tr("DB"), tr("Table")}, this);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top_);
    layout->addWidget(splitter, 1);
    layout->addWidget(StatusBar2);
    setCentralWidget(central);

    StatusBar1 = new PanelStatusBar({2}, {tr("Query")}, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    // The task shows its progress in StatusBar1, so it has to be created after that bar exists.
    task_ = std::make_unique<BackgroundTask>(this, StatusBar1);
    task_->Bar()->setObjectName(QStringLiteral("ProgressBar1"));
    // A cancel also stops the statement that is running, not only the work between statements.
    task_->SetCancelAction([this] { session_.Interrupt(); });

    BuildMenu();
    ConnectHandlers();
    resize(1182, 724);

    // Window creation: dropped files, the first pages, the stored SQL templates, the query history.
    setAcceptDrops(true);
    PageControl1->setCurrentIndex(kDefaultSelectPage);
    left_->PageControl2->setCurrentIndex(0);
    top_->EditMaxRows->setText(QStringLiteral("1000"));
    // The list rows are added in the same order as db::SqlTemplates(), so ListBox5DblClick can
    // index the templates by row number.
    for (const db::SqlTemplate& sqlTemplate : db::SqlTemplates()) left_->ListBox5->addItem(ToQString(sqlTemplate.name));
    // This runs last because UpdateHistoryButtons, called from it, sets the custom query page's
    // Prior and Next buttons.
    LoadQueryHistory();
}

TDBForm::~TDBForm() = default;

bool TDBForm::IsBusy() const
{
    // This is the single test every handler uses before touching the session, since only one task
    // can run at a time.
    return task_->IsRunning();
}

template <class Work, class Deliver>
bool TDBForm::RunInBackground(Work work, Deliver deliver)
{
    // Returns false without queuing anything when work is already running; callers such as
    // RunFixDtm use that result to decide whether the continuation still has to run.
    if (task_->IsRunning()) return false;
    // The wrapper restores the controls first, so the deliver code, such as RunFixDtm disabling
    // Button4, has the last word on the enabled states. The results are forwarded unchanged.
    const bool started = task_->Start(std::move(work), [this, deliver = std::move(deliver)](auto&&... result) mutable {
        SetBusy(false);
        deliver(std::forward<decltype(result)>(result)...);
    });
    // Controls are disabled only once Start has succeeded; a refused start leaves the window
    // usable.
    if (started) SetBusy(true);
    return started;
}

void TDBForm::SetBusy(bool busy)
{
    if (!busy) {
        // QPointer skips controls deleted while the work ran. Only controls that SetBusy(true)
        // itself disabled are in the list, so a button that was already disabled stays that way.
        for (const QPointer<QWidget>& control : disabledWhileBusy_) {
            if (control) control->setEnabled(true);
        }
        disabledWhileBusy_.clear();
        OpenDB1->setEnabled(true);
        SaveDBInfo1->setEnabled(true);
        // The Prior and Next buttons were just re-enabled by the loop, so their real state is set
        // again from the history.
        UpdateHistoryButtons();
        return;
    }
    // Everything that starts database work or replaces a grid the work writes; grids, editors and pages stay
    // usable.
    std::vector<QWidget*> controls{left_->ListBoxTables, left_->FileSelection};
    for (QWidget* area : std::initializer_list<QWidget*>{PageControl1, left_})
        for (QPushButton* button : area->findChildren<QPushButton*>()) controls.push_back(button);
    for (QWidget* control : controls) {
        // A control that was disabled before the work started is not recorded. Turning busy off
        // therefore restores the earlier state instead of enabling it.
        if (!control->isEnabled()) continue;
        control->setEnabled(false);
        disabledWhileBusy_.emplace_back(control);
    }
    OpenDB1->setEnabled(false);
    SaveDBInfo1->setEnabled(false);
}

void TDBForm::ShowFailure(const Status& status)
{
    // A cancel is expected after the user asks for it, so its message goes to the status panel;
    // any other failure gets a message box.
    if (status.ok()) return;
    if (status.cancelled()) {
        StatusBar1->SetPanelText(0, ToQString(status.message()));
        return;
    }
    ShowMessage(status.message());
}

void TDBForm::BuildMenu()
{
    // Each action sits directly on the menu bar, with no drop-down menu, and carries its control
    // name.
    const auto add = [this](const QString& name, const QString& caption) {
        QAction* action = menuBar()->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    OpenDB1 = add(QStringLiteral("OpenDB1"), tr("Open DB"));
    connect(OpenDB1, &QAction::triggered, this, &TDBForm::OpenDB1Click);
    SaveDBInfo1 = add(QStringLiteral("SaveDBInfo1"), tr("Save DB Info"));
    connect(SaveDBInfo1, &QAction::triggered, this, &TDBForm::SaveDBInfo1Click);
    Tessel1 = add(QStringLiteral("Tessel1"), tr("Tessel"));
    connect(Tessel1, &QAction::triggered, this, &TDBForm::Tessel1Click);
    MenuAbout = add(QStringLiteral("MenuAbout"), tr("About"));
    connect(MenuAbout, &QAction::triggered, this, &TDBForm::MenuAboutClick);
}

void TDBForm::ConnectHandlers()
{
    connect(left_->FileSelection, &FileSelectionPage::FileDoubleClicked, this, &TDBForm::FileListBox1DblClick);
    connect(left_->ListBoxTables, &QListWidget::itemClicked, this, &TDBForm::ListBoxTablesClick);
    connect(left_->ListBox5, &QListWidget::itemDoubleClicked, this, &TDBForm::ListBox5DblClick);

    CustomQueryPage* page = customQuery_;
    connect(page->ButtonExecute, &QPushButton::clicked, this, &TDBForm::ButtonExecuteClick);
    connect(page->ButtonLoadSelectQuery, &QPushButton::clicked, this, &TDBForm::ButtonLoadSelectQueryClick);
    // Both history buttons share one handler; the argument is the step, -1 toward older queries
    // and +1 toward newer ones.
    connect(page->ButtonPrior, &QPushButton::clicked, this, [this] { ButtonPriorClick(-1); });
    connect(page->ButtonNext, &QPushButton::clicked, this, [this] { ButtonPriorClick(+1); });
    connect(page->ButtonExecuteQueryPerLine, &QPushButton::clicked, this, &TDBForm::ButtonExecuteQueryPerLineClick);
    connect(page->ButtonSaveSQL, &QPushButton::clicked, this, &TDBForm::ButtonSaveSQLClick);
    connect(page->ButtonLoadSQL, &QPushButton::clicked, this, &TDBForm::ButtonLoadSQLClick);
    connect(page->ButtonDuplicate, &QPushButton::clicked, this, &TDBForm::ButtonDuplicateClick);
    connect(page->ButtonUpdateBlob, &QPushButton::clicked, this, &TDBForm::ButtonUpdateBlobClick);
    connect(defaultSelect_->Button7, &QPushButton::clicked, this, &TDBForm::Button7Click);
    connect(fixDtm_->Button4, &QPushButton::clicked, this, &TDBForm::Button4Click);
    connect(lookup_->Button10, &QPushButton::clicked, this, &TDBForm::Button10Click);
    connect(lookup_->Button9, &QPushButton::clicked, this, &TDBForm::Button9Click);
    connect(lookup_->Button11, &QPushButton::clicked, this, &TDBForm::Button11Click);
    // The lookup page's save and load buttons reuse the custom query handlers, which pick the memo
    // of the current tab through ActiveSqlMemo.
    connect(lookup_->ButtonSaveSQL2, &QPushButton::clicked, this, &TDBForm::ButtonSaveSQLClick);
    connect(lookup_->ButtonLoadSQL2, &QPushButton::clicked, this, &TDBForm::ButtonLoadSQLClick);

    // All four grids, including the blob grid, offer saving to CSV from their context popup.
    for (StringGridView* grid :
         {defaultSelect_->StringGrid1, customQuery_->StringGrid2, lookup_->StringGridLookup, left_->StringGridBlob}) {
        connect(grid, &StringGridView::ContextPopupRequested, this, [this, grid] { StringGrid1ContextPopup(grid); });
    }
    // Only the three query result grids decode blob cells on double-click; the blob grid is where
    // the decoded records are shown.
    for (StringGridView* grid : {defaultSelect_->StringGrid1, customQuery_->StringGrid2, lookup_->StringGridLookup}) {
        connect(grid, &StringGridView::CellDoubleClicked, this,
                [this, grid](int col, int row) { StringGrid1DblClick(grid, col, row); });
    }
}

// ---- start, command line, close ----

void TDBForm::LoadQueryHistory()
{
    std::vector<std::string> stored;
    // Exactly kStoredCount values are read, each under the name ValueName(i), and they are handed
    // to the history in index order.
    for (int i = 0; i < db::QueryHistory::kStoredCount; ++i) {
        const QString name = QString::fromStdString(db::QueryHistory::ValueName(i));
        stored.push_back(FromQString(settings::ReadMultiSetting(name, settings::kVorlixSection)));
    }
    session_.History().Load(stored);
    UpdateHistoryButtons();
}

void TDBForm::SaveQueryHistory()
{
    const std::vector<std::string> values = session_.History().ValuesToStore();
    // Only as many values as ValuesToStore returns are written, under the same per-index names
    // LoadQueryHistory reads.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString name = QString::fromStdString(db::QueryHistory::ValueName(static_cast<int>(i)));
        settings::WriteMultiSetting(name, ToQString(values[i]), settings::kVorlixSection);
    }
}

void TDBForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Later show events, such as a restore after minimising, must not read the command line again.
    if (shown_) return;
    shown_ = true;
    // The command line is read once the window is on the screen, from the event loop, so that any message it
    // brings up has a window to sit on.
    QTimer::singleShot(0, this, &TDBForm::FormShow);
}

void TDBForm::FormShow()
{
    ReadCommandLine();
    setWindowTitle(ToQString("Vorlix: " + VersionText()));
    MenuAbout->setText(tr("About"));
    // The command line has been handled once the work it started (fix DTM) has ended.
    const auto started = [this] {
        started_ = true;
        emit Started();
    };
    // When the command line started a fix-DTM run, Started waits for the task's Finished signal.
    // The single-shot connection makes it fire only once.
    if (IsBusy()) {
        connect(task_.get(), &BackgroundTask::Finished, this, started, Qt::SingleShotConnection);
    } else {
        started();
    }
}

void TDBForm::ReadCommandLine()
{
    std::vector<std::string> parameters;
    for (const QString& parameter : parameters_) parameters.push_back(FromQString(parameter));
    // The parse yields one action on the path plus optional switches for fix DTM and closing.
    const db::BrowserCommandLine line = db::BrowserCommandLine::Parse(parameters);
    const QString path = ToQString(line.path());
    switch (line.action()) {
        case db::BrowserCommandLine::Action::OpenStartupFolder:
            // The startup folder only fills the file list; no connection is made.
            OpenDatabasePath(settings::ReadSetting(kStartupPathValue, settings::kVorlixSection), false);
            break;
        case db::BrowserCommandLine::Action::OpenDatabase:
            OpenDatabasePath(path, true);
            break;
        case db::BrowserCommandLine::Action::LoadSql:
            if (const Status loaded = LoadSqlFile(path, customQuery_->Memo2); !loaded) ShowMessage(loaded.message());
            break;
        case db::BrowserCommandLine::Action::Nothing:
            break;
    }
    // Without switches there is no fix-DTM run and no close.
    if (!line.HasSwitches()) return;
    // The window closes after the fix-DTM update has ended, not in the middle of it.
    const auto closeIfAsked = [this, closes = line.Closes()] {
        // Posting the close to the event loop lets the deliver callback that calls this return
        // before the window starts closing.
        if (closes) QTimer::singleShot(0, this, &QWidget::close);
    };
    if (line.RunsFixDtm()) {
        // Silent mode is used here. RunFixDtm runs the continuation even when the work could not
        // start, so a requested close still happens.
        RunFixDtm(true, closeIfAsked);
    } else {
        closeIfAsked();
    }
}

void TDBForm::closeEvent(QCloseEvent* event)
{
    // Running work has been cancelled and has ended before a close reaches here (BackgroundTask holds it back).
    SaveQueryHistory();
    // The history is saved before the session closes, because the session owns it.
    session_.Close();
    // The program ends with its main window: the workspace windows it opened close with it.
    for (const QPointer<TCSVMainForm>& workspace : workspaces_)
        if (workspace) workspace->close();
    event->accept();
}

// ---- opening a database ----

void TDBForm::OpenDatabasePath(const QString& path, bool connect)
{
    // A click or drop while work runs is ignored, because connecting would replace the session the
    // work is using.
    if (IsBusy()) return;
    const QFileInfo info(path);
    QString folder;
    // An existing file gives its folder, and an existing folder gives itself. Example: an existing
    // C:/data/a.mdb gives C:/data, and a.mdb is selected in the list. A path that does not exist
    // leaves the folder empty and the file list unchanged.
    if (!path.isEmpty() && info.isFile()) {
        folder = info.absolutePath();
    } else if (!path.isEmpty() && info.isDir()) {
        folder = info.absoluteFilePath();
    }
    if (!folder.isEmpty()) {
        databaseFolder_ = folder;
        left_->FileSelection->ShowFolder(folder);
        if (connect && info.isFile()) left_->FileSelection->SelectFile(info.absoluteFilePath());
    }
    // A file that is not there is still handed to the connection, which says so, rather than being passed over.
    if (connect && !info.isDir() && !path.isEmpty()) ConnectDatabase(path);
    // The folder worked in is where the file page starts next time.
    settings::WriteSetting(kStartupPathValue, QDir::toNativeSeparators(folder.isEmpty() ? QDir::currentPath() : folder),
                           settings::kVorlixSection);
}

void TDBForm::ConnectDatabase(const QString& path)
{
    const Status opened = [&] {
        // The cursor lives only inside the lambda, so it is back to normal before any message box.
        // Opening runs on the interface thread, not as background work.
        const WaitCursor cursor;
        return session_.Open(ToPath(path));
    }();
    if (!opened) {
        ShowMessage(opened.message());
        return;
    }
    // The panel, both lists and the title change only after a successful open; a failed open
    // leaves the earlier database's view in place.
    StatusBar2->SetPanelText(0, path);
    left_->ListBoxTables->clear();
    left_->ListBoxTables->addItems(ToQStringList(session_.TableNames()));
    dbInfo_->ListBox3->clear();
    dbInfo_->ListBox3->addItems(ToQStringList(session_.ProcedureNames()));
    setWindowTitle(ToQString(session_.Caption(VersionText())));
}

void TDBForm::OpenDB1Click()
{
    FileDialogOptions options = DialogOptions(tr("Open DB"), kDatabaseFilter, {});
    options.filterIndex = 3;
    if (const auto file = dialogs_.OpenFileName(options)) OpenDatabasePath(*file, true);
}

void TDBForm::FileListBox1DblClick()
{
    const QString file = left_->FileSelection->SelectedFile();
    // SelectedFile is empty when nothing is selected, so a double-click on empty space does
    // nothing.
    if (!file.isEmpty()) OpenDatabasePath(file, true);
}

void TDBForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Any URL list is accepted here; dropEvent keeps only the local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TDBForm::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) files << url.toLocalFile();
    }
    event->acceptProposedAction();
    FormDropFiles(files);
}

void TDBForm::FormDropFiles(const QStringList& files)
{
    // Only the first dropped file is used; its kind picks the action.
    if (files.isEmpty() || IsBusy()) return;
    const QString& file = files.front();
    Status loaded;
    switch (db::BrowserCommandLine::FileKindOf(ToPath(file))) {
        case db::BrowserFileKind::Database:
            OpenDatabasePath(file, true);
            break;
        case db::BrowserFileKind::Sql:
            loaded = LoadSqlFile(file, customQuery_->Memo2);
            break;
        case db::BrowserFileKind::Csv:
            loaded = LoadLookupTable(file);
            // The lookup tab is shown only when the CSV loaded, so a failed load does not switch
            // pages.
            if (loaded) PageControl1->setCurrentIndex(kLookupPage);
            break;
        case db::BrowserFileKind::Other:
            break;
    }
    if (!loaded) ShowMessage(loaded.message());
}

void TDBForm::SaveDBInfo1Click()
{
    if (IsBusy()) return;
    // The file is asked for before any work starts; if the dialog is cancelled, nothing runs.
    const auto file = dialogs_.SaveFileName(DialogOptions(tr("Save DB Info"), {}, {}));
    if (!file) return;
    RunInBackground(
        [this, path = ToPath(*file)](TaskProgress& progress) { return session_.SaveDbInfo(path, progress); },
        [this](const Status& saved) { ShowFailure(saved); });
}

void TDBForm::MenuAboutClick()
{
    dialogs_.ShowMessage(
        ToQString("Vorlix " + VersionText() + "\nDatabase browser for EM inversion databases (Access and SQLite)."));
}

// ---- queries ----

void TDBForm::ListBoxTablesClick()
{
    const QString table = left_->SelectedTable();
    // The field list is cleared now and refilled by the default select's outcome, so a failed
    // select leaves it empty. The update-blob button is hidden on every table pick.
    if (table.isEmpty() || IsBusy()) return;
    dbInfo_->ListBox2->clear();
    StatusBar2->SetPanelText(1, table);
    RunDefaultSelect(table);
    customQuery_->ButtonUpdateBlob->hide();
}

void TDBForm::RunDefaultSelect(const QString& table)
{
    // The table name and display options are copied when the click happens, so later edits to the
    // strip do not change the running select.
    RunInBackground([this, name = FromQString(table), options = top_->DisplayOptions()](
                        TaskProgress& progress) { return session_.RunDefaultSelect(name, options, progress); },
                    [this](Result<db::DefaultSelectOutcome> outcome) {
                        if (!outcome) {
                            ShowFailure(outcome.status());
                            return;
                        }
                        dbInfo_->ListBox2->addItems(ToQStringList(outcome->allFields));
                        defaultSelect_->Memo1->SetText(ToQString(outcome->statement));
                        defaultSelect_->ButtonUpdate->setVisible(outcome->updateButtonVisible);
                        top_->ShowRecords(ToQString(db::RecordsText(outcome->result.recordCount)));
                        defaultSelect_->StringGrid1->SetGrid(std::move(outcome->result.grid));
                    });
}

void TDBForm::ButtonExecuteClick()
{
    std::string text = customQuery_->Memo2->TextBytes();
    // An empty memo starts nothing; the text is sent as bytes.
    if (text.empty()) return;
    RunInBackground([this, text = std::move(text), options = top_->DisplayOptions()](
                        TaskProgress& progress) { return session_.Execute(text, options, progress); },
                    [this](Result<db::ExecuteOutcome> outcome) {
                        if (!outcome) {
                            ShowFailure(outcome.status());
                            return;
                        }
                        top_->ShowRecords(ToQString(outcome->RecordsText()));
                        top_->ShowExecTime(ToQString(outcome->ExecTimeText()));
                        // The result is optional: a statement that returns no rows leaves the grid
                        // as it was, while the record and time labels still update.
                        if (outcome->result) customQuery_->StringGrid2->SetGrid(std::move(outcome->result->grid));
                    });
}

void TDBForm::ButtonLoadSelectQueryClick()
{
    if (IsBusy()) return;
    const QString text = defaultSelect_->Memo1->toPlainText();
    // An empty statement is copied over but not run.
    customQuery_->Memo2->SetText(text);
    if (!text.isEmpty()) ButtonExecuteClick();
}

void TDBForm::ButtonPriorClick(int tag)
{
    if (IsBusy()) return;
    // Step returns nothing at either end of the history, and then the memo keeps its text. The
    // buttons are refreshed in both cases.
    if (const auto shown = session_.History().Step(tag)) customQuery_->Memo2->SetText(ToQString(*shown));
    UpdateHistoryButtons();
}

void TDBForm::UpdateHistoryButtons()
{
    // SetBusy(false) calls this again once the work has ended.
    if (IsBusy()) return;  // the running work may be adding to the history
    customQuery_->ButtonPrior->setEnabled(session_.History().PriorEnabled());
    customQuery_->ButtonNext->setEnabled(session_.History().NextEnabled());
}

void TDBForm::ListBox5DblClick()
{
    const int row = left_->ListBox5->currentRow();
    const auto& templates = db::SqlTemplates();
    // The check also covers -1, which means no current row.
    if (row < 0 || row >= static_cast<int>(templates.size())) return;
    customQuery_->Memo2->SetLines({ToQString(templates[static_cast<std::size_t>(row)].sql)});
    PageControl1->setCurrentIndex(kCustomQueryPage);
}

void TDBForm::StringGrid1ContextPopup(StringGridView* grid)
{
    SaveGridToCsv(grid);
}

void TDBForm::SaveGridToCsv(StringGridView* grid)
{
    // The grid is written as it is now, on the interface thread, with no background task.
    const auto file = dialogs_.SaveFileName(DialogOptions(QStringLiteral("Safe Grid To File..."), kCsvFilter, "csv"));
    if (!file) return;
    const Status saved = db::SaveGridCsv(grid->Grid(), ToPath(*file));
    if (!saved) {
        ShowMessage(saved.message());
        return;
    }
    // On success, the saved path goes to the status panel and a confirmation is shown.
    StatusBar1->SetPanelText(0, *file);
    ShowMessage(db::kSavedDataMessage);
}

// ---- batch, lookup, SQL files ----

void TDBForm::ShowBatchRows(BatchRows rows, bool& first)
{
    // The running totals are updated even for a piece with no rows, so the labels follow
    // statements that return nothing.
    if (rows.shown) {
        top_->ShowRecords(ToQString(db::RecordsText(rows.shown->records)));
        top_->ShowExecTime(ToQString(db::ExecTimeText(rows.shown->seconds)));
    }
    // An empty piece leaves first set. The old grid is therefore replaced only when the batch
    // yields its first rows, and a batch without rows leaves it untouched.
    if (rows.rows.RowCount() == 0) return;
    StringGridView* view = customQuery_->StringGrid2;
    if (first) {
        // The batch's output replaces what the grid showed; later rows are appended, so that a user who
        // scrolled or selected while the batch runs keeps the place.
        first = false;
        view->SetGrid(std::move(rows.rows));
        return;
    }
    view->GridModel()->AppendRows(rows.rows);
}

void TDBForm::ButtonExecuteQueryPerLineClick()
{
    if (IsBusy()) return;
    // Holds the batch outcome together with the status that the feed's Finish returned, so the
    // deliver callback gets both.
    struct Ran {
        db::BatchOutcome outcome;
        Status shown;
    };
    // The flag is shared by every copy of the show callback, and each batch run gets a new one
    // that starts true.
    auto first = std::make_shared<bool>(true);
    const auto show = [this, first](BatchRows rows) { ShowBatchRows(std::move(rows), *first); };
    // The grid is read-only while rows are appended to it, so edits cannot mix with the batch
    // output; deliver makes it editable again.
    customQuery_->StringGrid2->GridModel()->SetEditable(false);
    // Deliver switches this back off once the batch has ended.
    task_->SetKeepProgressShown(true);
    RunInBackground(
        [this, show, text = customQuery_->Memo2->TextBytes(),
         options = top_->DisplayOptions()](TaskProgress& progress) {
            BatchRowFeed feed(progress, show);
            Ran ran;
            ran.outcome = session_.RunBatch(text, options, progress,
                                            [&feed](const db::BatchOutcome& sofar) { feed.AfterStatement(sofar); });
            // Finish sends whatever the feed still holds and reports whether that worked.
            ran.shown = feed.Finish(ran.outcome);
            return ran;
        },
        [this](Ran ran) {
            task_->SetKeepProgressShown(false);
            customQuery_->StringGrid2->GridModel()->SetEditable(true);
            customQuery_->StringGrid2->AutoSizeColumns();
            if (!ran.shown.ok()) ShowMessage(ran.shown.message());
            // A cancelled batch keeps the rows it has; only a batch that ran all its lines is complete.
            if (ran.outcome.cancelled) {
                // The count is the number of steps the outcome records before the cancel.
                StatusBar1->SetPanelText(0, tr("Batch cancelled after %1 statements").arg(ran.outcome.steps.size()));
            } else {
                ShowMessage(db::kBatchCompleteMessage);
            }
        });
}

void TDBForm::ShowLookupRows(const LookupRows& rows)
{
    StringGridModel* model = lookup_->StringGridLookup->GridModel();
    // Columns are only ever added. Example: a 3-column table whose query adds 2 fields gives
    // firstColumn 3 and columnCount 5, so the first piece inserts 2 columns at 3 and later pieces
    // insert none.
    if (rows.columnCount > model->grid().ColCount())
        model->InsertColumns(model->grid().ColCount(), rows.columnCount - model->grid().ColCount());
    // The header arrives in one piece only and goes into row 0, starting at the first looked-up
    // column.
    if (!rows.header.empty()) model->SetRowCells(0, rows.firstColumn, rows.header);
    // Each row's cells and attached bytes are written in place from firstColumn, so the view keeps
    // its scroll position and selection.
    for (const LookupRows::Row& row : rows.rows) model->SetRowCells(row.row, rows.firstColumn, row.cells, row.objects);
}

void TDBForm::Button10Click()
{
    if (IsBusy()) return;
    StringGridModel* model = lookup_->StringGridLookup->GridModel();
    // The worker fills a copy taken now, so an edit made while it runs would not be in that copy.
    // The grid stays read-only until deliver.
    model->SetEditable(false);
    RunInBackground(
        [this, table = model->grid(), query = lookup_->Memo3->TextBytes(),
         placeholder = FromQString(lookup_->LabeledEditLUReplace->text()),
         keyColumn = lookup_->CSpinEditLUCol->value()](TaskProgress& progress) {
            // The lookup fills a copy of its own; the window's grid gets the filled cells through the feed.
            StringGrid grid = DetachedCopy(table);
            // The grid the feed reads is the worker's copy, which RunLookup fills.
            LookupRowFeed feed(grid, progress, [this](LookupRows rows) { ShowLookupRows(rows); });
            db::LookupRunner::Outcome outcome = session_.RunLookup(
                grid, query, placeholder, keyColumn, [&feed](int row) { feed.AfterRow(row); }, progress);
            feed.Finish();
            return outcome;
        },
        [this](const db::LookupRunner::Outcome& outcome) {
            lookup_->StringGridLookup->GridModel()->SetEditable(true);
            // The rows have already reached the grid through the feed, so deliver only restores
            // editing and reports the status.
            ShowFailure(outcome.status);
        });
}

Status TDBForm::LoadLookupTable(const QString& fileName)
{
    auto table = db::LookupRunner::LoadTable(ToPath(fileName));
    // A failed load leaves the lookup grid and the status bar unchanged.
    if (!table) return table.status();
    lookup_->StringGridLookup->SetGrid(std::move(*table));
    StatusBar1->SetPanelText(0, fileName);
    return Status::Ok();
}

void TDBForm::Button9Click()
{
    if (IsBusy()) return;
    const auto file = dialogs_.OpenFileName(DialogOptions(tr("Load CSV"), kCsvFilter, "csv"));
    if (!file) return;
    if (const Status loaded = LoadLookupTable(*file); !loaded) ShowMessage(loaded.message());
}

void TDBForm::Button11Click()
{
    SaveGridToCsv(lookup_->StringGridLookup);
}

MemoEdit* TDBForm::ActiveSqlMemo() const
{
    // The lookup tab's memo is used only when that tab is current; every other tab uses the custom
    // query memo.
    return PageControl1->currentIndex() == kLookupPage ? lookup_->Memo3 : customQuery_->Memo2;
}

Status TDBForm::LoadSqlFile(const QString& fileName, MemoEdit* memo)
{
    const auto bytes = ReadWholeFile(ToPath(fileName));
    if (!bytes) return bytes.status();
    // The UTF-8 byte-order mark is removed before the conversion, so it does not appear as a
    // character at the start of the memo.
    memo->SetText(ToQString(StripUtf8Bom(*bytes)));
    StatusBar1->SetPanelText(0, fileName);
    return Status::Ok();
}

void TDBForm::ButtonSaveSQLClick()
{
    FileDialogOptions options = DialogOptions(tr("Select file to save SQL"), kSqlFilter, "sql");
    options.fileName = QStringLiteral("query.sql");
    const auto file = dialogs_.SaveFileName(options);
    if (!file) return;
    // Only the memo's text is read, so saving is allowed while work runs.
    const Status saved = WriteFileAtomically(ToPath(*file), ActiveSqlMemo()->TextBytes());
    if (!saved) {
        ShowMessage(saved.message());
        return;
    }
    StatusBar1->SetPanelText(0, *file);
}

void TDBForm::ButtonLoadSQLClick()
{
    if (IsBusy()) return;
    const auto file = dialogs_.OpenFileName(DialogOptions(tr("Select SQL file"), kSqlFilter, "sql"));
    if (!file) return;
    if (const Status loaded = LoadSqlFile(*file, ActiveSqlMemo()); !loaded) ShowMessage(loaded.message());
}

// ---- inversion-model records ----

void TDBForm::StringGrid1DblClick(StringGridView* grid, int col, int row)
{
    // The blob grid is decoded into a copy. The visible blob grid is replaced only when a layout
    // matches, so a cell that is not a blob leaves it as it was.
    StringGrid blob = left_->StringGridBlob->Grid();
    const db::BlobDecodeResult decode = db::DecodeBlobCell(grid->Grid(), col, row, blob);
    if (decode.layout == nullptr) return;
    // The clicked position is kept for ButtonUpdateBlobClick, which writes back into the row at
    // blobRow_.
    blobCol_ = col;
    blobRow_ = row;
    left_->StringGridBlob->SetGrid(std::move(blob));
    if (decode.decoded) left_->StringGridBlob->AutoSizeColumns();
    // A blob cell whose row gives no record count, or that has no bytes, leaves the button as it was.
    if (grid->Grid().Cell(col, row) == "<BLOB>" && !decode.decoded) return;
    // Whether the button shows depends on the table, on the custom query tab being current, on the
    // grid carrying that page's result tag, and on the decode.
    customQuery_->ButtonUpdateBlob->setVisible(
        db::ShowUpdateBlobButton(FromQString(left_->SelectedTable()), PageControl1->currentIndex() == kCustomQueryPage,
                                 grid->Tag() == CustomQueryPage::kResultGridTag, decode));
    if (decode.limited) {
        // Decoding stops at db::kMaxBlobRecords records, and the message states that limit.
        ShowMessage("Only the first " + std::to_string(db::kMaxBlobRecords) +
                    " records of this blob are shown: its record count is larger.");
    }
}

void TDBForm::ButtonUpdateBlobClick()
{
    if (IsBusy()) return;
    const Status written = [&] {
        const WaitCursor cursor;
        // The write runs on the interface thread under a wait cursor. It uses the custom query
        // grid, the row of the last decoded blob and the blob grid as edited.
        return session_.WriteBackLayerModel(customQuery_->StringGrid2->Grid(), blobRow_, left_->StringGridBlob->Grid());
    }();
    if (!written) ShowMessage(written.message());
}

void TDBForm::DuplicateLastRow(StringGridView* grid)
{
    const Status duplicated = db::InversionModelRecords::DuplicateLastRow(grid->Grid());
    // The view is refreshed and scrolled to the bottom before any message, so a new last row is
    // already visible.
    grid->GridChanged();
    grid->scrollToBottom();
    if (!duplicated) ShowMessage(duplicated.message());
}

void TDBForm::ButtonDuplicateClick()
{
    DuplicateLastRow(customQuery_->StringGrid2);
}

void TDBForm::Button7Click()
{
    DuplicateLastRow(defaultSelect_->StringGrid1);
}

void TDBForm::Button4Click()
{
    // An interactive run (not silent): messages from the outcome are shown.
    RunFixDtm(false);
}

void TDBForm::RunFixDtm(bool silent, std::function<void()> then)
{
    // The continuation then runs exactly once: after the outcome is shown, or at once when the
    // work could not start.
    const bool started =
        RunInBackground([this, silent](TaskProgress& progress) { return session_.RunFixDtm(silent, progress); },
                        [this, then](const db::FixDtm::Outcome& outcome) {
                            for (const std::string& message : outcome.messages) ShowMessage(message);
                            // This runs after SetBusy(false), so the disabled state sticks. Later
                            // busy periods skip this button because it is already disabled.
                            if (outcome.DisablesButton()) fixDtm_->Button4->setEnabled(false);
                            ShowFailure(outcome.status);
                            if (then) then();
                        });
    if (!started && then) then();
}

FileDialogOptions TDBForm::DialogOptions(const QString& title, const QString& filter, const QString& extension) const
{
    FileDialogOptions options;
    options.title = title;
    options.filter = filter;
    options.defaultExtension = extension;
    // Dialogs open in the folder of the last database path that resolved to a folder; until then,
    // databaseFolder_ is empty.
    options.initialFolder = databaseFolder_;
    return options;
}

void TDBForm::ShowMessage(const std::string& text)
{
    dialogs_.ShowMessage(ToQString(text));
}

void TDBForm::Tessel1Click()
{
    StringGridView* grid = nullptr;
    // The DB Info and fix DTM tabs have no result grid, so the menu item does nothing on them.
    switch (PageControl1->currentIndex()) {
    case kDefaultSelectPage:
        grid = defaultSelect_->StringGrid1;
        break;
    case kCustomQueryPage:
        grid = customQuery_->StringGrid2;
        break;
    case kLookupPage:
        grid = lookup_->StringGridLookup;
        break;
    default:
        return;  // no grid on this page
    }
    // A window of its own, closed with the program: closing the browser still ends it.
    auto* workspace = new TCSVMainForm(dialogs_);
    // The window deletes itself when closed. Closing it alone does not end the program.
    workspace->setAttribute(Qt::WA_DeleteOnClose, true);
    workspace->setAttribute(Qt::WA_QuitOnClose, false);
    // The workspace gets the grid's contents as they are at the moment of the click.
    workspace->LoadFromGrid(grid->Grid());
    workspace->show();
    // QPointer becomes null once the window is deleted, which lets closeEvent skip workspaces that
    // were already closed.
    workspaces_.emplace_back(workspace);
}

}  // namespace vorlix::ui
