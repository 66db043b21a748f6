// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

#include "core/geo/POLYGON.h"
#include "core/geo/VEC.h"
#include "core/grids/GridOverlayTools.h"
#include "core/grids/GridViewLayout.h"
#include "ui/common/Dialogs.h"
#include "ui/grids/GridViewEntry.h"

class QSplitter;

namespace vorlix::ui {

class BackgroundTask;
class GridColourBarChart;
class GridHistogramChart;
class GridTile;
class GridTileArea;
class LattixCommands;
class LattixMenus;
class LattixSidePanel;
class LattixTools;
class MemoEdit;
class PanelStatusBar;
class TMultiProfileForm;

/// The grid window ("Lattix"): the grid files of a folder as coloured tiles side by side, with the histogram and
/// colour bar of the first selected grid, the cursor echoed on every tile, profiles across the shown grids,
/// digitising, details, and the grid tools. The window coordinates: the side panel, the tile area, the charts,
/// the commands (LattixCommands) and the tools (LattixTools) are classes of their own.
///
/// Grids are read and drawn as background work, each tile showing as soon as its grid is drawn; every tile has its
/// own display settings and picture, so tiles, the histogram chart and profiles never share a grid's settings.
class TLattixForm : public QMainWindow {
    Q_OBJECT

public:
    /// Opens the first of `grids` (the others of its folder are listed too; every given one is selected).
    TLattixForm(Dialogs& dialogs, const QStringList& grids = {}, QWidget* parent = nullptr);
    ~TLattixForm() override;

    /// Makes `path` the current grid: lists its folder, selects it and shows it.
    void OpenGrid(const QString& path);
    /// Lays out the selected grids and draws those not drawn yet (all of them after a settings change).
    void DisplayStep();
    /// Shows a part of the window by its caption: the side pages "Files" and "Options", the charts "Histogram" and
    /// "Colour Bar"; several joined by "+". False when a caption names none of them.
    bool ShowPage(const QString& captions);
    /// Dropped files: the first only; a grid opens, a MapInfo table becomes the overlay, others are ignored.
    void DropFiles(const QList<QUrl>& urls);
    /// Draws every shown grid again with the current settings.
    void Refresh();
    /// Reads the folder again and selects these file names (the outputs of a tool, for instance).
    void ReloadFolder(const QStringList& select);
    /// Adds a picture made in the window to the file list as `name`, with its own tile, and selects it too.
    void AddSyntheticEntry(const QString& name, const GridViewEntryPtr& entry);

    // ---- state the commands and tools use ----
    Dialogs& UserDialogs() const { return dialogs_; }
    BackgroundTask& Task() const { return *task_; }
    LattixSidePanel& Side() const { return *side_; }
    GridTileArea& Tiles() const { return *Panel1; }
    LattixMenus& Menus() const { return *menus_; }
    PanelStatusBar& Status() const { return *StatusBar1; }
    GridHistogramChart& HistogramChart() const { return *Chart1; }
    GridColourBarChart& ColourBarChart() const { return *Chart2; }
    MemoEdit& Details() const { return *details_; }
    TMultiProfileForm* ProfileForm() const { return profileForm_; }
    LattixTools& Tools() const { return *tools_; }
    LattixCommands& Commands() const { return *commands_; }

    QString CurrentPath() const { return currentPath_; }
    GridViewEntryPtr EntryOf(const QString& path) const { return entries_.value(path); }
    /// The selected grids in list order (whether drawn yet or not).
    QList<GridViewEntryPtr> SelectedEntries() const;
    GridViewLayout Layout() const;
    bool IsBusy() const;
    bool IsStarted() const { return started_; }

    QString OverlayPath() const { return overlayPath_; }
    const GridOverlay* Overlay() const { return overlay_ ? &*overlay_ : nullptr; }
    /// Loads an overlay table (stored as the recent overlay); a clear message when it cannot be read.
    bool SetOverlay(const QString& path);
    void ClearOverlay();
    /// The shapes drawn over the tiles: the overlay's polygons, the digitised polygon and the profile line.
    void UpdateOverlayShapes();

    /// The digitised polygon, while digitising.
    std::optional<POLYGON>& Digitised() { return digitised_; }
    std::optional<VEC>& ProfileLine() { return profileLine_; }
    TMultiProfileForm& EnsureProfileForm();

    /// The folder of the colour files: "lut" beside the program.
    static QString ColourTableFolder();

signals:
    /// The window has shown and every tile of its first display has drawn.
    void Started();
    /// A display step has ended: every shown tile is drawn (or shows why it could not be).
    void DisplayFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void ConnectHandlers();
    void LoadOptions();
    GridDisplaySettings CurrentSettings() const;
    void StartLoading(const QList<GridViewEntryPtr>& jobs);
    void TileLoaded(const GridViewEntryPtr& entry);
    void DisplayEnded();
    void FillCharts();
    void UpdateCaption(const QStringList& paths);
    void TileHovered(GridTile* tile, QPoint offset);
    void TileMiddleClicked(GridTile* tile, QPoint offset);
    void WheelTurned(int delta, Qt::KeyboardModifiers modifiers);
    void HistogramTitleClicked();
    void SetLimitsToggled(bool on);
    void RebuildRecent(const QString& currentFile);
    void OpenDialog();
    void ShowHistogram(bool show);
    void ShowColourBar(bool show);

    Dialogs& dialogs_;
    QStringList startGrids_;
    QHash<QString, GridViewEntryPtr> entries_;
    QString currentPath_;
    QString overlayPath_;
    std::optional<GridOverlay> overlay_;
    std::optional<POLYGON> digitised_;
    std::optional<VEC> profileLine_;
    bool refresh_ = false;
    bool recompute_ = false;
    bool displayPending_ = false;
    bool shown_ = false;
    bool started_ = false;
    bool lastHistogramMode_ = true;

    LattixMenus* menus_ = nullptr;
    LattixSidePanel* side_ = nullptr;
    GridTileArea* Panel1 = nullptr;
    GridHistogramChart* Chart1 = nullptr;
    GridColourBarChart* Chart2 = nullptr;
    MemoEdit* details_ = nullptr;
    PanelStatusBar* StatusBar1 = nullptr;
    TMultiProfileForm* profileForm_ = nullptr;
    LattixCommands* commands_ = nullptr;
    LattixTools* tools_ = nullptr;
    /// Declared last, destroyed first: its destructor stops work that reads the grids.
    std::unique_ptr<BackgroundTask> task_;
};

/// Opens a grid window for these grid files (".grd", ".ers"), shown on top of `parent`'s window, and returns it;
/// the window deletes itself when closed.
TLattixForm* OpenGridWindow(Dialogs& dialogs, const QStringList& grids, QWidget* parent = nullptr);

}  // namespace vorlix::ui
