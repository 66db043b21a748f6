// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/TDBForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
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
#include "ui/common/Dialogs.h"
#include "ui/common/MemoEdit.h"
#include "ui/common/PanelStatusBar.h"
#include "ui/common/QtText.h"
#include "ui/common/StatusBarProgress.h"
#include "ui/common/StringGridView.h"
#include "ui/dbbrowser/CustomQueryPage.h"
#include "ui/dbbrowser/DbInfoPage.h"
#include "ui/dbbrowser/DbLeftPanel.h"
#include "ui/dbbrowser/DbTopStrip.h"
#include "ui/dbbrowser/DefaultSelectPage.h"
#include "ui/dbbrowser/FileSelectionPage.h"
#include "ui/dbbrowser/FixDtmPage.h"
#include "ui/dbbrowser/LookupPage.h"

namespace vorlix::ui {
namespace {

const QString kStartupPathValue = QStringLiteral("Startup.Path");
const QString kDatabaseFilter = QStringLiteral(
    "Access Database (*.mdb)|*.mdb|Access Database (*.accdb)|*.accdb|"
    "All Databases |*.mdb;*.accdb;*.sqlite;*.sqlite3;*.db|SQLite Database (*.sqlite)|*.sqlite;*.sqlite3;*.db");
const QString kCsvFilter = QStringLiteral("Comma Separated Values (*.csv)|*.csv");
const QString kSqlFilter = QStringLiteral("SQL Queries (*.sql)|*.sql");

enum Page { kDefaultSelectPage, kCustomQueryPage, kDbInfoPage, kFixDtmPage, kLookupPage };

// A grid is refreshed at most this often while a batch or a lookup runs, so that a long run is not spent
// re-parsing and repainting its output after every statement.
constexpr qint64 kRefreshMilliseconds = 200;

/// Long work on the interface thread: the wait cursor and the status-bar progress bar for as long as it lasts, and
/// `working` set so that the window is not closed under it. The bar is hidden again at the end unless the work
/// leaves it showing where it stopped (the batch does).
class LongWork {
public:
    LongWork(StatusBarProgress& bar, bool keepBar, bool& working)
        : bar_(bar), keepBar_(keepBar), working_(working), wasWorking_(working)
    {
        working_ = true;
    }
    ~LongWork()
    {
        working_ = wasWorking_;
        if (!keepBar_) bar_.hide();
    }
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

private:
    WaitCursor cursor_;
    StatusBarProgress& bar_;
    bool keepBar_;
    bool& working_;
    bool wasWorking_;
};

/// Lets the window repaint what a long run has shown so far (user input waits until the run has ended).
void RepaintDuringWork()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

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
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({330, 852});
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
    progress_ = new StatusBarProgress(StatusBar1);

    BuildMenu();
    ConnectHandlers();
    resize(1182, 724);

    // Window creation: dropped files, the first pages, the stored SQL templates, the query history.
    setAcceptDrops(true);
    PageControl1->setCurrentIndex(kDefaultSelectPage);
    left_->PageControl2->setCurrentIndex(0);
    top_->EditMaxRows->setText(QStringLiteral("1000"));
    for (const db::SqlTemplate& sqlTemplate : db::SqlTemplates()) left_->ListBox5->addItem(ToQString(sqlTemplate.name));
    LoadQueryHistory();
}

TDBForm::~TDBForm() = default;

void TDBForm::BuildMenu()
{
    const auto add = [this](const QString& name, const QString& caption) {
        QAction* action = menuBar()->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    connect(add(QStringLiteral("OpenDB1"), tr("Open DB")), &QAction::triggered, this, &TDBForm::OpenDB1Click);
    connect(add(QStringLiteral("SaveDBInfo1"), tr("Save DB Info")), &QAction::triggered, this,
            &TDBForm::SaveDBInfo1Click);
    // The workspace window is not part of this program yet: the entry is there and disabled.
    add(QStringLiteral("Tessel1"), tr("Tessel"))->setEnabled(false);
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
    connect(lookup_->ButtonSaveSQL2, &QPushButton::clicked, this, &TDBForm::ButtonSaveSQLClick);
    connect(lookup_->ButtonLoadSQL2, &QPushButton::clicked, this, &TDBForm::ButtonLoadSQLClick);

    for (StringGridView* grid :
         {defaultSelect_->StringGrid1, customQuery_->StringGrid2, lookup_->StringGridLookup, left_->StringGridBlob}) {
        connect(grid, &StringGridView::ContextPopupRequested, this, [this, grid] { StringGrid1ContextPopup(grid); });
    }
    for (StringGridView* grid : {defaultSelect_->StringGrid1, customQuery_->StringGrid2, lookup_->StringGridLookup}) {
        connect(grid, &StringGridView::CellDoubleClicked, this,
                [this, grid](int col, int row) { StringGrid1DblClick(grid, col, row); });
    }
}

// ---- start, command line, close ----

void TDBForm::LoadQueryHistory()
{
    std::vector<std::string> stored;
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
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString name = QString::fromStdString(db::QueryHistory::ValueName(static_cast<int>(i)));
        settings::WriteMultiSetting(name, ToQString(values[i]), settings::kVorlixSection);
    }
}

void TDBForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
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
    started_ = true;
    emit Started();
}

void TDBForm::ReadCommandLine()
{
    std::vector<std::string> parameters;
    for (const QString& parameter : parameters_) parameters.push_back(FromQString(parameter));
    const db::BrowserCommandLine line = db::BrowserCommandLine::Parse(parameters);
    const QString path = ToQString(line.path());
    switch (line.action()) {
        case db::BrowserCommandLine::Action::OpenStartupFolder:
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
    if (!line.HasSwitches()) return;
    if (line.RunsFixDtm()) RunFixDtm(true);
    if (line.Closes()) QTimer::singleShot(0, this, &QWidget::close);
}

void TDBForm::closeEvent(QCloseEvent* event)
{
    // A batch or a lookup lets the window repaint while it runs; a close asked for then waits until it ends.
    if (working_) {
        event->ignore();
        return;
    }
    SaveQueryHistory();
    session_.Close();
    event->accept();
}

// ---- opening a database ----

void TDBForm::OpenDatabasePath(const QString& path, bool connect)
{
    const QFileInfo info(path);
    QString folder;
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
        const WaitCursor cursor;
        return session_.Open(ToPath(path));
    }();
    if (!opened) {
        ShowMessage(opened.message());
        return;
    }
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
    if (!file.isEmpty()) OpenDatabasePath(file, true);
}

void TDBForm::dragEnterEvent(QDragEnterEvent* event)
{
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
    if (files.isEmpty()) return;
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
            if (loaded) PageControl1->setCurrentIndex(kLookupPage);
            break;
        case db::BrowserFileKind::Other:
            break;
    }
    if (!loaded) ShowMessage(loaded.message());
}

void TDBForm::SaveDBInfo1Click()
{
    const auto file = dialogs_.SaveFileName(DialogOptions(tr("Save DB Info"), {}, {}));
    if (!file) return;
    const Status saved = [&] {
        const WaitCursor cursor;
        return session_.SaveDbInfo(ToPath(*file));
    }();
    if (!saved) ShowMessage(saved.message());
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
    if (table.isEmpty()) return;
    dbInfo_->ListBox2->clear();
    StatusBar2->SetPanelText(1, table);
    RunDefaultSelect(table);
    customQuery_->ButtonUpdateBlob->hide();
}

void TDBForm::RunDefaultSelect(const QString& table)
{
    auto outcome = [&] {
        const LongWork work(*progress_, false, working_);
        return session_.RunDefaultSelect(FromQString(table), top_->DisplayOptions(), *progress_);
    }();
    if (!outcome) {
        ShowMessage(outcome.message());
        return;
    }
    dbInfo_->ListBox2->addItems(ToQStringList(outcome->allFields));
    defaultSelect_->Memo1->SetText(ToQString(outcome->statement));
    defaultSelect_->ButtonUpdate->setVisible(outcome->updateButtonVisible);
    top_->ShowRecords(ToQString(db::RecordsText(outcome->result.recordCount)));
    defaultSelect_->StringGrid1->SetGrid(std::move(outcome->result.grid));
}

void TDBForm::ButtonExecuteClick()
{
    const std::string text = customQuery_->Memo2->TextBytes();
    if (text.empty()) return;
    auto outcome = [&] {
        const LongWork work(*progress_, false, working_);
        return session_.Execute(text, top_->DisplayOptions(), *progress_);
    }();
    if (!outcome) {
        ShowMessage(outcome.message());
        return;
    }
    top_->ShowRecords(ToQString(outcome->RecordsText()));
    top_->ShowExecTime(ToQString(outcome->ExecTimeText()));
    if (outcome->result) customQuery_->StringGrid2->SetGrid(std::move(outcome->result->grid));
    UpdateHistoryButtons();
}

void TDBForm::ButtonLoadSelectQueryClick()
{
    const QString text = defaultSelect_->Memo1->toPlainText();
    customQuery_->Memo2->SetText(text);
    if (!text.isEmpty()) ButtonExecuteClick();
}

void TDBForm::ButtonPriorClick(int tag)
{
    if (const auto shown = session_.History().Step(tag)) customQuery_->Memo2->SetText(ToQString(*shown));
    UpdateHistoryButtons();
}

void TDBForm::UpdateHistoryButtons()
{
    customQuery_->ButtonPrior->setEnabled(session_.History().PriorEnabled());
    customQuery_->ButtonNext->setEnabled(session_.History().NextEnabled());
}

void TDBForm::ListBox5DblClick()
{
    const int row = left_->ListBox5->currentRow();
    const auto& templates = db::SqlTemplates();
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
    const auto file = dialogs_.SaveFileName(DialogOptions(QStringLiteral("Safe Grid To File..."), kCsvFilter, "csv"));
    if (!file) return;
    const Status saved = db::SaveGridCsv(grid->Grid(), ToPath(*file));
    if (!saved) {
        ShowMessage(saved.message());
        return;
    }
    StatusBar1->SetPanelText(0, *file);
    ShowMessage(db::kSavedDataMessage);
}

// ---- batch, lookup, SQL files ----

Status TDBForm::ShowBatchOutput(const std::vector<std::string>& lines)
{
    auto grid = db::BatchRunner::OutputGrid(lines);
    if (!grid) return grid.status();
    customQuery_->StringGrid2->SetGrid(std::move(*grid));
    return Status::Ok();
}

void TDBForm::ButtonExecuteQueryPerLineClick()
{
    const std::string text = customQuery_->Memo2->TextBytes();
    QElapsedTimer sinceRefresh;
    sinceRefresh.start();
    bool refreshed = false;
    const db::BatchOutcome outcome = [&] {
        const LongWork work(*progress_, true, working_);
        const auto afterStatement = [&](const db::BatchOutcome& sofar) {
            const db::BatchStep& step = sofar.steps.back();
            if (!step.failed) {
                top_->ShowRecords(ToQString(db::RecordsText(step.records)));
                top_->ShowExecTime(ToQString(db::ExecTimeText(step.seconds)));
            }
            if (refreshed && sinceRefresh.elapsed() < kRefreshMilliseconds) return;
            refreshed = true;
            sinceRefresh.restart();
            ShowBatchOutput(sofar.lines);
            RepaintDuringWork();
        };
        return session_.RunBatch(text, top_->DisplayOptions(), *progress_, afterStatement);
    }();
    if (!outcome.lines.empty()) {
        if (const Status shown = ShowBatchOutput(outcome.lines); !shown) ShowMessage(shown.message());
    }
    customQuery_->StringGrid2->AutoSizeColumns();
    ShowMessage(db::kBatchCompleteMessage);
    UpdateHistoryButtons();
}

void TDBForm::Button10Click()
{
    StringGridView* view = lookup_->StringGridLookup;
    StringGrid& grid = view->Grid();
    const std::string query = lookup_->Memo3->TextBytes();
    const std::string placeholder = FromQString(lookup_->LabeledEditLUReplace->text());
    int shownColumns = grid.ColCount();
    QElapsedTimer sinceRefresh;
    sinceRefresh.start();
    const auto outcome = [&] {
        const LongWork work(*progress_, false, working_);
        const auto afterRow = [&](int row) {
            if (row == 1) progress_->Begin("Looking up rows", grid.RowCount() - 1);
            progress_->Advance(row);
            if (grid.ColCount() != shownColumns) {
                shownColumns = grid.ColCount();
                view->GridChanged();
            } else {
                view->GridModel()->RowChanged(row);
            }
            if (sinceRefresh.elapsed() < kRefreshMilliseconds) return;
            sinceRefresh.restart();
            RepaintDuringWork();
        };
        return session_.RunLookup(grid, query, placeholder, lookup_->CSpinEditLUCol->value(), afterRow);
    }();
    if (grid.ColCount() != shownColumns) view->GridChanged();
    if (!outcome.error) ShowMessage(outcome.error.message());
}

Status TDBForm::LoadLookupTable(const QString& fileName)
{
    auto table = db::LookupRunner::LoadTable(ToPath(fileName));
    if (!table) return table.status();
    lookup_->StringGridLookup->SetGrid(std::move(*table));
    StatusBar1->SetPanelText(0, fileName);
    return Status::Ok();
}

void TDBForm::Button9Click()
{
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
    return PageControl1->currentIndex() == kLookupPage ? lookup_->Memo3 : customQuery_->Memo2;
}

Status TDBForm::LoadSqlFile(const QString& fileName, MemoEdit* memo)
{
    const auto bytes = ReadWholeFile(ToPath(fileName));
    if (!bytes) return bytes.status();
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
    const Status saved = WriteFileAtomically(ToPath(*file), ActiveSqlMemo()->TextBytes());
    if (!saved) {
        ShowMessage(saved.message());
        return;
    }
    StatusBar1->SetPanelText(0, *file);
}

void TDBForm::ButtonLoadSQLClick()
{
    const auto file = dialogs_.OpenFileName(DialogOptions(tr("Select SQL file"), kSqlFilter, "sql"));
    if (!file) return;
    if (const Status loaded = LoadSqlFile(*file, ActiveSqlMemo()); !loaded) ShowMessage(loaded.message());
}

// ---- inversion-model records ----

void TDBForm::StringGrid1DblClick(StringGridView* grid, int col, int row)
{
    StringGrid blob = left_->StringGridBlob->Grid();
    const db::BlobDecodeResult decode = db::DecodeBlobCell(grid->Grid(), col, row, blob);
    if (decode.layout == nullptr) return;
    blobCol_ = col;
    blobRow_ = row;
    left_->StringGridBlob->SetGrid(std::move(blob));
    if (decode.decoded) left_->StringGridBlob->AutoSizeColumns();
    // A blob cell whose row gives no record count, or that has no bytes, leaves the button as it was.
    if (grid->Grid().Cell(col, row) == "<BLOB>" && !decode.decoded) return;
    customQuery_->ButtonUpdateBlob->setVisible(
        db::ShowUpdateBlobButton(FromQString(left_->SelectedTable()), PageControl1->currentIndex() == kCustomQueryPage,
                                 grid->Tag() == CustomQueryPage::kResultGridTag, decode));
    if (decode.limited) {
        ShowMessage("Only the first " + std::to_string(db::kMaxBlobRecords) +
                    " records of this blob are shown: its record count is larger.");
    }
}

void TDBForm::ButtonUpdateBlobClick()
{
    const Status written = [&] {
        const WaitCursor cursor;
        return session_.WriteBackLayerModel(customQuery_->StringGrid2->Grid(), blobRow_, left_->StringGridBlob->Grid());
    }();
    if (!written) ShowMessage(written.message());
}

void TDBForm::DuplicateLastRow(StringGridView* grid)
{
    const Status duplicated = db::InversionModelRecords::DuplicateLastRow(grid->Grid());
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
    RunFixDtm(false);
}

void TDBForm::RunFixDtm(bool silent)
{
    const db::FixDtm::Outcome outcome = [&] {
        const LongWork work(*progress_, false, working_);
        progress_->Begin("fix DTM", 0);
        return session_.RunFixDtm(silent);
    }();
    for (const std::string& message : outcome.messages) ShowMessage(message);
    if (!outcome.error) {
        ShowMessage(outcome.error.message());
        return;
    }
    fixDtm_->Button4->setEnabled(false);
}

FileDialogOptions TDBForm::DialogOptions(const QString& title, const QString& filter, const QString& extension) const
{
    FileDialogOptions options;
    options.title = title;
    options.filter = filter;
    options.defaultExtension = extension;
    options.initialFolder = databaseFolder_;
    return options;
}

void TDBForm::ShowMessage(const std::string& text)
{
    dialogs_.ShowMessage(ToQString(text));
}

}  // namespace vorlix::ui
