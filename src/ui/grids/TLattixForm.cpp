// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/TLattixForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/grids/GridHistogramBars.h"
#include "core/grids/GridRenderer.h"
#include "core/util/NumberText.h"
#include "core/util/Version.h"
#include "settings/SettingsStore.h"
#include "ui/common/BackgroundTask.h"
#include "ui/common/MemoEdit.h"
#include "ui/common/OptionPanel.h"
#include "ui/common/PanelStatusBar.h"
#include "ui/common/QtText.h"
#include "ui/common/RecentFilesMenu.h"
#include "ui/common/WindowPlacement.h"
#include "ui/grids/GridColourBarChart.h"
#include "ui/grids/GridHistogramChart.h"
#include "ui/grids/GridTileArea.h"
#include "ui/grids/LattixCommands.h"
#include "ui/grids/LattixMenus.h"
#include "ui/grids/LattixSidePanel.h"
#include "ui/grids/LattixTools.h"
#include "ui/grids/TMinMaxForm.h"
#include "ui/grids/TMultiProfileForm.h"

namespace vorlix::ui {

namespace {

// Key under which the window's position is saved on close and restored on first show, in the
// Lattix settings section.
const QString kPositionHint = QStringLiteral("GRD_MainForm");

// The status bar's panels.
enum Panel {
    // Each value indexes one of the thirteen panels built in the constructor, so these numbers
    // must stay in step with its width and text lists; panels 5 to 7 and 10 are never addressed by
    // name.
    kEast = 0,
    kNorth = 1,
    kValue = 2,
    kSaveMessages = 3,
    kToolMessages = 4,
    kMin = 8,
    kMax = 9,
    kPath = 11,
    kOverlay = 12
};

// The suffix is lowercased before comparing, so "A.GRD" and "b.Ers" both count, while a name
// without a dot has an empty suffix and is rejected.
bool IsGridFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("grd") || suffix == QStringLiteral("ers");
}

}  // namespace

// The order of construction matters: the side panel must exist before the options are loaded into
// it, and the status bar before the background task that reports into it. Handlers are connected
// last, so the values set while loading options do not reach Refresh or DisplayStep through those
// connections.
TLattixForm::TLattixForm(Dialogs& dialogs, const QStringList& grids, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), startGrids_(grids)
{
    setObjectName(QStringLiteral("TLattixForm"));
    setAcceptDrops(true);
    menus_ = new LattixMenus(this);
    BuildLayout();
    // Thirteen widths and thirteen texts, one pair per panel; only the Min and Max panels start
    // with preset labels.
    StatusBar1 =
        new PanelStatusBar({4, 4, 4, 5, 4, 1, 1, 1, 3, 3, 1, 8, 4},
                           {QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                            QStringLiteral("Min: "), QStringLiteral("Max: "), QString(), QString(), QString()},
                           this);
    setStatusBar(StatusBar1);
    task_ = std::make_unique<BackgroundTask>(this, StatusBar1);
    commands_ = new LattixCommands(*this);
    tools_ = new LattixTools(*this);
    LoadOptions();
    side_->FillColourTables(ColourTableFolder());
    // There is no current file yet, so the recent-files menu is built without one.
    RebuildRecent(QString());
    ConnectHandlers();
    setWindowTitle(QStringLiteral("Lattix: ") + ToQString(VersionText()));
    resize(1280, 800);
}

TLattixForm::~TLattixForm() = default;

// Colour tables live in a "lut" folder beside the executable, e.g. a program in /opt/app/bin reads
// /opt/app/bin/lut.
QString TLattixForm::ColourTableFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lut"));
}

// The left column holds the chart row, the details and the tile area in stretch 0:1:3; the side
// panel on the right has stretch 0, so it keeps its preferred width. The charts and details start
// hidden.
void TLattixForm::BuildLayout()
{
    auto* central = new QWidget(this);
    Chart1 = new GridHistogramChart(central);
    Chart1->hide();
    Chart2 = new GridColourBarChart(central);
    Chart2->hide();
    details_ = new MemoEdit(central);
    details_->setObjectName(QStringLiteral("MemoDetails"));
    details_->setReadOnly(true);
    details_->hide();
    // The filter is on the viewport, not the editor, because the viewport receives the mouse
    // clicks; eventFilter uses it to hide the details on a double-click.
    details_->viewport()->installEventFilter(this);
    Panel1 = new GridTileArea(central);
    side_ = new LattixSidePanel(central);

    auto* charts = new QHBoxLayout;
    // The histogram takes three quarters of the chart row and the colour bar one quarter.
    charts->addWidget(Chart1, 3);
    charts->addWidget(Chart2, 1);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->addLayout(charts, 0);
    left->addWidget(details_, 1);
    left->addWidget(Panel1, 3);
    Chart1->setMinimumHeight(180);
    Chart2->setMinimumHeight(180);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(left, 1);
    layout->addWidget(side_, 0);
    setCentralWidget(central);
}

void TLattixForm::ConnectHandlers()
{
    // A change of selection draws only entries that are not ready yet, while a change of settings
    // goes through Refresh and reloads every selected grid.
    connect(side_, &LattixSidePanel::SelectionChanged, this, &TLattixForm::DisplayStep);
    connect(side_, &LattixSidePanel::SettingsChanged, this, &TLattixForm::Refresh);
    // The recompute flag is read and cleared by the next StartLoading, so it affects only one
    // load.
    connect(side_, &LattixSidePanel::RecomputeRequested, this, [this] {
        recompute_ = true;
        Refresh();
    });
    connect(side_, &LattixSidePanel::FileHovered, this, [this](const QString& path) {
        const QString text =
            path + QStringLiteral("  ") + ToQString(FileSizeText(static_cast<std::uint64_t>(QFileInfo(path).size())));
        StatusBar1->SetPanelText(kPath, text);
        side_->FileListBox1->setToolTip(text);
    });
    connect(side_, &LattixSidePanel::HistogramFileBrowse, this, [this] {
        FileDialogOptions options;
        options.title = QStringLiteral("Histogram file");
        options.filter = QStringLiteral("Histogram (*.hst)|*.hst|All Files (*.*)|*.*");
        options.initialFolder = side_->Folder();
        // A cancelled dialog returns no value and leaves the histogram name unchanged.
        if (const auto file = dialogs_.OpenFileName(options)) {
            side_->EditHistogramName->setText(*file);
            Refresh();
        }
    });
    connect(side_->CheckBoxUseSetLimits, &QCheckBox::toggled, this, &TLattixForm::SetLimitsToggled);
    connect(side_->ButtonSaveOptions, &QPushButton::clicked, this,
            [this] { SaveOptionPanel(side_->OptionsPage, settings::kLattixSection); });
    connect(side_->ButtonSaveOptionsClose, &QPushButton::clicked, this, [this] {
        SaveOptionPanel(side_->OptionsPage, settings::kLattixSection);
        // Page 0 is the Files page, as in ShowPage.
        side_->PageControl->setCurrentIndex(0);
    });

    connect(Panel1, &GridTileArea::Hovered, this, &TLattixForm::TileHovered);
    connect(Panel1, &GridTileArea::MiddleClicked, this, &TLattixForm::TileMiddleClicked);
    connect(Panel1, &GridTileArea::WheelTurned, this, &TLattixForm::WheelTurned);
    connect(Chart1, &GridHistogramChart::TitleClicked, this, &TLattixForm::HistogramTitleClicked);
    // CurrentSettings uses the chart's axis range only when fixed limits are on, so only then does
    // a range change need a redraw.
    connect(Chart1, &GridHistogramChart::RangeChanged, this, [this](double minimum, double maximum) {
        StatusBar1->SetPanelText(kMin, QStringLiteral("Min: ") + ToQString(GeneralNumberText(minimum, 7)));
        StatusBar1->SetPanelText(kMax, QStringLiteral("Max: ") + ToQString(GeneralNumberText(maximum, 7)));
        if (side_->CheckBoxUseSetLimits->isChecked()) Refresh();
    });

    LattixMenus& m = *menus_;
    connect(m.Open, &QAction::triggered, this, &TLattixForm::OpenDialog);
    connect(m.Exit, &QAction::triggered, this, &QWidget::close);
    connect(m.ZoomIn, &QAction::triggered, Panel1, &GridTileArea::ZoomIn);
    connect(m.ZoomOut, &QAction::triggered, Panel1, &GridTileArea::ZoomOut);
    connect(m.ZoomExtents, &QAction::triggered, Panel1, &GridTileArea::ZoomExtents);
    connect(m.Previous, &QAction::triggered, this, [this] { side_->Step(-1); });
    connect(m.Next, &QAction::triggered, this, [this] { side_->Step(1); });
    connect(m.ViewHistogram, &QAction::triggered, this, [this] { ShowHistogram(!Chart1->isVisible()); });
    connect(m.ViewColourBar, &QAction::triggered, this, [this] { ShowColourBar(!Chart2->isVisible()); });
    // Any mask other than "*.grd;*.ers" counts as excluding ERS files. For example, with "*.grd"
    // the mask becomes "*.grd;*.ers" and the item reads "Exclude ERS Files"; triggering it again
    // goes back to "*.grd".
    connect(m.IncludeErs, &QAction::triggered, this, [this] {
        const bool include = side_->Mask() != QStringLiteral("*.grd;*.ers");
        side_->SetMask(include ? QStringLiteral("*.grd;*.ers") : QStringLiteral("*.grd"));
        menus_->IncludeErs->setText(include ? QStringLiteral("Exclude ERS Files")
                                            : QStringLiteral("Include ERS Files"));
    });
    // Checking the item only stops DisplayStep at its first line; unchecking it redraws the
    // current selection at once.
    connect(m.DisableDisplay, &QAction::toggled, this, [this](bool off) {
        if (!off) DisplayStep();
    });
}

// Only the overlay's path is read here; the overlay itself is not loaded, so overlay_ stays empty
// until SetOverlay succeeds.
void TLattixForm::LoadOptions()
{
    LoadOptionPanel(side_->OptionsPage, settings::kLattixSection, EmptyEditRule::ShowPlaceholder);
    side_->CheckBoxOneColumn->setChecked(side_->CheckBoxStartupOneColumn->isChecked());
    overlayPath_ = settings::ReadSetting(QStringLiteral("Overlay.FileName"), settings::kLattixSection);
}

// Everything after the base call runs only on the first show. The start-up grids are opened from a
// zero-delay timer, after this event has returned to the event loop.
void TLattixForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    if (side_->CheckBoxSavePosition->isChecked()) {
        RestoreWindowPosition(this, kPositionHint, settings::kLattixSection);
    } else if (!isMaximized()) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    QTimer::singleShot(0, this, [this] {
        // With no start-up grids the window counts as started at once; otherwise Started comes
        // from DisplayEnded once the first display finishes, unless the first path is missing.
        if (startGrids_.isEmpty()) {
            started_ = true;
            emit Started();
            return;
        }
        // The list is taken and cleared, so the start-up grids are opened only once.
        const QStringList grids = startGrids_;
        startGrids_.clear();
        // Only the first path is checked. For a missing file, OpenGrid shows its "Can't find"
        // message and returns without listing anything.
        if (!QFileInfo(grids.first()).isFile()) {
            // Nothing to draw: the window has started with the message shown.
            OpenGrid(grids.first());
            started_ = true;
            emit Started();
            return;
        }
        // OpenGrid lists the first grid's folder and selects that grid alone. Only file names are
        // passed afterwards, so the other start-up grids are matched by name within that folder.
        OpenGrid(grids.first());
        if (side_->CheckBoxStartupShowAll->isChecked()) {
            side_->SelectAll();
        } else if (grids.size() > 1) {
            QStringList names;
            for (const QString& grid : grids) names << QFileInfo(grid).fileName();
            side_->SelectNames(names);
        }
    });
}

void TLattixForm::closeEvent(QCloseEvent* event)
{
    // While a digitised polygon exists the user must answer Yes to close; any other answer ignores
    // the event and the window stays open.
    if (digitised_ &&
        dialogs_.Ask(QStringLiteral("Confirm Close"), QStringLiteral("Still digitizing! - Do you really want to quit?"),
                     {DialogButton::Yes, DialogButton::No}) != DialogButton::Yes) {
        event->ignore();
        return;
    }
    if (side_->CheckBoxSavePosition->isChecked()) SaveWindowPosition(this, kPositionHint, settings::kLattixSection);
    // The profile window is a child of this one and is closed together with it.
    if (profileForm_ != nullptr) profileForm_->close();
    QMainWindow::closeEvent(event);
}

void TLattixForm::OpenGrid(const QString& path)
{
    // The path is made absolute and cleaned first, e.g. "data/../a.grd" becomes "<current
    // folder>/a.grd", so that cache keys and the title use a single form.
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (!info.isFile()) {
        dialogs_.ShowMessage(QStringLiteral("Can't find the grid file \"%1\".").arg(path));
        return;
    }
    // The cached entry of the previous grid is dropped unless the same file is reopened; the
    // comparison ignores case, so "C:/X/A.GRD" keeps the cache of "c:/x/a.grd".
    if (currentPath_.compare(info.absoluteFilePath(), Qt::CaseInsensitive) != 0) entries_.remove(currentPath_);
    currentPath_ = info.absoluteFilePath();
    // A grid of another kind than the list shows is listed all the same.
    if (!QDir::match(side_->Mask().split(QLatin1Char(';'), Qt::SkipEmptyParts), info.fileName()) &&
        info.suffix().compare(QStringLiteral("ers"), Qt::CaseInsensitive) == 0)
        side_->SetMask(QStringLiteral("*.grd;*.ers"));
    {
        // Signals of the side panel are blocked while the folder is listed, so listing it emits
        // nothing to DisplayStep or the other handlers.
        const QSignalBlocker block(side_);
        side_->ShowFolder(info.absolutePath());
    }
    // This also sets the process's working directory, which OpenDialog later uses as its starting
    // folder.
    QDir::setCurrent(info.absolutePath());
    setWindowTitle(QStringLiteral("Lattix: ") + ToQString(VersionText()) + QStringLiteral(" - ") + currentPath_);
    RebuildRecent(currentPath_);
    // This call is not blocked, so its signals reach the handlers connected in ConnectHandlers.
    side_->SelectOnly(info.fileName());
}

// The whole cache and every tile are dropped, so all grids are read again from disk when the names
// are reselected.
void TLattixForm::ReloadFolder(const QStringList& select)
{
    entries_.clear();
    Panel1->Clear();
    {
        const QSignalBlocker block(side_);
        side_->ShowFolder(side_->Folder());
    }
    side_->SelectNames(select);
}

// The entry is keyed by its full path in the shown folder. DisplayStep does not queue it for
// loading only when its synthetic flag is set, and this method does not set that flag.
void TLattixForm::AddSyntheticEntry(const QString& name, const GridViewEntryPtr& entry)
{
    entry->path = QDir(side_->Folder()).filePath(name);
    entries_[entry->path] = entry;
    side_->AddName(name);
}

void TLattixForm::RebuildRecent(const QString& currentFile)
{
    // A chosen recent file is opened and zoomed to its extents.
    RebuildRecentMenu(menus_->FileMenu, settings::kLattixSection, currentFile, [this](const QString& path) {
        OpenGrid(path);
        Panel1->ZoomExtents();
    });
}

void TLattixForm::OpenDialog()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Open");
    options.filter = QString::fromLatin1(LattixCommands::kOpenFilter);
    options.filterIndex = 3;
    options.initialFolder = QDir::currentPath();
    const std::optional<QString> file = dialogs_.OpenFileName(options);
    if (!file) return;
    // A ".tab" file, in any letter case, is taken as the overlay instead of a grid.
    if (QFileInfo(*file).suffix().compare(QStringLiteral("tab"), Qt::CaseInsensitive) == 0) {
        SetOverlay(*file);
        return;
    }
    OpenGrid(*file);
    Panel1->ZoomExtents();
}

// Only paths that already have a cache entry are returned, in the order of SelectedPaths; selected
// grids never displayed are skipped.
QList<GridViewEntryPtr> TLattixForm::SelectedEntries() const
{
    QList<GridViewEntryPtr> selected;
    for (const QString& path : side_->SelectedPaths()) {
        if (GridViewEntryPtr entry = entries_.value(path)) selected << entry;
    }
    return selected;
}

GridViewLayout TLattixForm::Layout() const
{
    return Panel1->Layout();
}

bool TLattixForm::IsBusy() const
{
    // Also busy while a redraw is queued behind the running task.
    return task_->IsRunning() || displayPending_;
}

void TLattixForm::Refresh()
{
    // The refresh flag makes DisplayStep reload every selected non-synthetic entry, even those
    // that are ready.
    refresh_ = true;
    DisplayStep();
}

GridDisplaySettings TLattixForm::CurrentSettings() const
{
    GridDisplaySettings settings;
    settings.histogramMode = side_->CheckBoxHistogram->isChecked();
    settings.grey = side_->CheckBoxGrey->isChecked();
    settings.invertColourFile = side_->CheckBoxInvert->isChecked();
    settings.colourFile = ToPath(side_->ColourFile());
    settings.fixedLimits = side_->CheckBoxUseSetLimits->isChecked();
    // Limits are copied only when fixed limits are on and the chart has bars; otherwise displayMin
    // and displayMax keep their defaults.
    if (settings.fixedLimits && Chart1->HasBars()) {
        settings.displayMin = static_cast<float>(Chart1->AxisMinimum());
        settings.displayMax = static_cast<float>(Chart1->AxisMaximum());
    }
    return settings;
}

void TLattixForm::DisplayStep()
{
    if (menus_->DisableDisplay->isChecked()) return;
    // While a load is running the request is only noted; DisplayEnded repeats DisplayStep once the
    // task finishes.
    if (task_->IsRunning()) {
        displayPending_ = true;
        return;
    }
    const QStringList paths = side_->SelectedPaths();
    const GridViewLayout layout = GridViewLayout::ForTiles(
        static_cast<int>(paths.size()), side_->CheckBoxOneColumn->isChecked(), side_->CheckBoxOneRow->isChecked());
    QList<GridViewEntryPtr> shown;
    QList<GridViewEntryPtr> jobs;
    for (const QString& path : paths) {
        // Indexing creates the cache slot for a newly selected path, and its entry is created
        // right after.
        GridViewEntryPtr& entry = entries_[path];
        if (!entry) {
            entry = std::make_shared<GridViewEntry>();
            entry->path = path;
        }
        shown << entry;
        if (!entry->synthetic && (!entry->ready || refresh_)) jobs << entry;
    }
    // The flag is cleared even when nothing is queued, so a refresh applies to one pass only.
    refresh_ = false;
    UpdateCaption(paths);
    Panel1->ShowEntries(shown, layout);
    // Difference needs at least two selected grids, Ternary at least three, and Save Grid exactly
    // one.
    menus_->Difference->setEnabled(paths.size() >= 2);
    menus_->Ternary->setEnabled(paths.size() >= 3);
    menus_->SaveGrid->setEnabled(paths.size() == 1);
    // With nothing to load, the end-of-display work runs at once.
    if (jobs.isEmpty()) {
        DisplayEnded();
        return;
    }
    StartLoading(jobs);
}

// One path gives "Lattix <version> - <folder><separator><name>", with native separators; several
// paths show only the folder of the first one.
void TLattixForm::UpdateCaption(const QStringList& paths)
{
    if (paths.isEmpty()) return;
    const QFileInfo first(paths.first());
    const QString version = ToQString(VersionText("", 2));
    if (paths.size() == 1) {
        setWindowTitle(
            QStringLiteral("Lattix %1 - %2%3%4")
                .arg(version, QDir::toNativeSeparators(first.absolutePath()), QDir::separator(), first.fileName()));
    } else {
        setWindowTitle(QStringLiteral("Lattix %1 - %2").arg(version, QDir::toNativeSeparators(first.absolutePath())));
    }
}

void TLattixForm::StartLoading(const QList<GridViewEntryPtr>& jobs)
{
    const GridDisplaySettings settings = CurrentSettings();
    // A change of histogram mode equalises the histograms again, as does a double-click in the file list.
    const bool recompute = recompute_ || settings.histogramMode != lastHistogramMode_;
    recompute_ = false;
    lastHistogramMode_ = settings.histogramMode;
    const QString histogramText = side_->EditHistogramName->text().trimmed();
    // A histogram file is used only when the text names an existing file; otherwise the path stays
    // empty and nothing is read.
    const std::filesystem::path histogramFile =
        !histogramText.isEmpty() && QFileInfo(histogramText).isFile() ? ToPath(histogramText) : std::filesystem::path();
    std::vector<std::pair<QString, std::shared_ptr<GridDataDB>>> work;
    // The background work gets copies of each path and shared grid pointer, so it never reads
    // entries_.
    for (const GridViewEntryPtr& entry : jobs) work.emplace_back(entry->path, entry->grid);
    task_->Start(
        [this, work, settings, recompute, histogramFile](TaskProgress& progress) {
            for (const auto& [path, existing] : work) {
                if (progress.IsCancelled()) break;
                auto result = std::make_shared<GridViewEntry>();
                result->path = path;
                // A grid that is already loaded is reused; otherwise it is opened from its path.
                result->grid = existing ? existing : std::make_shared<GridDataDB>(ToPath(path));
                result->display.settings = settings;
                // A failure to read the histogram file is ignored, and the grid's own histogram is
                // used.
                if (!histogramFile.empty()) (void)result->grid->Histogram().ReadFile(histogramFile);
                const vorlix::Status status =
                    GridRenderer::LoadGridImage(*result->grid, result->display, {recompute, false}, progress);
                // On cancel the loop stops without posting a result, so that entry keeps its
                // previous state.
                if (status.cancelled()) break;
                if (status) {
                    result->image = TakePictureImage(result->display.picture.image);
                } else {
                    result->error = ToQString(status.message());
                }
                result->ready = true;
                // Failed grids are marked ready too, so they are not queued again until a refresh.
                progress.Post([this, result] { TileLoaded(result); });
            }
        },
        [this] { DisplayEnded(); });
}

void TLattixForm::TileLoaded(const GridViewEntryPtr& entry)
{
    GridViewEntryPtr& slot = entries_[entry->path];
    // The profile of a grid drawn again stays with it.
    if (slot) entry->profile = slot->profile;
    slot = entry;
    Panel1->EntryUpdated(entry);
    if (!entry->error.isEmpty()) StatusBar1->SetPanelText(kSaveMessages, entry->error);
}

void TLattixForm::DisplayEnded()
{
    // A display request that arrived during the load is run from a zero-delay timer, and the rest
    // of this method waits for that pass to finish.
    if (displayPending_) {
        displayPending_ = false;
        QTimer::singleShot(0, this, &TLattixForm::DisplayStep);
        return;
    }
    // Grids that could not be shown are named once, together.
    QStringList failures;
    for (const GridViewEntryPtr& entry : SelectedEntries()) {
        // The reported flag makes each error appear only once; for example, two failed grids give
        // a single message with two lines.
        if (entry->error.isEmpty() || entry->reported) continue;
        entry->reported = true;
        failures << entry->error;
    }
    if (!failures.isEmpty()) dialogs_.ShowMessage(failures.join(QLatin1Char('\n')));
    FillCharts();
    UpdateOverlayShapes();
    emit DisplayFinished();
    // Started is emitted only once, after the first completed display.
    if (!started_) {
        started_ = true;
        emit Started();
        // "IP Auto Load" with "AutoRunIPCLip.IP" set clips the grids it was opened with and closes.
        if (side_->CheckBoxIpAutoLoad->isChecked() && LattixTools::AutoRunClipSetting())
            QTimer::singleShot(0, tools_, &LattixTools::AutoRunClip);
    }
}

// Only the first selected entry that is shown feeds both charts and the Min and Max panels; when
// none is shown, the charts keep their old contents.
void TLattixForm::FillCharts()
{
    for (const GridViewEntryPtr& entry : SelectedEntries()) {
        if (!entry->Shown()) continue;
        const std::vector<GridHistogramBar> bars = GridHistogramBars(*entry->grid, entry->display);
        const auto [minimum, maximum] = GridColourRange(*entry->grid, entry->display.settings);
        Chart1->Fill(bars, entry->path, minimum, maximum, side_->CheckBoxUseSetLimits->isChecked());
        Chart2->Fill(bars);
        StatusBar1->SetPanelText(kMin,
                                 QStringLiteral("Min: ") + ToQString(GeneralNumberText(Chart1->AxisMinimum(), 7)));
        StatusBar1->SetPanelText(kMax,
                                 QStringLiteral("Max: ") + ToQString(GeneralNumberText(Chart1->AxisMaximum(), 7)));
        return;
    }
}

bool TLattixForm::ShowPage(const QString& captions)
{
    // Captions are joined by "+" and compared without case, e.g. "Histogram + Options" shows the
    // histogram and opens the Options page.
    for (const QString& caption : captions.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        const QString name = caption.trimmed();
        if (name.compare(QStringLiteral("Histogram"), Qt::CaseInsensitive) == 0) {
            ShowHistogram(true);
        } else if (name.compare(QStringLiteral("Colour Bar"), Qt::CaseInsensitive) == 0) {
            ShowColourBar(true);
        } else if (name.compare(QStringLiteral("Files"), Qt::CaseInsensitive) == 0) {
            side_->PageControl->setCurrentIndex(0);
        } else if (name.compare(QStringLiteral("Options"), Qt::CaseInsensitive) == 0) {
            side_->PageControl->setCurrentIndex(1);
        } else {
            // An unknown caption returns false, and the captions before it stay applied.
            return false;
        }
    }
    return true;
}

void TLattixForm::ShowHistogram(bool show)
{
    Chart1->setVisible(show);
    menus_->ViewHistogram->setText(show ? QStringLiteral("H&ide Histogram") : QStringLiteral("V&iew Histogram"));
    // Hiding leaves the chart's data untouched; showing it fills it again from the current
    // selection.
    if (show) FillCharts();
}

void TLattixForm::ShowColourBar(bool show)
{
    Chart2->setVisible(show);
    menus_->ViewColourBar->setText(show ? QStringLiteral("Hide Colour &Bar") : QStringLiteral("View Colour &Bar"));
    if (show) FillCharts();
}

void TLattixForm::SetLimitsToggled(bool on)
{
    // Turning the limits off leaves the histogram mode as it is.
    if (!on) return;
    // Fixed limits colour linearly over the chart's range.
    const QSignalBlocker block(side_->CheckBoxHistogram);
    side_->CheckBoxHistogram->setChecked(false);
}

void TLattixForm::HistogramTitleClicked()
{
    if (!Chart1->HasBars()) return;
    // The dialog starts with the chart's current axis range; on Cancel the range is left
    // unchanged.
    TMinMaxForm form(Chart1->AxisMinimum(), Chart1->AxisMaximum(), this);
    if (form.exec() == QDialog::Accepted) Chart1->SetAxisRange(form.Minimum(), form.Maximum());
}

void TLattixForm::TileHovered(GridTile* tile, QPoint offset)
{
    const GridViewEntryPtr& entry = tile->Entry();
    if (!entry || !entry->Shown()) return;
    const GridDataDB& grid = *entry->grid;
    const QSize size = tile->ImageRect().size();
    // The offset is mapped using this tile's own image size; a point outside the grid gives no
    // world position and blank labels.
    const auto world = grid.ImageToWorld(offset.x(), offset.y(), size.width(), size.height());
    if (!world) {
        StatusBar1->SetPanelText(kEast, QStringLiteral("East: "));
        StatusBar1->SetPanelText(kNorth, QStringLiteral("North: "));
        StatusBar1->SetPanelText(kValue, QStringLiteral("Val: "));
        return;
    }
    const float value = grid.ImageToCell(offset.x(), offset.y(), size.width(), size.height()).value;
    StatusBar1->SetPanelText(kEast, QStringLiteral("East: ") + ToQString(FormatText("%9.2f", world->first)));
    StatusBar1->SetPanelText(kNorth, QStringLiteral("North: ") + ToQString(FormatText("%9.2f", world->second)));
    // Cells holding the grid's null value show "NULL" instead of a number.
    StatusBar1->SetPanelText(kValue, grid.IsValid(value)
                                         ? QStringLiteral("Val: ") + ToQString(FormatText("%9.3f", value))
                                         : QStringLiteral("Val: NULL"));
    StatusBar1->SetPanelText(kPath, entry->path);
}

void TLattixForm::TileMiddleClicked(GridTile*, QPoint offset)
{
    QStringList lines;
    // The same image offset is looked up in every shown tile, each with its own image size, giving
    // one tab-separated line per grid.
    for (GridTile* tile : Panel1->ShownTiles()) {
        const GridViewEntryPtr& entry = tile->Entry();
        if (!entry || !entry->Shown()) continue;
        const QSize size = tile->ImageRect().size();
        const auto world = entry->grid->ImageToWorld(offset.x(), offset.y(), size.width(), size.height());
        if (!world) continue;
        const float value = entry->grid->ImageToCell(offset.x(), offset.y(), size.width(), size.height()).value;
        lines << entry->path + QLatin1Char('\t') + ToQString(FormatText("%9.2f %9.2f ", world->first, world->second)) +
                     (entry->grid->IsValid(value) ? ToQString(FormatText("%9.3f", value)) : QStringLiteral("NULL"));
    }
    if (!lines.isEmpty()) dialogs_.ShowMessage(lines.join(QLatin1Char('\n')));
}

void TLattixForm::WheelTurned(int delta, Qt::KeyboardModifiers modifiers)
{
    if (delta == 0) return;
    // Without Ctrl the wheel steps through files: turning it up (positive delta) selects the
    // previous file. With Ctrl it changes the details font while they are visible, and zooms
    // otherwise.
    if (!(modifiers & Qt::ControlModifier)) {
        side_->Step(delta > 0 ? -1 : 1);
    } else if (details_->isVisible()) {
        QFont font = details_->font();
        // The font changes by one point within 8 to 35, e.g. 35 plus one stays 35.
        font.setPointSize(std::clamp(font.pointSize() + (delta > 0 ? 1 : -1), 8, 35));
        details_->setFont(font);
    } else if (delta > 0) {
        Panel1->ZoomIn();
    } else {
        Panel1->ZoomOut();
    }
}

bool TLattixForm::SetOverlay(const QString& path)
{
    // On a read error the previous overlay and path are kept, and only the message is shown.
    Result<GridOverlay> overlay = ReadGridOverlay(ToPath(path));
    if (!overlay) {
        dialogs_.ShowMessage(ToQString(overlay.status().message()));
        return false;
    }
    overlay_ = std::move(*overlay);
    overlayPath_ = path;
    // The path is stored so that LoadOptions restores it next time.
    settings::WriteSetting(QStringLiteral("Overlay.FileName"), path, settings::kLattixSection);
    StatusBar1->SetPanelText(kOverlay, QFileInfo(path).fileName());
    UpdateOverlayShapes();
    return true;
}

void TLattixForm::ClearOverlay()
{
    // The stored setting is not touched here, so the next LoadOptions reads the old overlay path
    // again.
    overlay_.reset();
    overlayPath_.clear();
    StatusBar1->SetPanelText(kOverlay, QString());
    UpdateOverlayShapes();
}

void TLattixForm::UpdateOverlayShapes()
{
    // All shapes are rebuilt on each call in a fixed order: overlay polygons in black, then the
    // digitised polygon in magenta with vertex markers, then the two-point profile line in black.
    QList<TileOverlayShape> shapes;
    if (overlay_) {
        for (const POLYGON& polygon : overlay_->polygons) {
            TileOverlayShape shape;
            for (const Vertex& v : polygon.vertices) shape.world << QPointF(v.x, v.y);
            shape.colour = QColor(0, 0, 0);
            shapes << shape;
        }
    }
    if (digitised_) {
        TileOverlayShape shape;
        for (const Vertex& v : digitised_->vertices) shape.world << QPointF(v.x, v.y);
        shape.colour = QColor(255, 0, 255);
        shape.vertexMarkers = true;
        shapes << shape;
    }
    if (profileLine_) {
        TileOverlayShape shape;
        shape.world << QPointF(profileLine_->x[0], profileLine_->y[0])
                    << QPointF(profileLine_->x[1], profileLine_->y[1]);
        shape.colour = QColor(0, 0, 0);
        shapes << shape;
    }
    Panel1->SetOverlays(shapes);
}

TMultiProfileForm& TLattixForm::EnsureProfileForm()
{
    // The profile window is created on first use and parented to this window, so it is deleted
    // with it.
    if (profileForm_ == nullptr) profileForm_ = new TMultiProfileForm(this);
    return *profileForm_;
}

void TLattixForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag carrying URLs is accepted; the file type is checked only when the files are
    // dropped.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TLattixForm::dropEvent(QDropEvent* event)
{
    DropFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

void TLattixForm::DropFiles(const QList<QUrl>& urls)
{
    // Only the first dropped URL is used: a grid opens, a ".tab" file becomes the overlay, and
    // anything else is ignored.
    if (urls.isEmpty()) return;
    const QString path = urls.first().toLocalFile();
    if (IsGridFile(path)) {
        OpenGrid(path);
    } else if (QFileInfo(path).suffix().compare(QStringLiteral("tab"), Qt::CaseInsensitive) == 0) {
        SetOverlay(path);
    }
}

bool TLattixForm::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the details hides them.
    if (watched == details_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        details_->hide();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

TLattixForm* OpenGridWindow(Dialogs& dialogs, const QStringList& grids, QWidget* parent)
{
    // The window deletes itself when closed, so the returned pointer is valid only until then. It
    // is a separate top-level window kept above others, and showing it starts the first-show
    // sequence in showEvent.
    auto* window = new TLattixForm(dialogs, grids, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlag(Qt::Window);
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    window->show();
    return window;
}

}  // namespace vorlix::ui
