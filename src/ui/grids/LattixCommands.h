// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "core/grids/GridDataDB.h"
#include "ui/common/Dialogs.h"

namespace vorlix::ui {

class GridTile;
class TLattixForm;

/// The grid window's file, details, profile, digitising and overlay commands. Writing pictures, grids, XYZ text
/// and statistics runs as background work.
class LattixCommands : public QObject {
    Q_OBJECT

public:
    /// The filter of the grid window's open dialogs.
    static constexpr const char* kOpenFilter =
        "Geosoft (*.grd)|*.grd|ER Mapper (*.ers)|*.ers|All Supported Grids|*.grd;*.ers|MapInfo TAB (*.tab)|*.tab|All "
        "Supported Files|*.grd;*.ers;*.tab";

    explicit LattixCommands(TLattixForm& form);

    /// The grid save dialog and the writer's checks for saving `grid` there: refuses the grid's own file and asks
    /// before overwriting. The path to write, or nothing.
    static std::optional<std::filesystem::path> AskGridOutput(Dialogs& dialogs, const GridDataDB& grid);

    void SaveHistogramTexts();
    void SaveHistogramImages();
    void SaveImages();
    void SaveGrid();
    void SaveXyz();
    void ViewDetails();

    void DrawProfileToggled(bool on);
    void ProfileDrawn(GridTile* tile, QPoint start, QPoint end);
    void SaveProfiles();

    void StartDigitising();
    void PointDigitised(GridTile* tile, QPoint offset);
    void UndoLastPoint();
    void ClearDigitised();
    /// Writes the digitised polygon as a MapInfo table; with `loadAsOverlay` it ends digitising and the table
    /// becomes the overlay. False when nothing was written.
    bool SaveDigitised(bool loadAsOverlay);

    void LoadOverlay();
    void LoadRecentOverlay();

private:
    /// Tells the user that the window is busy; true when it is.
    bool RefuseWhileBusy();
    /// Names the files written in the status bar and shows the failures.
    void ReportWrites(const QStringList& written, const QStringList& failures);
    void UpdateDigitiseMenu();
    void UpdateLeftButtonMode();
    void DoubleClicked(GridTile* tile);

    TLattixForm& form_;
};

}  // namespace vorlix::ui
