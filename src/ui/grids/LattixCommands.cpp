// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/LattixCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

#include "core/grids/GridHistogramBars.h"
#include "core/grids/GridImageExport.h"
#include "core/grids/GridRenderer.h"
#include "core/mapinfo/MapInfoTableWriter.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/NumberText.h"
#include "settings/SettingsStore.h"
#include "ui/common/BackgroundTask.h"
#include "ui/common/MemoEdit.h"
#include "ui/common/PanelStatusBar.h"
#include "ui/common/QtText.h"
#include "ui/common/ShellHelpers.h"
#include "ui/grids/GridHistogramPicture.h"
#include "ui/grids/GridTileArea.h"
#include "ui/grids/LattixMenus.h"
#include "ui/grids/LattixSidePanel.h"
#include "ui/grids/TLattixForm.h"
#include "ui/grids/TMultiProfileForm.h"

namespace vorlix::ui {

namespace {

// Index of the status-bar panel that every save, busy and "Saved …" notice in this file writes to,
// so each new notice replaces the previous one.
constexpr int kSaveMessages = 3;
// Given to the polygon when digitising starts and to the line written into the MapInfo table, so
// the saved region has the same colour as the one drawn on the tiles.
constexpr Colour kDigitisedColour = 0xFF00FF;

/// What a background write hands back: the files written and the first failure.
struct WriteOutcome {
    // Paths of the files finished before the loop stopped, in job order.
    QStringList written;
    // Holds at most one message, because both background loops that fill it break at their first
    // failure.
    QStringList failures;
};

}  // namespace

// Parented to the form, so Qt deletes it with the window. Menu actions and tile signals are wired
// to the handlers below, and the digitise items are set once from the form's current polygon
// state.
LattixCommands::LattixCommands(TLattixForm& form) : QObject(&form), form_(form)
{
    LattixMenus& m = form.Menus();
    connect(m.SaveHistogramText, &QAction::triggered, this, &LattixCommands::SaveHistogramTexts);
    connect(m.SaveImages, &QAction::triggered, this, &LattixCommands::SaveImages);
    connect(m.SaveGrid, &QAction::triggered, this, &LattixCommands::SaveGrid);
    connect(m.SaveXyz, &QAction::triggered, this, &LattixCommands::SaveXyz);
    // Opens the process's current folder, the same folder most of the dialogs here start in.
    connect(m.ViewDirectory, &QAction::triggered, this, [this] { OpenDocument(QDir::currentPath()); });
    connect(m.ViewDetails, &QAction::triggered, this, &LattixCommands::ViewDetails);
    // Connected to `toggled` rather than `triggered` so the new checked state arrives. Checking
    // and unchecking both recompute the left-button mode.
    connect(m.DrawProfile, &QAction::toggled, this, &LattixCommands::DrawProfileToggled);
    connect(m.SaveProfiles, &QAction::triggered, this, &LattixCommands::SaveProfiles);
    connect(m.DigitiseStart, &QAction::triggered, this, &LattixCommands::StartDigitising);
    connect(m.DigitiseEndSave, &QAction::triggered, this, [this] { SaveDigitised(true); });
    connect(m.DigitiseSave, &QAction::triggered, this, [this] { SaveDigitised(false); });
    connect(m.DigitiseClear, &QAction::triggered, this, &LattixCommands::ClearDigitised);
    connect(m.DigitiseUndo, &QAction::triggered, this, &LattixCommands::UndoLastPoint);
    connect(m.OverlayLoad, &QAction::triggered, this, &LattixCommands::LoadOverlay);
    connect(m.OverlayLoadRecent, &QAction::triggered, this, &LattixCommands::LoadRecentOverlay);
    connect(m.OverlayClear, &QAction::triggered, this, [this] { form_.ClearOverlay(); });
    connect(m.SaveHistogramImages, &QAction::triggered, this, &LattixCommands::SaveHistogramImages);
    connect(&form.Tiles(), &GridTileArea::ProfileDrawn, this, &LattixCommands::ProfileDrawn);
    connect(&form.Tiles(), &GridTileArea::PointDigitised, this, &LattixCommands::PointDigitised);
    connect(&form.Tiles(), &GridTileArea::TileDoubleClicked, this, &LattixCommands::DoubleClicked);
    // The digitise end, save, clear and undo items start enabled only if the form already holds a
    // polygon.
    UpdateDigitiseMenu();
}

std::optional<std::filesystem::path> LattixCommands::AskGridOutput(Dialogs& dialogs, const GridDataDB& grid)
{
    FileDialogOptions options;
    options.title = QStringLiteral("Save Grid File");
    options.defaultExtension = QStringLiteral("grd");
    options.filter = QStringLiteral("Grid Files (*.grd)|*.grd|All Files (*.*)|*.*");
    options.initialFolder = QDir::currentPath();
    // The user is asked at most once: CheckGeosoftWrite below decides whether to refuse, to ask,
    // or to write without asking.
    options.confirmOverwrite = false;  // the grid writer asks its own question
    const std::optional<QString> file = dialogs.SaveFileName(options);
    if (!file) return std::nullopt;
    // The check and the returned path use this converted output path, not the name typed in the
    // dialog.
    const std::filesystem::path target = GridDataDB::GeosoftOutputPath(ToPath(*file), true);
    // Three outcomes: the grid's own file is refused, an existing file needs a Yes, and any other
    // path is written without asking.
    switch (grid.CheckGeosoftWrite(target, true, false)) {
        case GridWriteCheck::RefuseOriginal:
            dialogs.ShowMessage(QStringLiteral("Can't overwrite original grid file!"));
            return std::nullopt;
        case GridWriteCheck::ConfirmOverwrite:
            // Any answer other than Yes ends with "Nothing Done!" and no path.
            if (dialogs.Ask(QStringLiteral("FILE EXISTS!"), QStringLiteral("Overwrite File: ") + FromPath(target),
                            {DialogButton::Yes, DialogButton::No}) != DialogButton::Yes) {
                dialogs.ShowMessage(QStringLiteral("Nothing Done!"));
                return std::nullopt;
            }
            break;
        case GridWriteCheck::Write:
            break;
    }
    return target;
}

// A partial success reports both parts. The failures are joined one per line into a single
// message, and the written paths are listed, comma-separated, in the save panel.
void LattixCommands::ReportWrites(const QStringList& written, const QStringList& failures)
{
    if (!failures.isEmpty()) form_.UserDialogs().ShowMessage(failures.join(QLatin1Char('\n')));
    if (!written.isEmpty())
        form_.Status().SetPanelText(kSaveMessages, QStringLiteral("Saved ") + written.join(QStringLiteral(", ")));
}

// Every command that starts background work calls this first, because the form's single task
// runner is already in use while the grids are being drawn.
bool LattixCommands::RefuseWhileBusy()
{
    if (!form_.Task().IsRunning()) return false;
    form_.Status().SetPanelText(kSaveMessages, QStringLiteral("Busy: wait for the grids to be drawn."));
    return true;
}

// Runs on the interface thread and reuses the counts already gathered for each tile's picture. It
// stops at the first failure after showing its message, and the files written before that are not
// named in the status bar.
void LattixCommands::SaveHistogramTexts()
{
    if (RefuseWhileBusy()) return;
    QStringList written;
    for (const GridViewEntryPtr& entry : form_.SelectedEntries()) {
        // An entry that is not shown has no drawn picture, and so has no counts to save.
        if (!entry->Shown()) continue;
        const Result<std::filesystem::path> file = entry->grid->SaveHistogramText(entry->display.picture.counts);
        if (!file) {
            form_.UserDialogs().ShowMessage(ToQString(file.message()));
            return;
        }
        written << FromPath(*file);
    }
    if (!written.isEmpty())
        form_.Status().SetPanelText(kSaveMessages, QStringLiteral("Saved ") + written.join(QStringLiteral(", ")));
}

void LattixCommands::SaveHistogramImages()
{
    if (RefuseWhileBusy()) return;
    std::vector<std::pair<QString, std::shared_ptr<GridDataDB>>> grids;
    GridDisplaySettings settings;
    for (const GridViewEntryPtr& entry : form_.SelectedEntries()) {
        // Synthetic entries are skipped; their pictures are made in the window, not read from a
        // grid file.
        if (!entry->Shown() || entry->synthetic) continue;
        // Only the first qualifying entry's display settings are kept, and every grid's histogram
        // is summarised with them.
        if (grids.empty()) settings = entry->display.settings;
        grids.emplace_back(entry->path, entry->grid);
    }
    // With nothing to summarise, no background task is started.
    if (grids.empty()) return;
    using Summaries = std::vector<std::pair<QString, GridHistogramSummary>>;
    // The cells are counted in the background; the charts are drawn on the interface thread.
    form_.Task().Start(
        [grids, settings](TaskProgress& progress) {
            // The worker captures copies of the path/grid pairs and the settings, so it never
            // reads the entries while the interface changes them.
            Summaries summaries;
            progress.Begin("Grid histograms", static_cast<std::int64_t>(grids.size()));
            // A cancel ends the loop early, and only the summaries made so far are returned.
            for (std::size_t i = 0; i < grids.size() && !progress.IsCancelled(); ++i) {
                summaries.emplace_back(grids[i].first, SummariseGridHistogram(*grids[i].second, settings));
                // Progress is the number of grids finished, measured against the total given to
                // Begin. With four grids, the first one done reports 1 of 4.
                progress.Advance(static_cast<std::int64_t>(i + 1));
            }
            return summaries;
        },
        [this](Summaries summaries) {
            QStringList written;
            QStringList failures;
            for (const auto& [path, summary] : summaries) {
                // Charts are drawn and saved here, on the interface thread. FileFor(path) gives
                // the name written for each grid.
                if (GridHistogramPicture::Save(summary, path)) {
                    written << GridHistogramPicture::FileFor(path);
                } else {
                    failures << QStringLiteral("Unable to save image!\n") + GridHistogramPicture::FileFor(path);
                }
            }
            ReportWrites(written, failures);
        });
}

void LattixCommands::SaveImages()
{
    if (RefuseWhileBusy()) return;
    // Each job carries its own copies of the grid pointer, the settings and the output path, so
    // the worker does not touch the entries.
    struct Job {
        std::shared_ptr<GridDataDB> grid;
        GridDisplaySettings settings;
        std::filesystem::path image;
    };
    std::vector<Job> jobs;
    for (const GridViewEntryPtr& entry : form_.SelectedEntries()) {
        if (!entry->Shown()) continue;
        const GridDisplaySettings& settings = entry->display.settings;
        // The suffix comes from two flags. A grid with base name "mag" in histogram mode, not
        // grey, is saved as "mag_H.bmp" in the grid's own folder.
        const char* suffix = settings.grey ? (settings.histogramMode ? "_H_grey.bmp" : "_L_grey.bmp")
                                           : (settings.histogramMode ? "_H.bmp" : "_L.bmp");
        const GridDataDB& grid = *entry->grid;
        jobs.push_back({entry->grid, settings, grid.Folder() / (grid.BaseName() + suffix)});
    }
    if (jobs.empty()) return;
    // The pictures are drawn again for saving: the tiles keep theirs only as screen images.
    form_.Task().Start(
        [jobs](TaskProgress& progress) {
            WriteOutcome outcome;
            for (const Job& job : jobs) {
                if (progress.IsCancelled()) break;
                GridPicture picture;
                // When rendering fails, the loop ends without adding a failure message. Only the
                // pictures saved before that point are reported.
                if (!GridRenderer::Render(*job.grid, job.settings, picture, progress)) break;
                const GridImageExport saved =
                    SaveGridImage(*job.grid, picture, job.image, GridNonEarthCoordSys(*job.grid));
                if (!saved.status) {
                    outcome.failures << QStringLiteral("File Error - Filename: ") + FromPath(saved.lastFile) +
                                            QStringLiteral("\n") + ToQString(saved.status.message());
                    // The first write failure stops the remaining jobs. That failure is the one
                    // reported, with the file that failed.
                    break;
                }
                outcome.written << FromPath(job.image);
            }
            return outcome;
        },
        [this](WriteOutcome outcome) { ReportWrites(outcome.written, outcome.failures); });
}

void LattixCommands::SaveGrid()
{
    if (RefuseWhileBusy()) return;
    const QList<GridViewEntryPtr> selected = form_.SelectedEntries();
    // Acts only when exactly one entry is selected and its grid is loaded; otherwise it returns
    // without any message.
    if (selected.size() != 1 || !selected.first()->grid || !selected.first()->grid->IsLoaded()) return;
    const std::shared_ptr<GridDataDB> grid = selected.first()->grid;
    const std::optional<std::filesystem::path> target = AskGridOutput(form_.UserDialogs(), *grid);
    if (!target) return;
    // The worker returns the writer's Status to the finishing step. Both lambdas hold their own
    // copy of the target path.
    form_.Task().Start([grid, target = *target](TaskProgress&) { return grid->WriteGeosoftGrid(target, false); },
                       [this, target = *target](Status status) {
                           if (!status) {
                               form_.UserDialogs().ShowMessage(ToQString(status.message()));
                               return;
                           }
                           form_.Status().SetPanelText(kSaveMessages, QStringLiteral("Saved ") + FromPath(target));
                       });
}

void LattixCommands::SaveXyz()
{
    if (RefuseWhileBusy()) return;
    std::vector<std::shared_ptr<GridDataDB>> grids;
    for (const GridViewEntryPtr& entry : form_.SelectedEntries()) {
        // The test is looser than Shown(): any loaded grid qualifies, even one whose picture is
        // not drawn yet, or a synthetic entry.
        if (entry->grid && entry->grid->IsLoaded()) grids.push_back(entry->grid);
    }
    if (grids.empty()) return;
    form_.Task().Start(
        [grids](TaskProgress& progress) {
            WriteOutcome outcome;
            progress.Begin("Writing XYZ", static_cast<std::int64_t>(grids.size()));
            for (std::size_t i = 0; i < grids.size() && !progress.IsCancelled(); ++i) {
                // The grid's WriteXyz chooses the output file itself and returns its path.
                const Result<std::filesystem::path> file = grids[i]->WriteXyz();
                if (!file) {
                    outcome.failures << ToQString(file.message());
                    break;
                }
                outcome.written << FromPath(*file);
                progress.Advance(static_cast<std::int64_t>(i + 1));
            }
            return outcome;
        },
        [this](WriteOutcome outcome) { ReportWrites(outcome.written, outcome.failures); });
}

void LattixCommands::ViewDetails()
{
    if (RefuseWhileBusy()) return;
    std::vector<std::shared_ptr<GridDataDB>> grids;
    for (const GridViewEntryPtr& entry : form_.SelectedEntries()) {
        if (entry->grid && entry->grid->IsLoaded()) grids.push_back(entry->grid);
    }
    std::optional<GridOverlay> overlay;
    // The overlay is copied by value, so the worker uses a snapshot that does not change if the
    // overlay is cleared or replaced meanwhile.
    if (form_.Overlay() != nullptr) overlay = *form_.Overlay();
    form_.Task().Start(
        [grids, overlay](TaskProgress& progress) {
            progress.Begin("Grid statistics", 0);
            std::vector<std::string> lines;
            for (const std::shared_ptr<GridDataDB>& grid : grids) {
                if (progress.IsCancelled()) break;
                // Each call appends to the same list, so each grid's details follow those of the
                // grid before it.
                grid->DetailsText(lines);
                // With an overlay loaded, each grid's details are followed by the statistics of
                // the cells inside the polygon, set between separator lines.
                if (overlay) {
                    lines.emplace_back("---------------");
                    lines.emplace_back("INSIDE POLYGTON STATISTICS");
                    StatsCalculator inside = InsidePolygonStatistics(*grid, *overlay);
                    for (std::string& line : inside.StatsText(true)) lines.push_back(std::move(line));
                    lines.emplace_back("---------------");
                }
            }
            return lines;
        },
        [this](std::vector<std::string> lines) {
            QStringList text;
            for (const std::string& line : lines) text << ToQString(line);
            MemoEdit& details = form_.Details();
            details.setDocumentTitle(QStringLiteral("GRID DETAILS - DOUBLE CLICK TO HIDE"));
            // The title is also placed as the first line of the text, above the details of the
            // first grid.
            details.SetLines(QStringList{QStringLiteral("GRID DETAILS - DOUBLE CLICK TO HIDE")} + text);
            details.show();
        });
}

void LattixCommands::DrawProfileToggled(bool on)
{
    // The mode is recomputed on both states. Digitising still outranks profile drawing while a
    // polygon exists.
    UpdateLeftButtonMode();
    if (on) {
        TMultiProfileForm& profiles = form_.EnsureProfileForm();
        profiles.show();
        // Raising brings the profile window in front when it is already open behind others.
        profiles.raise();
    }
}

void LattixCommands::ProfileDrawn(GridTile* tile, QPoint start, QPoint end)
{
    const std::optional<QPointF> from = tile->WorldAt(start);
    const std::optional<QPointF> to = tile->WorldAt(end);
    // When either end of the drag has no world position, the drag is ignored and the previous
    // profile line is kept.
    if (!from || !to) return;
    // The line is kept on the form, in world coordinates, for SaveProfiles and the overlay shapes.
    // Every shown grid is then sampled along it, not just the tile it was drawn on.
    form_.ProfileLine() = VEC(from->x(), from->y(), to->x(), to->y());
    std::vector<GridProfile> profiles;
    for (GridTile* shown : form_.Tiles().ShownTiles()) {
        const GridViewEntryPtr& entry = shown->Entry();
        if (!entry || !entry->Shown()) continue;
        // The samples are stored in the entry, so SaveProfiles later writes them without sampling
        // again.
        entry->profile = GridProfile::Sample(*entry->grid, *form_.ProfileLine());
        profiles.push_back(entry->profile);
    }
    TMultiProfileForm& window = form_.EnsureProfileForm();
    window.ShowProfiles(profiles);
    window.show();
    // The overlay shapes are refreshed so the new line appears on the tiles.
    form_.UpdateOverlayShapes();
}

void LattixCommands::SaveProfiles()
{
    // A line exists only after ProfileDrawn has accepted a drag.
    if (!form_.ProfileLine()) {
        form_.UserDialogs().ShowMessage(QStringLiteral("Draw a profile first."));
        return;
    }
    const std::optional<QString> label = form_.UserDialogs().InputText(
        QStringLiteral("Line Label?"), QStringLiteral("Enter Line Number for Profile..."), QString());
    // A cancelled label dialog saves nothing.
    if (!label) return;
    QStringList written;
    for (GridTile* tile : form_.Tiles().ShownTiles()) {
        const GridViewEntryPtr& entry = tile->Entry();
        if (!entry || !entry->Shown()) continue;
        // Each shown grid gets its own file in its grid's folder, named from the label and the
        // grid's path.
        const std::filesystem::path file =
            entry->grid->Folder() / GridProfile::FileName(FromQString(*label), entry->grid->Path());
        // The first failed write shows its message and stops. Files already written are then not
        // named in the status bar.
        if (Status status = WriteFileAtomically(file, entry->profile.CsvText()); !status) {
            form_.UserDialogs().ShowMessage(ToQString(status.message()));
            return;
        }
        written << FromPath(file);
    }
    if (!written.isEmpty())
        form_.Status().SetPanelText(kSaveMessages, QStringLiteral("Saved ") + written.join(QStringLiteral(", ")));
}

void LattixCommands::StartDigitising()
{
    // Any polygon already being digitised is replaced by an empty one. The menus and the
    // left-button mode then follow the new state.
    POLYGON polygon;
    polygon.colour = kDigitisedColour;
    polygon.vertexMarkers = 1;
    form_.Digitised() = std::move(polygon);
    UpdateDigitiseMenu();
    UpdateLeftButtonMode();
    form_.UpdateOverlayShapes();
}

void LattixCommands::PointDigitised(GridTile* tile, QPoint offset)
{
    // Points count only while a polygon exists, that is, between StartDigitising and
    // ClearDigitised.
    if (!form_.Digitised()) return;
    const std::optional<QPointF> world = tile->WorldAt(offset);
    if (!world) return;
    form_.Digitised()->addVertex(world->x(), world->y());
    form_.UpdateOverlayShapes();
}

void LattixCommands::UndoLastPoint()
{
    std::optional<POLYGON>& digitised = form_.Digitised();
    if (!digitised || digitised->vertices.empty()) return;
    // The polygon is rebuilt from every vertex except the last, with the same colour and markers.
    // With four vertices, the loop copies indices 0 to 2.
    POLYGON shorter;
    shorter.colour = digitised->colour;
    shorter.vertexMarkers = digitised->vertexMarkers;
    for (std::size_t i = 0; i + 1 < digitised->vertices.size(); ++i) shorter.addVertex(digitised->vertices[i]);
    digitised = std::move(shorter);
    form_.UpdateOverlayShapes();
}

void LattixCommands::ClearDigitised()
{
    // Once the polygon is reset, UpdateDigitiseMenu disables the end items and the left button
    // goes back to profile or zoom.
    form_.Digitised().reset();
    UpdateDigitiseMenu();
    UpdateLeftButtonMode();
    form_.UpdateOverlayShapes();
}

bool LattixCommands::SaveDigitised(bool loadAsOverlay)
{
    std::optional<POLYGON>& digitised = form_.Digitised();
    // No polygon means nothing to save, and false is returned without any message.
    if (!digitised) return false;
    // A region needs three corners; fewer would write a table MapInfo cannot draw.
    if (digitised->vertices.size() < 3) {
        // With two points, the user is told and the polygon is kept, so more points can still be
        // added.
        form_.UserDialogs().ShowMessage(QStringLiteral("A polygon needs at least three points: nothing saved."));
        return false;
    }
    const QList<GridViewEntryPtr> selected = form_.SelectedEntries();
    // The first selected entry chooses both the dialog's start folder and the coordinate system.
    // With no selection, the current folder and the fallback system are used.
    const GridViewEntryPtr grid = selected.isEmpty() ? GridViewEntryPtr() : selected.first();
    FileDialogOptions options;
    options.title = QStringLiteral("Save polygon");
    options.filter = QStringLiteral("MapInfo TAB (*.tab)|*.tab");
    options.defaultExtension = QStringLiteral("tab");
    options.fileName = QStringLiteral("Poly_Clip.tab");
    options.initialFolder = grid ? QFileInfo(grid->path).absolutePath() : QDir::currentPath();
    const std::optional<QString> file = form_.UserDialogs().SaveFileName(options);
    if (!file) return false;
    // The polygon is in the grid's coordinates, whose projection the grid does not record.
    const std::string coordSys = grid && grid->grid && grid->grid->IsLoaded()
                                     ? GridNonEarthCoordSys(*grid->grid)
                                     : std::string("CoordSys NonEarth Units \"m\"");
    // A closed copy is written, so the polygon on screen stays open and can still be extended.
    POLYGON closed = *digitised;
    closed.closeRing();
    const std::vector<MapInfoField> fields = {{"Line", 1, 20, 0}, {"Length", 5, 0, 0}};
    Result<std::unique_ptr<MapInfoTableWriter>> writer =
        MapInfoTableWriter::Create(ToPath(*file), coordSys, std::nullopt, fields);
    // Each later step runs only if every step before it succeeded. The first failure's message is
    // the one shown.
    Status status = writer ? Status::Ok() : writer.status();
    if (status)
        status = (*writer)->WriteLine(closed.vertices, true, {"", GeneralNumberText(closed.lengthOf())}, 1,
                                      kDigitisedColour);
    if (status) status = (*writer)->Commit({});
    if (!status) {
        form_.UserDialogs().ShowMessage(ToQString(status.message()));
        return false;
    }
    form_.Status().SetPanelText(kSaveMessages, QStringLiteral("Saved MapInfo Table OK"));
    // The saved table's name is remembered for LoadRecentOverlay.
    settings::WriteSetting(QStringLiteral("Overlay.FileName"), *file, settings::kLattixSection);
    if (loadAsOverlay) {
        // Digitising ends before the table is loaded, so the menus and the left-button mode are
        // already reset when the overlay appears.
        ClearDigitised();
        form_.SetOverlay(*file);
    }
    return true;
}

void LattixCommands::LoadOverlay()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Load overlay");
    options.filter = QString::fromLatin1(kOpenFilter);
    options.filterIndex = 5;
    options.initialFolder = QDir::currentPath();
    // Only a chosen path that is an existing regular file is loaded. A cancel, or a name that is
    // not a file, does nothing.
    if (const std::optional<QString> file = form_.UserDialogs().OpenFileName(options);
        file && QFileInfo(*file).isFile())
        form_.SetOverlay(*file);
}

void LattixCommands::LoadRecentOverlay()
{
    // Reads the name stored by SaveDigitised; it is empty until a table has been saved.
    const QString path = settings::ReadSetting(QStringLiteral("Overlay.FileName"), settings::kLattixSection);
    if (path.isEmpty()) {
        form_.UserDialogs().ShowMessage(QStringLiteral("Select a MapInfo TAB file first!"));
        return;
    }
    form_.SetOverlay(path);
}

void LattixCommands::UpdateDigitiseMenu()
{
    // These four items follow whether a polygon exists. The start item is never changed here.
    const bool digitising = form_.Digitised().has_value();
    LattixMenus& m = form_.Menus();
    m.DigitiseEndSave->setEnabled(digitising);
    m.DigitiseSave->setEnabled(digitising);
    m.DigitiseClear->setEnabled(digitising);
    m.DigitiseUndo->setEnabled(digitising);
}

void LattixCommands::UpdateLeftButtonMode()
{
    GridTileArea& tiles = form_.Tiles();
    // Precedence is digitising first, then profile drawing, then drag zoom.
    if (form_.Digitised()) {
        tiles.SetLeftButtonMode(GridTileArea::LeftButtonMode::Digitise);
    } else if (form_.Menus().DrawProfile->isChecked()) {
        tiles.SetLeftButtonMode(GridTileArea::LeftButtonMode::Profile);
    } else {
        tiles.SetLeftButtonMode(GridTileArea::LeftButtonMode::Zoom);
    }
}

void LattixCommands::DoubleClicked(GridTile* tile)
{
    const GridViewEntryPtr& entry = tile->Entry();
    // The busy check comes last, so a tile without a picture never shows the busy notice.
    if (!entry || !entry->Shown() || RefuseWhileBusy()) return;
    FileDialogOptions options;
    options.title = QStringLiteral("Save picture");
    options.filter = QStringLiteral("Bitmap (*.bmp)|*.bmp|PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg");
    options.defaultExtension = QStringLiteral("bmp");
    options.initialFolder = QFileInfo(entry->path).absolutePath();
    const std::optional<QString> file = form_.UserDialogs().SaveFileName(options);
    if (!file) return;
    const std::shared_ptr<GridDataDB> grid = entry->grid;
    // The picture is drawn again from the grid with the tile's settings, rather than saving the
    // tile's screen image.
    const GridDisplaySettings settings = entry->display.settings;
    const std::filesystem::path target = ToPath(*file);
    form_.Task().Start(
        [grid, settings, target](TaskProgress& progress) -> Status {
            GridPicture picture;
            // A failed or cancelled render returns its own Status, and nothing is saved.
            if (Status drawn = GridRenderer::Render(*grid, settings, picture, progress); !drawn) return drawn;
            const GridImageExport saved = SaveGridImage(*grid, picture, target, GridNonEarthCoordSys(*grid));
            if (!saved.status)
                return Status::Error("File Error - Filename: " + saved.lastFile.string() + "\n" +
                                     saved.status.message());
            return Status::Ok();
        },
        [this, target](Status saved) {
            if (!saved) {
                // A cancelled save shows no message, and the status panel is left unchanged.
                if (!saved.cancelled()) form_.UserDialogs().ShowMessage(ToQString(saved.message()));
                return;
            }
            form_.Status().SetPanelText(kSaveMessages, QStringLiteral("Saved ") + FromPath(target));
        });
}

}  // namespace vorlix::ui
