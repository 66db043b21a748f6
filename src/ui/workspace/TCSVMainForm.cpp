// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/TCSVMainForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include "core/formats/FileFormats.h"
#include "core/geo/CoordinateColumns.h"
#include "core/geo/VEC.h"
#include "core/table/DirectoryStep.h"
#include "core/table/FileListTable.h"
#include "core/table/LabelRows.h"
#include "core/table/LargeFileDecision.h"
#include "core/table/StatsPages.h"
#include "core/table/TableWriters.h"
#include "core/table/TextMatch.h"
#include "core/util/Version.h"
#include "settings/SettingsStore.h"
#include "ui/common/BackgroundTask.h"
#include "ui/common/MemoEdit.h"
#include "ui/common/PanelStatusBar.h"
#include "ui/common/QtText.h"
#include "ui/common/RecentFilesMenu.h"
#include "ui/common/ShellHelpers.h"
#include "ui/common/StringGridView.h"
#include "ui/grids/TLattixForm.h"
#include "ui/workspace/CellActions.h"
#include "ui/workspace/ColumnRoles.h"
#include "ui/workspace/CsvDataPage.h"
#include "ui/workspace/DataGridDelegate.h"
#include "ui/workspace/DataGridView.h"
#include "ui/workspace/DatesPage.h"
#include "ui/workspace/DistinctValuesPage.h"
#include "ui/workspace/ExcelExport.h"
#include "ui/workspace/FileGridModel.h"
#include "ui/workspace/FileSaveCommands.h"
#include "ui/workspace/OptionsPage.h"
#include "ui/workspace/PlaceholderPage.h"
#include "ui/workspace/StatsPage.h"
#include "ui/workspace/SummaryController.h"
#include "ui/workspace/TableCommandsController.h"
#include "ui/workspace/TableToolPages.h"
#include "ui/workspace/WorkspaceMenus.h"
#include "ui/workspace/WorkspaceTask.h"

namespace vorlix::ui {
namespace {

// The pages in order; those of tools not yet in the program show only that they are not available yet.
const char* const kPageCaptions[] = {
    "CSV DATA",    "XY PLOT",       "LINE PLOT",        "MAP",          "Text",
    "Workspace",   "Compositing",   "Block Shredding",  "Stats",        "Distinct Values",
    "TEM Profile", "LAS Plots",     "Formula Settings", "Output Tools", "TESTING",
    "Update",      "Multi XY Plot", "Options",          "Ranges",       "3D",
    "Histogram",   "Dates"};

// The Text page shows at most this much of a file; the rest would only make the editor slow.
constexpr qint64 kTextPageLimit = 8 * 1024 * 1024;

// The window title starts with the program name and version text. RefreshTitle appends " - " and
// the file name or another suffix.
QString VersionTitle()
{
    return QStringLiteral("Tessel: ") + ToQString(VersionText("v", 4));
}

}  // namespace

// The order of the steps matters: the model and delegate use table_ and roles_, BuildPages needs
// the model and delegate, and the controllers built afterwards take references to the pages, the
// status bar and work_. None of these steps can move earlier.
TCSVMainForm::TCSVMainForm(Dialogs& dialogs, QString fileName, QStringList commandLine, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      creatorFileName_(std::move(fileName)),
      commandLine_(std::move(commandLine)),
      editor_(table_)
{
    setObjectName(QStringLiteral("CSVMainForm"));
    setWindowTitle(VersionTitle());
    roles_ = new ColumnRoles(this);
    model_ = new FileGridModel(table_, this);
    // Edits typed into the grid go through editor_ rather than straight into the table, with the
    // column first and the row second.
    model_->SetEditor([this](int col, int row, std::string_view text) { editor_.SetCell(col, row, text); });
    delegate_ = new DataGridDelegate(table_, *roles_, *model_, this);
    menus_ = new WorkspaceMenus(this);
    BuildPages();
    StatusBar1 = new PanelStatusBar({5, 1}, {QString(), QString()}, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // The status bar and each of its labels send their events to eventFilter, which turns a double
    // click into a copy of panel 0.
    StatusBar1->installEventFilter(this);
    // The labels are filtered too, because a double click on a panel lands on its label rather
    // than on the bar.
    for (QLabel* label : StatusBar1->findChildren<QLabel*>()) label->installEventFilter(this);
    setStatusBar(StatusBar1);
    // BackgroundTask places its progress bar in the status bar, and it must exist before work_,
    // which is built on it.
    task_ = std::make_unique<BackgroundTask>(this, StatusBar1);
    task_->Bar()->setObjectName(QStringLiteral("ProgressBar1"));
    work_ = std::make_unique<WorkspaceTask>(
        *task_, *StatusBar1,
        std::initializer_list<QAction*>{menus_->OpenFile1, menus_->Reload1, menus_->NextFile1, menus_->PreviousFile1,
                                        menus_->LoadClipboard1, menus_->Excel1});
    // SharedGrid is passed as a callback, so the controller gets a grid built from the table at
    // the moment it asks, not one taken here.
    summaries_ = new SummaryController(
        {table_, editor_, *roles_, *delegate_, *csvData_, *stats_, *distinct_, *options_, *StatusBar1, dialogs_,
         *work_},
        [this] { return SharedGrid(); }, this);
    saves_ = new FileSaveCommands(
        {table_, *csvData_, *options_, dialogs_, *work_}, [this] { return SharedGrid(); }, this);
    // The first-data-row callback turns the 1-based spin value into a 0-based row, clamped at 0. A
    // spin of 3 gives row 2, and a spin of 0 gives row 0.
    tableCommands_ =
        new TableCommandsController({table_, editor_, *csvData_->StringGrid1, *menus_, *roles_, dialogs_,
                                     [this] { return std::max(csvData_->CSpinEditFirstData->value() - 1, 0); },
                                     [this] { return options_->CheckBoxSplitByLineAppend->isChecked(); }},
                                    this);
    // The timer runs only while logging auto-reload is on. Each one-second tick checks the file's
    // date in LoggingTimerTick.
    loggingTimer_ = new QTimer(this);
    loggingTimer_->setInterval(1000);
    ConnectHandlers();
    setAcceptDrops(true);
    resize(1280, 800);
    // Options are loaded after ConnectHandlers, so any signal the page sends while loading reaches
    // OptionsChanged.
    options_->Load();
    // CSV DATA is first in kPageCaptions, so index 0 starts on the data grid.
    PageControl1->setCurrentIndex(0);
}

TCSVMainForm::~TCSVMainForm()
{
    // The work may read the table: stop it before the members go. The views, the delegate and the model refer to
    // the table, which is a member: they go before it (Qt would delete them only after the members).
    task_.reset();
    // tableCommands_ holds a reference to the data grid view inside PageControl1, so it goes
    // before the tab widget.
    delete tableCommands_;
    // Deleting the tab widget takes the pages and their views with it, before the delegate and
    // model they draw with.
    delete PageControl1;
    delete delegate_;
    delete model_;
}

// Every caption gets one tab, in kPageCaptions order. A caption is the six pages built here,
// matched exactly with case, or a tool page that CreateTableToolPage makes; anything else becomes
// a placeholder.
void TCSVMainForm::BuildPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setUsesScrollButtons(true);
    // The pages are created before the loop because other members keep pointers to them; the loop
    // only places them as tabs.
    csvData_ = new CsvDataPage(*model_, *delegate_, *roles_, PageControl1);
    text_ = new TextPage(PageControl1);
    stats_ = new StatsPage(*roles_, PageControl1);
    distinct_ = new DistinctValuesPage(*roles_, PageControl1);
    options_ = new OptionsPage(PageControl1);
    dates_ = new DatesPage(PageControl1);
    for (const char* caption : kPageCaptions) {
        const QString name = QString::fromLatin1(caption);
        QWidget* page = nullptr;
        if (name == QLatin1String("CSV DATA"))
            page = csvData_;
        else if (name == QLatin1String("Text"))
            page = text_;
        else if (name == QLatin1String("Stats"))
            page = stats_;
        else if (name == QLatin1String("Distinct Values"))
            page = distinct_;
        else if (name == QLatin1String("Options"))
            page = options_;
        else if (name == QLatin1String("Dates"))
            page = dates_;
        else if (QWidget* tool = CreateTableToolPage(
                     name, {table_, editor_, dialogs_, [this] { return csvData_->CSpinEditDataLabels->value(); }},
                     PageControl1))
            page = tool;
        else
            page = new PlaceholderPage(name, PageControl1);
        // The tab text is the caption itself, which ShowPage later matches ignoring case.
        PageControl1->addTab(page, name);
    }
    setCentralWidget(PageControl1);
}

void TCSVMainForm::ConnectHandlers()
{
    WorkspaceMenus& m = *menus_;
    connect(m.OpenFile1, &QAction::triggered, this, [this] {
        FileDialogOptions options;
        options.title = tr("Open");
        QString filter;
        // Each table format adds "Name (p1;p2)|p1;p2|", giving the shown text and then the
        // patterns, separated by '|'. For example, a format "CSV" with *.csv and *.txt gives "CSV
        // (*.csv;*.txt)|*.csv;*.txt|".
        for (const FileFormatEntry& entry : FileFormats::Entries(FileKind::Table)) {
            QStringList patterns;
            for (std::string_view pattern : entry.patterns) patterns << ToQString(pattern);
            filter += ToQString(entry.name) + QStringLiteral(" (") + patterns.join(QLatin1Char(';')) +
                      QStringLiteral(")|") + patterns.join(QLatin1Char(';')) + QLatin1Char('|');
        }
        // The catch-all entry closes the filter, so it has no trailing '|'.
        options.filter = filter + QStringLiteral("All Files (*.*)|*");
        options.initialFolder = ToQString(table_.Directory());
        options.fileName = currentFileName_;
        // A cancelled dialog returns nothing, and no file is opened.
        if (const auto name = dialogs_.OpenFileName(options)) OpenFile(*name, false);
    });
    connect(m.Reload1, &QAction::triggered, this, &TCSVMainForm::Reload);
    connect(csvData_->ButtonReload, &QPushButton::clicked, this, &TCSVMainForm::Reload);
    connect(csvData_->ButtonMapLabels, &QPushButton::clicked, this, [this] { RefreshColumnLists(false); });
    connect(m.NextFile1, &QAction::triggered, this, [this] { NextFileInDirectory(1); });
    connect(m.PreviousFile1, &QAction::triggered, this, [this] { NextFileInDirectory(-1); });
    connect(m.LoadClipboard1, &QAction::triggered, this, &TCSVMainForm::LoadClipboard);
    connect(m.SaveToFile1, &QAction::triggered, saves_, &FileSaveCommands::SaveToFile);
    connect(m.SaveFixedWidth1, &QAction::triggered, saves_, &FileSaveCommands::SaveFixedWidth);
    connect(m.SaveOverwrite1, &QAction::triggered, this, &TCSVMainForm::SaveOverwrite);
    connect(m.Excel1, &QAction::triggered, this, &TCSVMainForm::ExportToExcel);
    connect(m.Close1, &QAction::triggered, this, &QWidget::close);
    // copySeparator_ is read when a copy starts, so a change applies from the next copy on.
    connect(m.TabSeparatorOnCopy1, &QAction::triggered, this, [this] { copySeparator_ = QStringLiteral("\t"); });
    connect(m.CommaSeparatorOnCopy1, &QAction::triggered, this, [this] { copySeparator_ = QStringLiteral(","); });
    connect(m.AllowEditing1, &QAction::toggled, this, &TCSVMainForm::UpdateEditingState);
    // Turning auto-reload on or off also decides whether Save Overwrite is enabled, hence
    // UpdateEditingState.
    connect(m.LoggingFileAutoReload1, &QAction::toggled, this, [this](bool on) {
        if (on)
            loggingTimer_->start();
        else
            loggingTimer_->stop();
        UpdateEditingState();
    });
    connect(loggingTimer_, &QTimer::timeout, this, &TCSVMainForm::LoggingTimerTick);
    // tag numbers the four tools in the order listed, 0 to 3, and that number is all RunFileTool
    // gets to tell them apart.
    int tag = 0;
    for (QAction* tool : {m.ExplorerWindow1, m.OpenWithAssociated1, m.CommandPrompt1, m.UltraEdit1}) {
        connect(tool, &QAction::triggered, this, [this, tag] { RunFileTool(dialogs_, table_, tag); });
        ++tag;
    }
    connect(m.CWDToClipboard1, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(ToQString(table_.Directory())); });
    connect(m.FileNameToClipboard1, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(ToQString(table_.FileName())); });
    connect(m.ResizeAllColumns1, &QAction::triggered, this, [this] { csvData_->StringGrid1->AutoSizeColumns(); });
    // If Stats is already the current tab, ShowPage causes no currentChanged, so ShowStats is
    // called here as well.
    connect(m.CalculateStats1, &QAction::triggered, this, [this] {
        ShowPage(QStringLiteral("Stats"));
        summaries_->ShowStats();
    });
    connect(stats_->ButtonCalculateStats, &QPushButton::clicked, summaries_, &SummaryController::ShowStats);
    connect(distinct_->ButtonAllColumns, &QPushButton::clicked, summaries_, &SummaryController::ShowAllDistinctValues);
    // SummaryShown ends a start that was waiting on summary work; FinishStartup returns at once
    // when no start is under way.
    connect(summaries_, &SummaryController::SummaryShown, this, &TCSVMainForm::FinishStartup);
    connect(summaries_, &SummaryController::DistinctValuesListed, this,
            [this] { PageControl1->setCurrentWidget(distinct_); });

    // Each copy action is bound to its own mode. Writing mode = mode gives the lambda its own copy
    // of the structured binding.
    const std::pair<QAction*, CopyMode> copies[] = {{m.CopySelection1, CopyMode::Selection},
                                                    {m.CopyColumns1, CopyMode::Columns},
                                                    {m.CopyRows1, CopyMode::Rows},
                                                    {m.CopyAll1, CopyMode::All}};
    for (const auto& [action, mode] : copies)
        connect(action, &QAction::triggered, this, [this, mode = mode] { CopyCells(mode); });
    // Adding the action to the window lets its shortcut, if it has one, work while the menu is
    // closed.
    addAction(m.CopySelection1);
    const std::pair<QAction*, int> roleItems[] = {{m.SetXColumn1, ColumnRoles::X},
                                                  {m.SetYColumn1, ColumnRoles::Y},
                                                  {m.SetLineColumn1, ColumnRoles::Line},
                                                  {m.SetLinkColumn1, ColumnRoles::Link},
                                                  {m.SetCommandColumn1, ColumnRoles::Command}};
    for (const auto& [action, role] : roleItems)
        connect(action, &QAction::triggered, this, [this, role = role] { SetRole(role); });
    // popupCol_ is the column the data grid's menu was opened on. It is -1 when the menu came from
    // a summary grid, and IsColumn then rejects it.
    connect(m.SetColourColumn1, &QAction::triggered, this, [this] {
        if (table_.IsColumn(popupCol_)) summaries_->SetColourColumn(popupCol_, false);
    });
    connect(m.SetColourColumnDistinct1, &QAction::triggered, this, [this] {
        if (table_.IsColumn(popupCol_)) summaries_->SetColourColumn(popupCol_, true);
    });
    // ListDistinctValues receives popupCol_ without the IsColumn check the colour commands make.
    connect(m.ListDistictValues1, &QAction::triggered, this, [this] { summaries_->ListDistinctValues(popupCol_); });
    connect(m.Correlation1, &QAction::triggered, summaries_, &SummaryController::Correlation);
    connect(m.ExecProgram11, &QAction::triggered, this, [this] {
        // Only the top-left cell of the selection is passed to the program, trimmed.
        const GridRect rect = csvData_->StringGrid1->SelectionRect();
        ExecProgramOnCell(dialogs_, options_->LabeledEditExecProgram1->text().trimmed(),
                          ToQString(table_.Cell(rect.left, rect.top)).trimmed());
    });

    DataGridView* grid = csvData_->StringGrid1;
    connect(grid, &DataGridView::CellDoubleClicked, this, &TCSVMainForm::GridDoubleClick);
    connect(grid, &DataGridView::ContextPopupRequested, this, &TCSVMainForm::GridPopup);
    // Selection stats are refreshed through a zero-delay timer, so they run from the event loop
    // after the selection change rather than inside the signal.
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { QTimer::singleShot(0, summaries_, &SummaryController::RefreshSelectionStats); });
    // Both summary grids open the main popup menu. Setting popupCol_ to -1 makes the column
    // commands ignore the click.
    for (StringGridView* summary : {stats_->StringGridStats, distinct_->StringGridDistinct}) {
        summary->setContextMenuPolicy(Qt::DefaultContextMenu);
        connect(summary, &StringGridView::ContextPopupRequested, this, [this](const QPoint& at) {
            popupCol_ = -1;
            menus_->PopupMenu1->popup(at);
        });
    }
    connect(csvData_, &CsvDataPage::LabelRowsChanged, this, &TCSVMainForm::ApplyLabelRows);
    connect(text_, &TextPage::LoadRequested, this, &TCSVMainForm::LoadMemo);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TCSVMainForm::PageChanged);
    // The delegate is invalidated before the repaint, so the cells and the header draw with the
    // new roles.
    connect(roles_, &ColumnRoles::Changed, this, [this] {
        delegate_->Invalidate();
        csvData_->StringGrid1->viewport()->update();
        csvData_->StringGrid1->horizontalHeader()->viewport()->update();
    });
    connect(options_, &OptionsPage::OptionsChanged, this, &TCSVMainForm::OptionsChanged);
}

bool TCSVMainForm::IsBusy() const
{
    return task_->IsRunning();
}

QString TCSVMainForm::StatusText() const
{
    // Panel 0 holds the status text; panel 1 carries short notes such as a cancellation.
    return StatusBar1->PanelText(0);
}

// Nothing happens on success. A cancelled status only sets panel 1's text, while any other failure
// opens a message.
void TCSVMainForm::ShowFailure(const Status& status)
{
    if (status.ok()) return;
    if (status.cancelled()) {
        StatusBar1->SetPanelText(1, ToQString(status.message()));
        return;
    }
    dialogs_.ShowMessage(ToQString(status.message()));
}

void TCSVMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The command line is handled only on the first show, through a zero timer, so the window
    // reaches the event loop before a load starts.
    if (shown_) return;
    shown_ = true;
    // starting_ tells FinishStartup that a start is under way.
    starting_ = true;
    QTimer::singleShot(0, this, [this] {
        // A file name given to the constructor wins over the command line, whose words are joined
        // with single spaces.
        HandleCommandLine(creatorFileName_.isEmpty() ? commandLine_.join(QLatin1Char(' ')) : creatorFileName_);
        // If handling the command line started work, that work's completion calls FinishStartup
        // instead.
        if (!task_->IsRunning()) FinishStartup();
    });
}

// Started is emitted at most once, after the command line's work and any start page are done. Each
// end of work calls this again, and it returns early while work runs.
void TCSVMainForm::FinishStartup()
{
    if (!starting_) return;
    if (task_->IsRunning()) return;  // the work's delivery finishes the start
    // Showing the start page can itself start work, such as Stats or Distinct Values. startPage_
    // is cleared first, so the callback from that work goes straight on to Started.
    if (!startPage_.isEmpty()) {
        ShowPage(startPage_);
        startPage_.clear();
        if (task_->IsRunning()) return;
    }
    starting_ = false;
    started_ = true;
    emit Started();
}

// The load switches come from the menu check marks; customDelimited keeps its default.
TableLoadOptions TCSVMainForm::LoadOptionsFromMenus() const
{
    TableLoadOptions options;
    options.headerOnly = menus_->LoadHeaderOnly1->isChecked();
    options.tabDelimited = menus_->LoadTabDelimited1->isChecked();
    options.strictComma = menus_->LoadStrictComma1->isChecked();
    options.stringWidth = options_->StringWidth();
    return options;
}

// The steps are: check the file exists, send grid files to the grid window, ask about large files,
// then read the file on the background task, with FileLoaded receiving the result.
void TCSVMainForm::OpenFile(const QString& name, bool isReload)
{
    const std::string path = FromQString(name);
    const AFile file(path);
    if (!file.exists) {
        dialogs_.ShowMessage(tr("The file no longer exists: %1").arg(name));
        return;
    }
    if (FileFormats::KindOf(path) == FileKind::Grid) {
        // Grids are shown by the grid window, kept on top of this one.
        OpenGridWindow(dialogs_, {name}, this);
        return;
    }
    TableLoadOptions options = LoadOptionsFromMenus();
    // AskBeforeLoading returns a question only for sizes that need one; other files go straight to
    // loading.
    if (const auto question = AskBeforeLoading(file.Size())) {
        const DialogButton button = dialogs_.Ask(ToQString(question->caption), ToQString(question->text),
                                                 {DialogButton::Yes, DialogButton::No, DialogButton::Cancel});
        // Any button other than Yes and No, including closing the dialog, counts as Cancel.
        const LargeFileAnswer answer = button == DialogButton::Yes  ? LargeFileAnswer::Yes
                                       : button == DialogButton::No ? LargeFileAnswer::No
                                                                    : LargeFileAnswer::Cancel;
        const LoadPlan plan = PlanLoad(file.Size(), answer);
        if (plan == LoadPlan::Nothing) return;
        // The menu check mark follows the plan, so a later Reload uses the same header-only
        // choice.
        menus_->LoadHeaderOnly1->setChecked(plan == LoadPlan::HeaderOnly);
        options.headerOnly = plan == LoadPlan::HeaderOnly;
        if (plan == LoadPlan::Direct) {
            // The whole file, every line split by the default rule.
            options.tabDelimited = options.strictComma = options.customDelimited = false;
        }
    }
    // The work lambda captures path and options by value, since it runs after OpenFile has
    // returned.
    work_->Run([path, options](TaskProgress& progress) { return ReadTableFile(path, options, progress); },
               [this, name, isReload](Result<LoadedTable> loaded) { FileLoaded(name, isReload, std::move(loaded)); });
}

void TCSVMainForm::FileLoaded(const QString& name, bool isReload, Result<LoadedTable> loaded)
{
    // On failure the table stays as it was. FinishStartup still runs, so a start waiting on this
    // load can complete.
    if (!loaded) {
        if (loaded.status().cancelled()) {
            StatusBar1->SetPanelText(1, tr("Loading cancelled; the previous table is kept"));
        } else {
            dialogs_.ShowTimedMessage(tr("Problem Reading File"), ToQString(loaded.status().message()), 5);
        }
        FinishStartup();
        return;
    }
    // W1: the new file's name; the Text page is loaded again when next shown.
    currentFileName_ = name;
    text_->Reset();
    // The file's date text is kept so LoggingTimerTick can tell when the file has changed.
    loadedDateText_ = ToQString(AFile(loaded->fileName).dateText);
    // From here on table_ holds the new file, and every later step reads it.
    editor_.Adopt(loaded->fileName, std::move(loaded->content), loaded->format);
    if (!table_.LoadMessages().empty()) {
        QStringList lines;
        for (const std::string& message : table_.LoadMessages()) lines << ToQString(message);
        dialogs_.ShowMessage(lines.join(QLatin1Char('\n')));
    }
    // This load came from a file, so recent files and the page choice by file kind apply.
    AfterLoad(isReload, true);
    FinishStartup();
}

void TCSVMainForm::AfterLoad(bool isReload, bool fromFile)
{
    stats_->Clear();
    distinct_->Clear();
    // A reload keeps the colour column and the distinct colours, while a new table drops both.
    if (!isReload) {
        roles_->Set(ColumnRoles::Colour, -1);
        summaries_->ForgetDistinctColours();
    }
    summaries_->UpdateColouring();
    // The spins follow a table whose format placed its data (LAS: units in row 1); otherwise the table takes
    // the spins' labels row.
    if (table_.FirstDataRow() != 1 || table_.LabelsRow() != 0) {
        csvData_->SetSpins(table_.LabelsRow() + 1, table_.FirstDataRow() + 1);
    } else if (table_.RowCount() > 1) {
        // ApplyLabelRowRules reconciles the two 1-based spins with the table's labels row, and the
        // result goes to both the spins and the editor.
        const LabelRowSpins spins = ApplyLabelRowRules(
            {csvData_->CSpinEditDataLabels->value(), csvData_->CSpinEditFirstData->value()}, table_.LabelsRow());
        csvData_->SetSpins(spins.labels, spins.first);
        editor_.SetLabelRows(spins.LabelsRow(), spins.FirstDataRow());
    }
    // As many top rows stay fixed as the labels spin says: labels in row 2 keeps rows 1 and 2
    // fixed.
    model_->SetFixedRows(csvData_->CSpinEditDataLabels->value());
    // With auto plot on, RefreshColumnLists also sets the title. A reload never allows the auto
    // plot step.
    if (options_->CheckBoxAutoPlot->isChecked())
        RefreshColumnLists(!isReload);
    else
        RefreshTitle();
    if (fromFile) RebuildRecentFiles(currentFileName_);
    if (options_->CheckBoxAutoColumnResize->isChecked()) csvData_->StringGrid1->AutoSizeColumns();
    // The page is chosen by file kind only for a new file, so a reload stays on the current page.
    if (fromFile && !isReload) ChoosePageByFileKind();
    // The load reset the Text page, and PageChanged will not fire while it is already showing, so
    // it is filled here.
    if (PageControl1->currentWidget() == text_) ShowTextPage();
    UpdateEditingState();
    emit Loaded();
}

void TCSVMainForm::ChoosePageByFileKind()
{
    const AFile& info = table_.FileInfo();
    const std::string lowerName = AsciiLowerCopy(info.fileName);
    // For .lst files, each non-empty raw line is taken as a path. The table is replaced by a file
    // table with labels in row 1, data from row 2, and column 0 as the link column.
    if (HasExtension(info.extension, ".lst")) {
        // A list of files becomes a file table.
        std::vector<std::string> paths;
        for (int r = 0; r < static_cast<int>(table_.Lines().size()); ++r) {
            const std::string_view line = table_.RawLine(r);
            if (!line.empty()) paths.emplace_back(line);
        }
        const std::vector<std::string> lines = FileListLines(paths);
        TableLoadOptions options;
        options.stringWidth = options_->StringWidth();
        editor_.LoadLines(lines, options);
        csvData_->SetSpins(1, 2);
        model_->SetFixedRows(1);
        csvData_->StringGrid1->AutoSizeColumns();
        RefreshColumnLists(true);
        roles_->Set(ColumnRoles::Link, 0);
        PageControl1->setCurrentWidget(csvData_);
        return;
    }
    // Any name containing "log", in any case, switches auto-reload on, and its toggled handler
    // starts the timer.
    if (lowerName.find("log") != std::string::npos) menus_->LoggingFileAutoReload1->setChecked(true);
    // This test is case-sensitive, unlike the "log" test above.
    if (info.fileName.find("_RunSQL.log") != std::string::npos || HasExtension(info.extension, ".des")) {
        PageControl1->setCurrentWidget(text_);
    }
}

void TCSVMainForm::Reload()
{
    // currentFileName_ is empty after clipboard, memo and grid loads, so those tables cannot be
    // reloaded.
    if (!currentFileName_.isEmpty()) OpenFile(currentFileName_, true);
}

void TCSVMainForm::RefreshTitle(const QString& suffix)
{
    // A non-empty suffix replaces the file name in the title.
    setWindowTitle(VersionTitle() + QStringLiteral(" - ") + (suffix.isEmpty() ? currentFileName_ : suffix));
}

void TCSVMainForm::RefreshColumnLists(bool allowAutoPlot)
{
    RefreshTitle();
    const int labels = csvData_->CSpinEditDataLabels->value();
    model_->SetFixedRows(labels);
    // Generated names are set only when there is no labels row, for example a labels spin of 0 or
    // one past the last row. An empty vector clears them.
    const bool hasLabels = labels > 0 && table_.IsRow(labels - 1);
    model_->SetGeneratedNames(hasLabels ? std::vector<std::string>() : GeneratedColumnNames(table_.ColumnCount()));
    // The rest runs only when the caller allows auto plot and the auto plot menu option was on
    // when the command line was handled.
    if (!(allowAutoPlot && autoPlotPending_)) return;
    // The 1-based spin becomes a 0-based row clamped at 0, and the first data row is kept below
    // it. A spin of 0 with FirstDataRow 0 gives labels row 0 and data from row 1.
    const int labelsRow = std::max(labels - 1, 0);
    editor_.SetLabelRows(labelsRow, std::max(table_.FirstDataRow(), labelsRow + 1));
    if (table_.FirstDataRow() != 1) csvData_->SetSpins(labels, table_.FirstDataRow() + 1);
    // The coordinate columns are searched for in the table's labels row and handed to the roles as
    // the chosen columns.
    const CoordinateColumns chosen = FindCoordinateColumns(table_, table_.LabelsRow());
    roles_->SetChosen(chosen);
    // The XY plot is not part of the program yet, so the table stays in front even when X and Y were found.
    PageControl1->setCurrentWidget(csvData_);
}

void TCSVMainForm::ApplyLabelRows()
{
    // With one row or none the spins are left as they are.
    if (table_.RowCount() <= 1) return;
    const LabelRowSpins spins = ApplyLabelRowRules(
        {csvData_->CSpinEditDataLabels->value(), csvData_->CSpinEditFirstData->value()}, table_.LabelsRow());
    csvData_->SetSpins(spins.labels, spins.first);
    editor_.SetLabelRows(spins.LabelsRow(), spins.FirstDataRow());
    RefreshColumnLists(false);
    stats_->Clear();
    summaries_->UpdateColouring();
}

void TCSVMainForm::LoadFromGrid(const StringGrid& grid)
{
    // A grid has no file, so Reload and the Text page do nothing for it.
    currentFileName_.clear();
    text_->Reset();
    editor_.LoadFromGrid(grid);
    csvData_->SetSpins(1, 2);
    AfterLoad(false, false);
    // With auto plot on, AfterLoad has already refreshed the lists; otherwise they are refreshed
    // here with auto plot allowed.
    if (!options_->CheckBoxAutoPlot->isChecked()) RefreshColumnLists(true);
}

StringGrid TCSVMainForm::SharedGrid() const
{
    // A new StringGrid is built from the table's rows and column count on every call.
    StringGrid grid;
    grid.AssignRows(table_.Rows(), table_.ColumnCount());
    return grid;
}

StringGridView* TCSVMainForm::ActiveSummaryGrid() const
{
    if (PageControl1->currentWidget() == stats_) return stats_->StringGridStats;
    if (PageControl1->currentWidget() == distinct_) return distinct_->StringGridDistinct;
    // On any other page the copy commands work on the data grid.
    return nullptr;
}

void TCSVMainForm::CopyCells(CopyMode mode)
{
    const bool exclude = menus_->ExcludeHeadersOnCopy1->isChecked();
    // A summary grid's text is built at once, without the background task.
    if (StringGridView* summary = ActiveSummaryGrid()) {
        const StringGrid& grid = summary->Grid();
        const GridRect rect = CopyRectangle(mode, grid.Selection(), grid.ColCount(), grid.RowCount(), 1, exclude);
        QApplication::clipboard()->setText(
            ToQString(CopyText([&grid](int c, int r) { return grid.Cell(c, r); }, rect, FromQString(copySeparator_))));
        return;
    }
    DataGridView* view = csvData_->StringGrid1;
    const GridRect rect = CopyRectangle(mode, view->SelectionRect(), table_.ColumnCount(), table_.RowCount(),
                                        csvData_->CSpinEditFirstData->value() - 1, exclude);
    // An empty rectangle copies nothing and leaves the clipboard as it was.
    if (rect.IsEmpty()) return;
    work_->Run(
        [rows = table_.Rows(), rect, separator = FromQString(copySeparator_)](TaskProgress& progress) {
            return CopyText([&rows](int c, int r) { return rows.Cell(r, c); }, rect, separator, progress);
        },
        [this, rect](std::string text) {
            // A cancelled copy leaves both the clipboard and the selection unchanged.
            if (task_->WasCancelled()) return;
            QApplication::clipboard()->setText(ToQString(text));
            // The grid then selects exactly the rectangle that was copied, and the selection stats
            // follow it.
            csvData_->StringGrid1->SelectRect(rect);
            summaries_->RefreshSelectionStats();
        });
}

void TCSVMainForm::NextFileInDirectory(int direction)
{
    if (table_.FileName().empty()) return;
    // Steps among files with the table's extension in its directory. A step past either end beeps
    // but still opens the wrapped-to file.
    const std::vector<std::string> names = FilesWithExtension(table_.Directory(), table_.Extension());
    const auto step = StepInDirectory(names, table_.FileNameWithExt(), direction);
    if (!step) return;
    if (step->wrapped) QApplication::beep();
    OpenFile(ToQString(table_.Directory() + names[step->index]), false);
}

void TCSVMainForm::LoadClipboard()
{
    // The title shows the wait message while the clipboard is read, and "CLIPBOARD" once the load
    // is done.
    RefreshTitle(QStringLiteral("LOADING CLIPBOARD - PLEASE WAIT!"));
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    bool fileList = false;
    // Local file URLs become a file table in the memo, and other URLs are dropped. If none is
    // local, the clipboard's text is used instead.
    if (mime != nullptr && mime->hasUrls()) {
        std::vector<std::string> paths;
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile()) paths.push_back(FromQString(QDir::toNativeSeparators(url.toLocalFile())));
        fileList = !paths.empty();
        if (fileList) text_->MemoText->SetLines(ToQStringList(FileListLines(paths)));
    }
    if (!fileList && mime != nullptr && mime->hasText()) {
        text_->MemoText->SetText(mime->text());
        // The clipboard is cleared once its text has been taken.
        QApplication::clipboard()->clear();
    }
    // The memo is parsed as if double-clicked: tab-delimited unless a comma shows up in its first
    // 100 characters.
    LoadMemo(TextPage::Mode::DoubleClick);
    if (fileList) {
        csvData_->SetSpins(1, 2);
        ApplyLabelRows();
        csvData_->StringGrid1->AutoSizeColumns();
        RefreshColumnLists(true);
        roles_->Set(ColumnRoles::Link, 0);
        PageControl1->setCurrentWidget(csvData_);
    }
    RefreshTitle(QStringLiteral("CLIPBOARD"));
    RebuildRecentFiles(QString());
    csvData_->StringGrid1->AutoSizeColumns();
}

void TCSVMainForm::HandleCommandLine(const QString& text)
{
    // "/header" anywhere, in any case, switches on header-only and is removed, and what remains is
    // tried as a file path. "/clipboard" and "/last" are compared with the whole trimmed text, so
    // they work only on their own.
    const QString trimmed = text.trimmed();
    QString rest = trimmed;
    if (trimmed.contains(QStringLiteral("/header"), Qt::CaseInsensitive)) {
        menus_->LoadHeaderOnly1->setChecked(true);
        rest = QString(trimmed).remove(QStringLiteral("/header"), Qt::CaseInsensitive).trimmed();
    }
    if (!rest.isEmpty() && QFileInfo(rest).isFile()) {
        OpenFile(rest, false);
    } else if (trimmed.compare(QStringLiteral("/clipboard"), Qt::CaseInsensitive) == 0) {
        LoadClipboard();
    } else if (trimmed.compare(QStringLiteral("/last"), Qt::CaseInsensitive) == 0) {
        const settings::RecentFilesUpdate recent = settings::UpdateRecentFiles(settings::kTesselSection, QString());
        // The first entry of the recent files list is opened, if the list has one.
        if (!recent.files.isEmpty()) OpenFile(recent.files.first(), false);
    }
    RebuildRecentFiles(QString());
    // This is set after any load has started. The background load's completion, which runs later,
    // reads it in RefreshColumnLists.
    autoPlotPending_ = menus_->AutoPlotOnLoad1->isChecked();
}

// The match ignores case. It returns false when no tab has the caption.
bool TCSVMainForm::ShowPage(const QString& caption)
{
    for (int i = 0; i < PageControl1->count(); ++i) {
        if (PageControl1->tabText(i).compare(caption, Qt::CaseInsensitive) == 0) {
            PageControl1->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void TCSVMainForm::PageChanged(int index)
{
    QWidget* page = PageControl1->widget(index);
    // Stats are worked out each time the page is shown, Distinct Values only while its memo is
    // empty, and the Text page lazily.
    if (page == stats_)
        summaries_->ShowStats();
    else if (page == distinct_ && distinct_->MemoDistinct->document()->isEmpty())
        summaries_->ShowAllDistinctValues();
    else if (page == text_)
        ShowTextPage();
}

void TCSVMainForm::ShowTextPage()
{
    // The file is read once per load; IsLoaded blocks repeats until the next Reset.
    if (text_->IsLoaded() || currentFileName_.isEmpty()) return;
    QFile file(currentFileName_);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.read(kTextPageLimit);
    text_->MemoText->SetText(ToQString(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    text_->SetLoaded(true);
    // Only the first kTextPageLimit bytes are read. The note gives the limit in MB: 8 * 1024 *
    // 1024 >> 20 is 8.
    if (file.size() > kTextPageLimit)
        StatusBar1->SetPanelText(1, tr("The Text page shows the first %1 MB of the file").arg(kTextPageLimit >> 20));
}

void TCSVMainForm::LoadMemo(TextPage::Mode mode)
{
    const QStringList memoLines = text_->MemoText->Lines();
    if (memoLines.isEmpty()) return;
    TableLoadOptions options = LoadOptionsFromMenus();
    // The explicit modes start from the menu options with every delimiter switch off and turn one
    // on. Whitespace leaves them all off, so the default split rule applies.
    options.headerOnly = false;
    options.tabDelimited = options.strictComma = options.customDelimited = false;
    switch (mode) {
        case TextPage::Mode::Comma:
            options.strictComma = true;
            break;
        case TextPage::Mode::Whitespace:
            break;
        case TextPage::Mode::Tab:
            options.tabDelimited = true;
            break;
        case TextPage::Mode::Custom:
            options.customDelimited = true;
            options.customDelimiter = FromQString(text_->EditCustomDelimiter->text());
            break;
        case TextPage::Mode::DoubleClick:
            // DoubleClick starts again from the menu's options, keeping its delimiter choices, and
            // forces tab only when no comma is found.
            options = LoadOptionsFromMenus();
            options.headerOnly = false;
            if (!text_->MemoText->toPlainText().left(100).contains(QLatin1Char(','))) options.tabDelimited = true;
            break;
    }
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(memoLines.size()));
    for (const QString& line : memoLines) lines.push_back(FromQString(line));
    currentFileName_.clear();
    ShowFailure(editor_.LoadLines(lines, options));
    // The Text page's loaded flag is saved around AfterLoad and put back, so the memo that was
    // just parsed keeps its text.
    const bool keepText = text_->IsLoaded();
    AfterLoad(false, false);
    text_->SetLoaded(keepText);
    RefreshColumnLists(false);
    // DoubleClick mode leaves the current page and the column widths as they are.
    if (mode != TextPage::Mode::DoubleClick) {
        csvData_->StringGrid1->AutoSizeColumns();
        PageControl1->setCurrentWidget(csvData_);
    }
}

void TCSVMainForm::RebuildRecentFiles(const QString& currentFile)
{
    RebuildRecentMenu(menus_->File, settings::kTesselSection, currentFile,
                      [this](const QString& path) { OpenFile(path, false); });
}

void TCSVMainForm::GridDoubleClick(int col, int row)
{
    // If the cell neither opens a link nor runs a command, ResetLook is called on the grid.
    if (!OpenLinkOrRunCommand(dialogs_, table_, *roles_, col, row, options_->CheckBoxLinkOpensFile->isChecked()))
        csvData_->StringGrid1->ResetLook();
}

void TCSVMainForm::GridPopup(const QPoint& globalPosition, int col, int row)
{
    // The clicked cell is stored for the menu's commands, which run after the popup closes.
    popupCol_ = col;
    popupRow_ = row;
    menus_->PopupMenu1->popup(globalPosition);
}

void TCSVMainForm::SetRole(int role)
{
    if (!table_.IsColumn(popupCol_)) return;
    roles_->Set(static_cast<ColumnRoles::Role>(role), popupCol_);
}

void TCSVMainForm::UpdateEditingState()
{
    const bool editing = menus_->AllowEditing1->isChecked();
    model_->SetEditable(editing);
    // Saving over the file needs both: the file is a logging file the user chose to edit.
    menus_->SaveOverwrite1->setEnabled(editing && menus_->LoggingFileAutoReload1->isChecked() &&
                                       !table_.FileName().empty());
}

void TCSVMainForm::SaveOverwrite()
{
    // The same conditions UpdateEditingState uses to enable the action are checked again here.
    if (!menus_->AllowEditing1->isChecked() || !menus_->LoggingFileAutoReload1->isChecked()) return;
    if (table_.FileName().empty()) return;
    const Status saved = WriteGridText(SharedGrid(), table_.FileName());
    ShowFailure(saved);
    // After a good write the stored date text is refreshed, so the timer does not reload the file
    // just saved.
    if (saved.ok()) loadedDateText_ = ToQString(AFile(table_.FileName()).dateText);
}

void TCSVMainForm::ExportToExcel()
{
    if (table_.RowCount() == 0) return;
    PageControl1->setCurrentWidget(csvData_);
    // The workbook is written under a "vorlix-excel" folder in the temp directory, then opened
    // with the program the desktop links to it.
    const std::filesystem::path folder = ToPath(QDir::tempPath()) / "vorlix-excel";
    // The sheet is named after the file name with its extension, or "Tessel" when the table has no
    // file.
    const std::string sheet = table_.FileNameWithExt().empty() ? std::string("Tessel") : table_.FileNameWithExt();
    work_->Run([rows = table_.Rows(), sheet,
                folder](TaskProgress& progress) { return WriteExcelWorkbook(rows, sheet, folder, progress); },
               [this](Result<std::filesystem::path> written) {
                   if (!written) {
                       ShowFailure(written.status());
                       return;
                   }
                   if (!QDesktopServices::openUrl(QUrl::fromLocalFile(FromPath(*written))))
                       dialogs_.ShowMessage(QStringLiteral("Unable to open file: %1").arg(FromPath(*written)));
               });
}

void TCSVMainForm::LoggingTimerTick()
{
    // Ticks are skipped while work runs or when the table has no file.
    if (work_->IsRunning() || currentFileName_.isEmpty() || table_.FileName().empty()) return;
    const AFile file(table_.FileName());
    // The file is reloaded only when its date text differs from the one recorded at load or save.
    if (!file.exists || ToQString(file.dateText) == loadedDateText_) return;
    // This single-shot handler runs on the next Loaded: it scrolls the grid to the bottom and, if
    // the Text page is showing, reloads it and moves to the end. Loaded comes only from AfterLoad,
    // so if this reload fails the handler waits for the next successful load.
    connect(
        this, &TCSVMainForm::Loaded, this,
        [this] {
            csvData_->StringGrid1->scrollToBottom();
            if (PageControl1->currentWidget() == text_) {
                text_->Reset();
                ShowTextPage();
                text_->MemoText->moveCursor(QTextCursor::End);
            }
        },
        Qt::SingleShotConnection);
    Reload();
}

void TCSVMainForm::OptionsChanged()
{
    const QString program = options_->LabeledEditExecProgram1->text().trimmed();
    // The exec menu item shows only when the trimmed path names an existing file.
    menus_->ExecProgram11->setVisible(!program.isEmpty() && QFileInfo(program).isFile());
    summaries_->UpdateColouring();
}

void TCSVMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag carrying URLs is accepted; the drop then opens only the first URL, and only if it
    // is a local file.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TCSVMainForm::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    OpenFile(urls.first().toLocalFile(), false);
}

bool TCSVMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on the status bar copies its text.
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == StatusBar1 || qobject_cast<QLabel*>(watched) != nullptr)) {
        // Panel 0's text is copied whichever panel was clicked, and returning true stops the
        // double click there.
        QApplication::clipboard()->setText(StatusBar1->PanelText(0));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace vorlix::ui
