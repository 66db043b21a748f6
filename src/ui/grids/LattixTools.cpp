// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/LattixTools.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "core/grids/GridOverlayTools.h"
#include "core/grids/GridTools.h"
#include "core/util/Numbers.h"
#include "settings/SettingsStore.h"
#include "ui/common/BackgroundTask.h"
#include "ui/common/PanelStatusBar.h"
#include "ui/common/QtText.h"
#include "ui/grids/LattixCommands.h"
#include "ui/grids/LattixMenus.h"
#include "ui/grids/LattixSidePanel.h"
#include "ui/grids/TLattixForm.h"

namespace vorlix::ui {

namespace {

// The panel index that Run passes to SetPanelText for the busy and completion texts.
constexpr int kToolMessages = 4;

/// The loaded grids among the selected ones, in list order.
std::vector<std::shared_ptr<GridDataDB>> LoadedGrids(const TLattixForm& form)
{
    std::vector<std::shared_ptr<GridDataDB>> grids;
    for (const GridViewEntryPtr& entry : form.SelectedEntries()) {
        // Synthetic entries, such as the "[TERNARY]" image that Ternary adds, are skipped. So are
        // entries with no grid and grids that are not loaded.
        if (!entry->synthetic && entry->grid && entry->grid->IsLoaded()) grids.push_back(entry->grid);
    }
    return grids;
}

/// Writes `grid` to `path` as it is (no extension added, no question); the failure's message, or nothing.
QString Write(GridDataDB& grid, const std::filesystem::path& path, LattixTools::Outcome& outcome)
{
    // On failure the status message is stored in outcome.failure and also returned, and the
    // callers stop their loops when it is non-empty. On success only the file name, not the full
    // path, is added to outcome.written.
    if (Status status = grid.WriteGeosoftGrid(path, false); !status) {
        outcome.failure = ToQString(status.message());
        return outcome.failure;
    }
    outcome.written << FromPath(path.filename());
    return {};
}

}  // namespace

// The form is the QObject parent, so this object lives as long as the form. The Clip and
// ClipInside lambdas choose the outside or the inside clip.
LattixTools::LattixTools(TLattixForm& form) : QObject(&form), form_(form)
{
    LattixMenus& m = form.Menus();
    connect(m.Difference, &QAction::triggered, this, &LattixTools::Difference);
    connect(m.Ternary, &QAction::triggered, this, &LattixTools::Ternary);
    connect(m.Clip, &QAction::triggered, this, [this] { Clip(false); });
    connect(m.ClipInside, &QAction::triggered, this, [this] { Clip(true); });
    connect(m.TrimCells, &QAction::triggered, this, &LattixTools::TrimCells);
    connect(m.ShiftOrigin, &QAction::triggered, this, &LattixTools::ShiftOrigin);
    connect(m.SeparateByGrid, &QAction::triggered, this, &LattixTools::SeparateByGrid);
    connect(m.SplitByPolygon, &QAction::triggered, this, &LattixTools::SplitByPolygon);
    connect(m.GridFromPolygon, &QAction::triggered, this, &LattixTools::GridFromPolygon);
    connect(m.StationFiles, &QAction::triggered, this, &LattixTools::StationFiles);
}

bool LattixTools::IpAutoLoad() const
{
    // The check box is read at each call, so a change on the Options page takes effect at the next
    // tool run.
    return form_.Side().CheckBoxIpAutoLoad->isChecked();
}

bool LattixTools::AutoRunClipSetting()
{
    // Only the text "true" in any letter case turns the setting on. Any other text gives false.
    return settings::ReadSetting(QStringLiteral("AutoRunIPCLip.IP"), settings::kLattixSection)
               .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

void LattixTools::AutoRunClip()
{
    // Runs an outside clip and closes the window after a successful clip.
    ClipGrids(false, true);
}

void LattixTools::Run(Work work, const QString& completion, bool closeAfterwards)
{
    // Only one background task runs at a time. A request made while a task is running is dropped,
    // and a message is shown instead of queuing it.
    if (form_.Task().IsRunning()) {
        form_.Status().SetPanelText(kToolMessages, QStringLiteral("Busy: wait for the grids to be drawn."));
        return;
    }
    form_.Task().Start(std::move(work), [this, completion, closeAfterwards](Outcome outcome) {
        if (!outcome.failure.isEmpty()) form_.UserDialogs().ShowMessage(outcome.failure);
        // Closing happens only on success, and it skips the reload. After a failure, the window
        // stays open.
        if (closeAfterwards && outcome.failure.isEmpty()) {
            form_.close();
            return;
        }
        form_.Status().SetPanelText(kToolMessages, outcome.failure.isEmpty() ? completion : QString());
        // The outputs join the shown grids when they are listed in the window's folder.
        QStringList select;
        // The selection is read when the task ends, not when it starts. For example, with "a.grd"
        // selected and "a_CLIP.grd" written, the folder is reloaded with both names asked to be
        // selected, so the output shows once it is listed.
        for (const QString& path : form_.Side().SelectedPaths()) select << QFileInfo(path).fileName();
        select << outcome.written;
        form_.ReloadFolder(select);
    });
}

bool LattixTools::RequireOverlay(const QString& code)
{
    // The `code` suffix is added only to the "no overlay" message. A path that is set but does not
    // name an existing file gets the second message instead.
    if (form_.OverlayPath().isEmpty()) {
        form_.UserDialogs().ShowMessage(QStringLiteral("Select a MapInfo TAB file first!") + code);
        return false;
    }
    if (!QFileInfo(form_.OverlayPath()).isFile()) {
        form_.UserDialogs().ShowMessage(QStringLiteral("Overlay MapInfo TAB file name is invalid!"));
        return false;
    }
    return true;
}

bool LattixTools::ConfirmOverwrite(const QString& question, const QString& path)
{
    // A path that does not exist needs no question. For an existing file, only Ok allows the
    // overwrite; Cancel or closing the dialog both mean no.
    if (!QFileInfo::exists(path)) return true;
    return form_.UserDialogs().Ask(
               QStringLiteral("Confirm overwrite file"),
               question + QStringLiteral("\r\n") + path + QStringLiteral("\r\nDo you want to overwrite?"),
               {DialogButton::Ok, DialogButton::Cancel}) == DialogButton::Ok;
}

int LattixTools::AskAttributeIndex()
{
    const std::optional<QString> answer = form_.UserDialogs().InputText(
        QStringLiteral("Attribute Index"), QStringLiteral("Enter Polygon Attribute Index (starts at zero)"),
        QStringLiteral("0"));
    // -1 means the user cancelled or gave a bad answer. Callers test for a negative result.
    if (!answer) return -1;
    const std::optional<std::int32_t> index = ParseDecimalInteger(TrimBlanks(FromQString(*answer)));
    // Blanks are trimmed first, so " 3 " gives 3. "x" or "-1" shows the message and gives -1.
    if (!index || *index < 0) {
        form_.UserDialogs().ShowMessage(QStringLiteral("'%1' is not a valid attribute index.").arg(*answer));
        return -1;
    }
    return *index;
}

void LattixTools::Difference()
{
    const auto grids = LoadedGrids(form_);
    // Only the first two loaded grids in list order are used, and any extra ones are ignored. With
    // fewer than two, nothing happens and no message is shown.
    if (grids.size() < 2) return;
    if (!SameGridShape(*grids[0], *grids[1])) {
        form_.UserDialogs().ShowMessage(QString::fromLatin1(kGridsNotEqualMessage));
        return;
    }
    const std::optional<std::filesystem::path> output = LattixCommands::AskGridOutput(form_.UserDialogs(), *grids[0]);
    if (!output) return;
    const std::filesystem::path target = *output;
    // The shared pointers are captured, which keeps both grids alive while the task runs.
    const std::shared_ptr<GridDataDB> a = grids[0];
    const std::shared_ptr<GridDataDB> b = grids[1];
    Run(
        [a, b, target](TaskProgress& progress) {
            progress.Begin("Difference", 0);
            Outcome outcome;
            // The difference is made on a copy: the shown grid keeps its own cells.
            GridDataDB difference = *a;
            if (Status status = SubtractGrid(difference, *b); !status) {
                outcome.failure = ToQString(status.message());
                return outcome;
            }
            // Any write failure is already stored in `outcome`, so the returned text is not needed
            // here.
            Write(difference, target, outcome);
            return outcome;
        },
        QStringLiteral("Output Completed"), false);
}

void LattixTools::Ternary()
{
    const auto grids = LoadedGrids(form_);
    // Only the first three loaded grids are used, in list order as red, green and blue.
    if (grids.size() < 3) return;
    if (!SameGridShape(*grids[0], *grids[1]) || !SameGridShape(*grids[0], *grids[2])) {
        form_.UserDialogs().ShowMessage(QString::fromLatin1(kGridsNotEqualMessage));
        return;
    }
    // Ternary starts its task directly instead of through Run, so it checks IsRunning itself. It
    // returns without the busy message that Run shows.
    if (form_.Task().IsRunning()) return;
    // The copies are made here, before the task starts, so the worker never reads grids that the
    // window is showing.
    const std::shared_ptr<GridDataDB> red = std::make_shared<GridDataDB>(*grids[0]);
    const std::shared_ptr<GridDataDB> green = std::make_shared<GridDataDB>(*grids[1]);
    const std::shared_ptr<GridDataDB> blue = std::make_shared<GridDataDB>(*grids[2]);
    form_.Task().Start(
        [red, green, blue](TaskProgress& progress) -> Result<RgbaImage> {
            progress.Begin("Ternary image", 0);
            // The red grid's display scale is applied to all three channels.
            return TernaryImage(*red, *green, *blue, red->DisplayScale());
        },
        [this, red](Result<RgbaImage> image) {
            if (!image) {
                form_.UserDialogs().ShowMessage(ToQString(image.message()));
                return;
            }
            auto entry = std::make_shared<GridViewEntry>();
            entry->grid = red;
            entry->image = TakePictureImage(*image);
            entry->image.setText(QStringLiteral("hint"), QStringLiteral("RGB TERNARY IMAGE"));
            entry->ready = true;
            // Marking the entry synthetic keeps LoadedGrids from ever picking this image as an
            // input.
            entry->synthetic = true;
            form_.AddSyntheticEntry(QStringLiteral("[TERNARY]"), entry);
        });
}

void LattixTools::Clip(bool inside)
{
    // With "IP Auto Load" a clip closes the window, unless the clip runs by itself at start (which closes it).
    ClipGrids(inside, IpAutoLoad() && !AutoRunClipSetting());
}

void LattixTools::ClipGrids(bool inside, bool closeAfterwards)
{
    if (!RequireOverlay(QStringLiteral(" - ERR 01"))) return;
    const bool automaticNames = form_.Menus().UseAutoClipNames->isChecked();
    std::vector<std::pair<std::shared_ptr<GridDataDB>, std::filesystem::path>> jobs;
    for (const std::shared_ptr<GridDataDB>& grid : LoadedGrids(form_)) {
        const std::filesystem::path output = ClipOutputPath(grid->Path(), automaticNames);
        // With IP Auto Load on, existing outputs are overwritten without a question. A grid whose
        // overwrite is declined is left out, and if every grid is declined, nothing runs.
        if (!IpAutoLoad() && !ConfirmOverwrite(QStringLiteral("Output Clipped file Exists!"), FromPath(output)))
            continue;
        jobs.emplace_back(grid, output);
    }
    if (jobs.empty()) return;
    const std::filesystem::path overlayPath = ToPath(form_.OverlayPath());
    Run(
        [jobs, overlayPath, inside](TaskProgress& progress) {
            Outcome outcome;
            // The overlay is read once, inside the task, and is shared by all the clips.
            Result<GridOverlay> overlay = ReadGridOverlay(overlayPath);
            if (!overlay) {
                outcome.failure = ToQString(overlay.message());
                return outcome;
            }
            progress.Begin("Clipping grids", static_cast<std::int64_t>(jobs.size()));
            // The loop stops on a cancel or at the first write failure. Outputs written before
            // that stay in outcome.written and are selected after the reload.
            for (std::size_t i = 0; i < jobs.size() && !progress.IsCancelled(); ++i) {
                // The clip is made on a copy, so the shown grid keeps its cells.
                GridDataDB clipped = *jobs[i].first;
                ClipGrid(clipped, *overlay, inside);
                if (!Write(clipped, jobs[i].second, outcome).isEmpty()) break;
                progress.Advance(static_cast<std::int64_t>(i + 1));
            }
            return outcome;
        },
        QStringLiteral("Clip Completed"), closeAfterwards);
}

void LattixTools::TrimCells()
{
    const QString marginText = form_.Side().EditTrimMargin->text().trimmed();
    // Text that does not parse gives 0, and 0 or a negative margin means no trimming is done.
    const int margin = ParseDecimalInteger(FromQString(marginText)).value_or(0);
    if (margin <= 0) return;
    std::vector<std::pair<std::shared_ptr<GridDataDB>, std::filesystem::path>> jobs;
    for (const std::shared_ptr<GridDataDB>& grid : LoadedGrids(form_)) {
        // The output name is built from the margin text, not the parsed number, so a text of "020"
        // trims 20 cells but puts "020" in the name. Outputs go to the process's current
        // directory, which need not be the folder the window lists.
        const QString output = QDir::current().filePath(ToQString(TrimOutputName(*grid, FromQString(marginText))));
        if (!ConfirmOverwrite(QStringLiteral("Output file Exists!"), output)) continue;
        jobs.emplace_back(grid, ToPath(output));
    }
    if (jobs.empty()) return;
    Run(
        [jobs, margin](TaskProgress& progress) {
            Outcome outcome;
            progress.Begin("Trimming grids", static_cast<std::int64_t>(jobs.size()));
            for (std::size_t i = 0; i < jobs.size() && !progress.IsCancelled(); ++i) {
                GridDataDB trimmed = *jobs[i].first;
                TrimColumns(trimmed, margin);
                if (!Write(trimmed, jobs[i].second, outcome).isEmpty()) break;
                progress.Advance(static_cast<std::int64_t>(i + 1));
            }
            return outcome;
        },
        QStringLiteral("Output Completed"), false);
}

void LattixTools::ShiftOrigin()
{
    std::vector<std::pair<std::shared_ptr<GridDataDB>, std::filesystem::path>> jobs;
    for (const std::shared_ptr<GridDataDB>& grid : LoadedGrids(form_)) {
        // The outputs go to the current directory, and each existing file needs confirmation as
        // with trimming.
        const QString output = QDir::current().filePath(ToQString(ShiftOutputName(*grid)));
        if (!ConfirmOverwrite(QStringLiteral("Output file Exists!"), output)) continue;
        jobs.emplace_back(grid, ToPath(output));
    }
    if (jobs.empty()) return;
    Run(
        [jobs](TaskProgress& progress) {
            Outcome outcome;
            progress.Begin("Shifting grids", static_cast<std::int64_t>(jobs.size()));
            for (std::size_t i = 0; i < jobs.size() && !progress.IsCancelled(); ++i) {
                GridDataDB shifted = *jobs[i].first;
                vorlix::ShiftOrigin(shifted);
                if (!Write(shifted, jobs[i].second, outcome).isEmpty()) break;
                progress.Advance(static_cast<std::int64_t>(i + 1));
            }
            return outcome;
        },
        QStringLiteral("Output Completed"), IpAutoLoad());
}

void LattixTools::SeparateByGrid()
{
    const auto grids = LoadedGrids(form_);
    if (grids.empty()) return;
    FileDialogOptions options;
    options.title = QStringLiteral("Class grid");
    options.filter = QStringLiteral("Geosoft (*.grd)|*.grd|ER Mapper (*.ers)|*.ers|All Supported Grids|*.grd;*.ers");
    // The filter is a "|"-separated list of caption and pattern pairs. Index 3 picks the third
    // pair, "All Supported Grids".
    options.filterIndex = 3;
    options.initialFolder = QDir::currentPath();
    const std::optional<QString> file = form_.UserDialogs().OpenFileName(options);
    if (!file) return;
    const std::filesystem::path classPath = ToPath(*file);
    const std::filesystem::path folder = ToPath(QDir::currentPath());
    Run(
        [grids, classPath, folder](TaskProgress& progress) {
            Outcome outcome;
            progress.Begin("Separating grids", static_cast<std::int64_t>(grids.size()));
            // The class grid is read once and used to split every selected grid.
            GridDataDB classes(classPath);
            if (Status read = classes.ReadGrid(); !read) {
                outcome.failure = ToQString(read.message());
                return outcome;
            }
            for (std::size_t i = 0; i < grids.size() && !progress.IsCancelled(); ++i) {
                auto parts = SeparateByClasses(*grids[i], classes);
                if (!parts) {
                    outcome.failure = ToQString(parts.message());
                    break;
                }
                for (auto& [name, part] : *parts) {
                    // A write failure returns at once, so no later part and no later grid is
                    // written.
                    if (!Write(part, folder / name, outcome).isEmpty()) return outcome;
                }
                progress.Advance(static_cast<std::int64_t>(i + 1));
            }
            return outcome;
        },
        QStringLiteral("Output Completed"), false);
}

void LattixTools::SplitByPolygon()
{
    if (!RequireOverlay(QStringLiteral(" ERR 04"))) return;
    const auto grids = LoadedGrids(form_);
    if (grids.empty()) return;
    const int attribute = AskAttributeIndex();
    if (attribute < 0) return;
    // Only the first loaded grid is split. There is no overwrite question; the parts are written
    // into the current directory under the names that SplitGridByPolygonAttribute gives them.
    const std::shared_ptr<GridDataDB> grid = grids.front();
    const std::filesystem::path overlayPath = ToPath(form_.OverlayPath());
    const std::filesystem::path folder = ToPath(QDir::currentPath());
    Run(
        [grid, overlayPath, attribute, folder](TaskProgress& progress) {
            Outcome outcome;
            progress.Begin("Splitting the grid", 0);
            Result<GridOverlay> overlay = ReadGridOverlay(overlayPath);
            if (!overlay) {
                outcome.failure = ToQString(overlay.message());
                return outcome;
            }
            for (auto& [name, part] : SplitGridByPolygonAttribute(*grid, *overlay, attribute)) {
                // Cancelling is checked before each part is written, so the parts written up to
                // that point stay on disk.
                if (progress.IsCancelled() || !Write(part, folder / name, outcome).isEmpty()) break;
            }
            return outcome;
        },
        QStringLiteral("Output Completed"), false);
}

void LattixTools::GridFromPolygon()
{
    if (!RequireOverlay(QStringLiteral(" ERR 03"))) return;
    const auto grids = LoadedGrids(form_);
    if (grids.empty()) return;
    const int attribute = AskAttributeIndex();
    if (attribute < 0) return;
    FileDialogOptions options;
    options.title = QStringLiteral("Save Grid File");
    options.defaultExtension = QStringLiteral("grd");
    options.filter = QStringLiteral("Grid Files (*.grd)|*.grd|All Files (*.*)|*.*");
    options.initialFolder = QDir::currentPath();
    const std::optional<QString> file = form_.UserDialogs().SaveFileName(options);
    if (!file) return;
    const std::shared_ptr<GridDataDB> grid = grids.front();
    const std::filesystem::path overlayPath = ToPath(form_.OverlayPath());
    const std::filesystem::path target = ToPath(*file);
    // The two paths are compared as values as they stand. The question runs before any task, so
    // refusing here starts nothing.
    if (target == grid->Path()) {
        form_.UserDialogs().ShowMessage(QStringLiteral("Can't overwrite original grid file!"));
        return;
    }
    Run(
        [grid, overlayPath, attribute, target](TaskProgress& progress) {
            Outcome outcome;
            progress.Begin("Grid from polygons", 0);
            Result<GridOverlay> overlay = ReadGridOverlay(overlayPath);
            if (!overlay) {
                outcome.failure = ToQString(overlay.message());
                return outcome;
            }
            GridDataDB made = GridFromPolygonAttribute(*grid, *overlay, attribute);
            Write(made, target, outcome);
            return outcome;
        },
        QStringLiteral("Output Completed"), false);
}

void LattixTools::StationFiles()
{
    if (!RequireOverlay(QStringLiteral(" ERR 02"))) return;
    Dialogs& dialogs = form_.UserDialogs();
    // Each answer is converted to a std::string. A cancelled question stays empty, so
    // ParseStationFileAnswers decides how to handle it.
    auto ask = [&dialogs](const char* caption, const char* prompt, const char* value) -> std::optional<std::string> {
        const std::optional<QString> answer =
            dialogs.InputText(QString::fromLatin1(caption), QString::fromLatin1(prompt), QString::fromLatin1(value));
        if (!answer) return std::nullopt;
        return FromQString(*answer);
    };
    // All four questions are asked in this order, even when an earlier one was cancelled.
    const auto direction = ask("Direction (NS or EW)?", "Enter NS or EW line direction...", "NS");
    const auto lineSpacing = ask("Line Spacing?", "Enter line spacing...", "200");
    const auto stationSpacing = ask("Stn Spacing?", "Enter station spacing...", "50");
    const auto startLine = ask("Start Line?", "Enter start line...", "529000");
    const Result<StationFileOptions> options =
        ParseStationFileAnswers(direction, lineSpacing, stationSpacing, startLine);
    if (!options) {
        dialogs.ShowMessage(ToQString(options.message()));
        return;
    }
    // The selected grids are collected only after the answers have been parsed. With no loaded
    // grid, the answers are discarded and nothing runs.
    const auto grids = LoadedGrids(form_);
    if (grids.empty()) return;
    const std::filesystem::path overlayPath = ToPath(form_.OverlayPath());
    const StationFileOptions chosen = *options;
    Run(
        [grids, overlayPath, chosen](TaskProgress& progress) {
            Outcome outcome;
            Result<GridOverlay> overlay = ReadGridOverlay(overlayPath);
            if (!overlay) {
                outcome.failure = ToQString(overlay.message());
                return outcome;
            }
            progress.Begin("Station files", static_cast<std::int64_t>(grids.size()));
            for (std::size_t i = 0; i < grids.size() && !progress.IsCancelled(); ++i) {
                // WriteStationFiles writes its own files and returns their paths. Only their file
                // names are added to the outputs to select.
                auto files = WriteStationFiles(*grids[i], *overlay, chosen);
                if (!files) {
                    outcome.failure = ToQString(files.message());
                    break;
                }
                for (const std::filesystem::path& file : *files) outcome.written << FromPath(file.filename());
                progress.Advance(static_cast<std::int64_t>(i + 1));
            }
            return outcome;
        },
        QStringLiteral("Output Completed"), false);
}

}  // namespace vorlix::ui
