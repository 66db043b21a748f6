// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QObject>

// Forward declarations are enough here because the header only holds pointers. The .cpp file
// includes the full Qt headers.
class QAction;
class QMainWindow;
class QMenu;

namespace vorlix::ui {

/// The menu bar of the grid window. It only creates the commands (named by their captions' role, as objectName);
/// the window connects them.
class LattixMenus : public QObject {
    Q_OBJECT

public:
    // Builds every menu and action on `window`'s menu bar and makes `window` this object's parent.
    // Every pointer below is null until this constructor has run.
    explicit LattixMenus(QMainWindow* window);

    // The File menu is public so entries can be appended after its final separator.
    QMenu* FileMenu = nullptr;
    QAction* Open = nullptr;
    QAction* SaveHistogramText = nullptr;
    QAction* SaveHistogramImages = nullptr;
    QAction* SaveImages = nullptr;
    QAction* SaveGrid = nullptr;
    QAction* SaveXyz = nullptr;
    QAction* ViewDirectory = nullptr;
    QAction* Exit = nullptr;

    QAction* ViewDetails = nullptr;
    QAction* ViewHistogram = nullptr;
    QAction* ViewColourBar = nullptr;
    QAction* ZoomOut = nullptr;
    QAction* ZoomIn = nullptr;
    QAction* ZoomExtents = nullptr;
    // FitWidth and FitHeight are created disabled.
    QAction* FitWidth = nullptr;
    QAction* FitHeight = nullptr;
    QAction* Previous = nullptr;
    QAction* Next = nullptr;
    QAction* Difference = nullptr;
    QAction* Ternary = nullptr;
    // This menu has no entries and starts disabled.
    QMenu* TenementMenu = nullptr;
    QAction* IncludeErs = nullptr;

    QAction* SeparateByGrid = nullptr;
    QAction* ShiftOrigin = nullptr;
    QAction* TrimCells = nullptr;
    QAction* DisableDisplay = nullptr;

    QAction* DrawProfile = nullptr;
    QAction* SaveProfiles = nullptr;

    QAction* OverlayLoad = nullptr;
    QAction* OverlayLoadRecent = nullptr;
    QAction* OverlayLoadInTessel = nullptr;
    QAction* OverlayClear = nullptr;
    QAction* Clip = nullptr;
    QAction* ClipInside = nullptr;
    QAction* GridFromPolygon = nullptr;
    QAction* UseAutoClipNames = nullptr;
    QAction* StationFiles = nullptr;
    QAction* SplitByPolygon = nullptr;
    // OverlayCon (unchecked) and OverlayIpd (checked) are both created disabled.
    QAction* OverlayCon = nullptr;
    QAction* OverlayIpd = nullptr;

    QAction* DigitiseStart = nullptr;
    QAction* DigitiseEndSave = nullptr;
    QAction* DigitiseSave = nullptr;
    QAction* DigitiseClear = nullptr;
    QAction* DigitiseUndo = nullptr;
};

}  // namespace vorlix::ui
