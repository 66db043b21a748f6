// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QObject>

// Forward declarations keep the Qt widget headers out of this header, so any file that calls
// through these pointers has to include the matching Qt header itself.
class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;

namespace vorlix::ui {

/// The workspace's menu bar and the data grid's pop-up, every entry named as the window's handlers know it.
/// The window connects them; this class only builds them.
class WorkspaceMenus : public QObject {
    Q_OBJECT

public:
    // Takes the main window the menus belong to. Every menu and action pointer below starts as
    // null, so nothing may use them before construction has assigned them.
    explicit WorkspaceMenus(QMainWindow* window);

    // The File menu and its actions are public pointers, so the window can connect each one
    // straight to its handler.
    QMenu* File = nullptr;
    QAction* OpenFile1 = nullptr;
    QAction* Reload1 = nullptr;
    QAction* NextFile1 = nullptr;
    QAction* PreviousFile1 = nullptr;
    QAction* LoadClipboard1 = nullptr;
    QAction* SaveToFile1 = nullptr;
    QAction* SaveFixedWidth1 = nullptr;
    QAction* SaveOverwrite1 = nullptr;
    QAction* Excel1 = nullptr;
    QAction* Close1 = nullptr;

    // Options menu entries, left null by default like every other member here.
    QMenu* Options = nullptr;
    QAction* LoadHeaderOnly1 = nullptr;
    QAction* LoadTabDelimited1 = nullptr;
    QAction* LoadStrictComma1 = nullptr;
    QAction* TabSeparatorOnCopy1 = nullptr;
    QAction* CommaSeparatorOnCopy1 = nullptr;
    QAction* ExcludeHeadersOnCopy1 = nullptr;
    QAction* AutoPlotOnLoad1 = nullptr;
    QAction* AutoUpdateXYPlot1 = nullptr;
    QAction* AllowEditing1 = nullptr;
    QAction* LoggingFileAutoReload1 = nullptr;

    // Tools menu entries, including the entry that samples grid values.
    QMenu* Tools = nullptr;
    QAction* ExplorerWindow1 = nullptr;
    QAction* OpenWithAssociated1 = nullptr;
    QAction* CommandPrompt1 = nullptr;
    QAction* UltraEdit1 = nullptr;
    QAction* CWDToClipboard1 = nullptr;
    QAction* FileNameToClipboard1 = nullptr;
    QAction* ResizeAllColumns1 = nullptr;
    QAction* CalculateStats1 = nullptr;
    QAction* MenuSamplegridvalues = nullptr;

    // The data grid's pop-up menu and its entries, kept apart from the three menu-bar menus.
    QMenu* PopupMenu1 = nullptr;
    QAction* CopySelection1 = nullptr;
    QAction* CopyColumns1 = nullptr;
    QAction* CopyRows1 = nullptr;
    QAction* CopyAll1 = nullptr;
    QAction* SetXColumn1 = nullptr;
    QAction* SetYColumn1 = nullptr;
    QAction* SetLineColumn1 = nullptr;
    QAction* SetLinkColumn1 = nullptr;
    QAction* SetColourColumn1 = nullptr;
    QAction* SetColourColumnDistinct1 = nullptr;
    QAction* SetCommandColumn1 = nullptr;
    QAction* ListDistictValues1 = nullptr;
    QAction* Correlation1 = nullptr;
    QAction* ExecProgram11 = nullptr;

private:
    // Adds one action named `name` to `menu` and returns it. `checkable` and `checked` both
    // default to false, so a call with only a caption gives a plain command.
    QAction* Add(QMenu* menu, const char* name, const QString& caption, bool checkable = false, bool checked = false);
};

}  // namespace vorlix::ui
