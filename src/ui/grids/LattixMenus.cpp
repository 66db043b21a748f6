// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/LattixMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace vorlix::ui {

namespace {

// Creates an action in `menu` under `caption` and sets its objectName to `name`, so the window can
// find and connect the action. The menu is the action's parent, so the menu owns it. The default
// `shortcut` is an empty key sequence, and in that case no shortcut is set.
QAction* Add(QMenu* menu, const QString& caption, const QString& name, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
}

// Builds on Add with no shortcut, then makes the action checkable and sets its starting state.
// Nothing is connected yet at this point, so setting the state here reaches no handler.
QAction* AddCheckable(QMenu* menu, const QString& caption, const QString& name, bool checked)
{
    QAction* action = Add(menu, caption, name);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

}  // namespace

// The window is the QObject parent, so this object is destroyed with the window. The order of the
// addMenu and addAction calls below fixes the left-to-right order on the bar and the top-to-bottom
// order inside each menu. Every public pointer is filled before the constructor returns.
LattixMenus::LattixMenus(QMainWindow* window) : QObject(window)
{
    QMenuBar* bar = window->menuBar();
    // Unlike the other menus, which live only in locals, the File menu is kept as a member. This
    // lets the window add entries to it later, after the separator that ends it.
    FileMenu = bar->addMenu(QStringLiteral("&File"));
    Open = Add(FileMenu, QStringLiteral("&Open"), QStringLiteral("MenuOpen"), QKeySequence(QStringLiteral("Ctrl+O")));
    SaveHistogramText =
        Add(FileMenu, QStringLiteral("Save Histogram(s) as text"), QStringLiteral("MenuSaveHistogramText"));
    SaveHistogramImages =
        Add(FileMenu, QStringLiteral("Save Histogram Image(s)"), QStringLiteral("MenuSaveHistogramImages"));
    SaveImages = Add(FileMenu, QStringLiteral("&Save Image(s)"), QStringLiteral("MenuSaveImages"));
    SaveGrid = Add(FileMenu, QStringLiteral("Save Grid..."), QStringLiteral("MenuSaveGrid"));
    SaveXyz = Add(FileMenu, QStringLiteral("Save Grids as XYZ"), QStringLiteral("MenuSaveXyz"));
    ViewDirectory = Add(FileMenu, QStringLiteral("View Directory"), QStringLiteral("MenuViewDirectory"),
                        QKeySequence(QStringLiteral("Ctrl+E")));
    FileMenu->addSeparator();
    // Escape closes the window through Exit. No other action in this file uses Escape.
    Exit = Add(FileMenu, QStringLiteral("E&xit"), QStringLiteral("MenuExit"), QKeySequence(Qt::Key_Escape));
    FileMenu->addSeparator();  // the recent files follow

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    ViewDetails = Add(view, QStringLiteral("&View Details"), QStringLiteral("MenuViewDetails"),
                      QKeySequence(QStringLiteral("Ctrl+V")));
    ViewHistogram = Add(view, QStringLiteral("V&iew Histogram"), QStringLiteral("MenuViewHistogram"));
    ViewColourBar = Add(view, QStringLiteral("View Colour &Bar"), QStringLiteral("MenuViewColourBar"));

    QMenu* zoom = bar->addMenu(QStringLiteral("Zoom"));
    // The shortcuts are parsed from portable text, so "Ctrl+PgDown" and "Ctrl+PgUp" map to the
    // platform's Page Down and Page Up keys.
    ZoomOut = Add(zoom, QStringLiteral("Zoom &Out"), QStringLiteral("MenuZoomOut"),
                  QKeySequence(QStringLiteral("Ctrl+PgDown")));
    ZoomIn =
        Add(zoom, QStringLiteral("Zoom &In"), QStringLiteral("MenuZoomIn"), QKeySequence(QStringLiteral("Ctrl+PgUp")));
    ZoomExtents =
        Add(zoom, QStringLiteral("Zoom &Extents"), QStringLiteral("MenuZoomExtents"), QKeySequence(Qt::Key_F5));
    // Kept for their place in the menu; they have no action of their own.
    FitWidth = Add(zoom, QStringLiteral("Fit &Width"), QStringLiteral("MenuFitWidth"));
    // The item is disabled, so it shows greyed out and cannot be triggered.
    FitWidth->setEnabled(false);
    FitHeight = Add(zoom, QStringLiteral("Fit &Height"), QStringLiteral("MenuFitHeight"));
    FitHeight->setEnabled(false);

    // Previous and Next are added straight to the menu bar, so they show as the clickable entries
    // "<" and ">" rather than as menus. Add takes a QMenu, so their objectName and shortcut are
    // set by hand here.
    Previous = bar->addAction(QStringLiteral("&<"));
    Previous->setObjectName(QStringLiteral("MenuPrevious"));
    // Insert steps back and Delete (at 75) steps on.
    Previous->setShortcut(QKeySequence(Qt::Key_Insert));
    Next = bar->addAction(QStringLiteral("&>"));
    Next->setObjectName(QStringLiteral("MenuNext"));
    Next->setShortcut(QKeySequence(Qt::Key_Delete));
    // Difference and Ternary are also plain bar entries, with no shortcut. LattixTools connects
    // them to its two- and three-grid operations.
    Difference = bar->addAction(QStringLiteral("Difference"));
    Difference->setObjectName(QStringLiteral("MenuDifference"));
    Ternary = bar->addAction(QStringLiteral("Ternary"));
    Ternary->setObjectName(QStringLiteral("MenuTernary"));

    // Tenement layers need the map layer drawing, which this window does not have yet.
    TenementMenu = bar->addMenu(QStringLiteral("Tenement"));
    // The Tenement menu gets no entries and stays disabled. It is kept as a public member so its
    // state can still be changed from outside.
    TenementMenu->setEnabled(false);

    IncludeErs = bar->addAction(QStringLiteral("Include ERS Files"));
    IncludeErs->setObjectName(QStringLiteral("MenuIncludeErs"));

    QMenu* tools = bar->addMenu(QStringLiteral("Tools"));
    SeparateByGrid =
        Add(tools, QStringLiteral("Separate Grid By Grid Values..."), QStringLiteral("MenuSeparateByGrid"));
    ShiftOrigin = Add(tools, QStringLiteral("Shift Grid Origin"), QStringLiteral("MenuShiftOrigin"));
    TrimCells = Add(tools, QStringLiteral("Trim Left / Right Cells"), QStringLiteral("MenuTrimCells"));
    tools->addSeparator();
    // Disable Display starts unchecked.
    DisableDisplay =
        AddCheckable(tools, QStringLiteral("Disable Display"), QStringLiteral("MenuDisableDisplay"), false);

    QMenu* profile = bar->addMenu(QStringLiteral("Grid Profile"));
    // Draw Profile starts unchecked and is toggled by the user.
    DrawProfile = AddCheckable(profile, QStringLiteral("Draw Profile"), QStringLiteral("MenuDrawProfile"), false);
    SaveProfiles = Add(profile, QStringLiteral("Save Profiles"), QStringLiteral("MenuSaveProfiles"));

    QMenu* overlay = bar->addMenu(QStringLiteral("Overlay"));
    OverlayLoad = Add(overlay, QStringLiteral("Load"), QStringLiteral("MenuOverlayLoad"));
    // F2 reloads the recent overlay.
    OverlayLoadRecent =
        Add(overlay, QStringLiteral("Load Recent"), QStringLiteral("MenuOverlayLoadRecent"), QKeySequence(Qt::Key_F2));
    OverlayLoadInTessel = Add(overlay, QStringLiteral("Load in Tessel"), QStringLiteral("MenuOverlayLoadInTessel"));
    OverlayLoadInTessel->setEnabled(false);
    OverlayClear = Add(overlay, QStringLiteral("Clear"), QStringLiteral("MenuOverlayClear"));
    overlay->addSeparator();
    // Only the outside clip has a shortcut (F3). LattixTools routes Clip to an outside clip and
    // ClipInside (at 110) to an inside clip.
    Clip = Add(overlay, QStringLiteral("Clip"), QStringLiteral("MenuClip"), QKeySequence(Qt::Key_F3));
    ClipInside = Add(overlay, QStringLiteral("Clip Inside"), QStringLiteral("MenuClipInside"));
    GridFromPolygon = Add(overlay, QStringLiteral("Make Grid from Poly  numeric attribute index..."),
                          QStringLiteral("MenuGridFromPolygon"));
    // This starts checked. LattixTools::ClipGrids reads its checked state each time it builds the
    // output names.
    UseAutoClipNames =
        AddCheckable(overlay, QStringLiteral("Use Auto Clip Names"), QStringLiteral("MenuUseAutoClipNames"), true);
    StationFiles = Add(overlay, QStringLiteral("Make Station Files..."), QStringLiteral("MenuStationFiles"));
    SplitByPolygon =
        Add(overlay, QStringLiteral("Split Grid by Poly Atrhibute index..."), QStringLiteral("MenuSplitByPolygon"));
    overlay->addSeparator();
    // Contour and IP layers need the map layer drawing, which this window does not have yet.
    OverlayCon =
        AddCheckable(overlay, QStringLiteral("Overlay .con if exists"), QStringLiteral("MenuOverlayCon"), false);
    // The .con entry starts unchecked and the .ipd entry (at 123) starts checked. Both are
    // disabled, so the user cannot change these starting states.
    OverlayCon->setEnabled(false);
    OverlayIpd =
        AddCheckable(overlay, QStringLiteral("Overlay .ipd if exists"), QStringLiteral("MenuOverlayIpd"), true);
    OverlayIpd->setEnabled(false);

    QMenu* digitise = bar->addMenu(QStringLiteral("Digitize Polygon"));
    // Digitising uses Ctrl+P to start, Ctrl+S to end and save, and Ctrl+Z to undo the last point.
    DigitiseStart = Add(digitise, QStringLiteral("Start"), QStringLiteral("MenuDigitiseStart"),
                        QKeySequence(QStringLiteral("Ctrl+P")));
    DigitiseEndSave = Add(digitise, QStringLiteral("End save and load as overlay..."),
                          QStringLiteral("MenuDigitiseEndSave"), QKeySequence(QStringLiteral("Ctrl+S")));
    DigitiseSave = Add(digitise, QStringLiteral("Save..."), QStringLiteral("MenuDigitiseSave"));
    DigitiseClear = Add(digitise, QStringLiteral("Clear"), QStringLiteral("MenuDigitiseClear"));
    DigitiseUndo = Add(digitise, QStringLiteral("Undo Last Point"), QStringLiteral("MenuDigitiseUndo"),
                       QKeySequence(QStringLiteral("Ctrl+Z")));
}

}  // namespace vorlix::ui
