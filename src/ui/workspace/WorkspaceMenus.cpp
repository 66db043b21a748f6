// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/WorkspaceMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace vorlix::ui {

QAction* WorkspaceMenus::Add(QMenu* menu, const char* name, const QString& caption, bool checkable, bool checked)
{
    // Each action is created inside its menu and named from the Latin-1 name, so code can find it
    // by object name. Calls that pass only a caption get an action that starts unchecked and
    // cannot be checked.
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
}

WorkspaceMenus::WorkspaceMenus(QMainWindow* window) : QObject(window)
{
    // The object is parented to the window, which therefore owns it. The menus go onto the
    // window's menu bar in the order File, Options, Tools.
    QMenuBar* bar = window->menuBar();
    File = bar->addMenu(tr("&File"));
    File->setObjectName(QStringLiteral("File1"));
    OpenFile1 = Add(File, "OpenFile1", tr("&Open..."));
    // Open uses the platform's standard key sequence. F5 reloads, and Ctrl+PageDown and
    // Ctrl+PageUp step to the next and previous files in the same directory.
    OpenFile1->setShortcut(QKeySequence::Open);
    Reload1 = Add(File, "Reload1", tr("Reload"));
    Reload1->setShortcut(QKeySequence(Qt::Key_F5));
    NextFile1 = Add(File, "NextFile1", tr("Next File in Directory (same ext)"));
    NextFile1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    PreviousFile1 = Add(File, "PreviousFile1", tr("Previous File in Directory (same ext)"));
    PreviousFile1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    File->addSeparator();
    LoadClipboard1 = Add(File, "LoadClipboard1", tr("Load Clipboard"));
    File->addSeparator();
    SaveToFile1 = Add(File, "SaveToFile1", tr("Save to File..."));
    SaveFixedWidth1 = Add(File, "SaveFixedWidth1", tr("Save to File Fixed Width..."));
    SaveOverwrite1 = Add(File, "SaveOverwrite1", tr("Save (overwrite current file)"));
    // Overwriting the current file starts disabled. Nothing here enables it.
    SaveOverwrite1->setEnabled(false);
    Excel1 = Add(File, "Excel1", tr("Excel (for small files)"));
    File->addSeparator();
    Close1 = Add(File, "Close1", tr("Close"));
    File->addSeparator();  // the recent files follow

    Options = bar->addMenu(tr("&Options"));
    Options->setObjectName(QStringLiteral("Options1"));
    // The three load options are independent checkable actions, all of them starting unchecked.
    LoadHeaderOnly1 = Add(Options, "LoadHeaderOnly1", tr("Load Header Only"), true);
    LoadTabDelimited1 = Add(Options, "LoadTabDelimited1", tr("Load using Tab Delimited Values"), true);
    LoadStrictComma1 = Add(Options, "LoadStrictComma1", tr("Load using Strict Comma Delimited"), true);
    Options->addSeparator();
    // A QActionGroup is exclusive by default, so the tab and comma copy separators act as a radio
    // pair. Tab starts checked.
    auto* separators = new QActionGroup(this);
    TabSeparatorOnCopy1 = Add(Options, "TabSeparatorOnCopy1", tr("Tab Separator on Copy"), true, true);
    CommaSeparatorOnCopy1 = Add(Options, "CommaSeparatorOnCopy1", tr("Comma Separator on Copy"), true);
    separators->addAction(TabSeparatorOnCopy1);
    separators->addAction(CommaSeparatorOnCopy1);
    // Excluding headers is not in the group, so it toggles independently of the separator choice.
    ExcludeHeadersOnCopy1 = Add(Options, "ExcludeHeadersOnCopy1", tr("Exclude Headers on Copy"), true);
    Options->addSeparator();
    // Both plot options start checked.
    AutoPlotOnLoad1 = Add(Options, "AutoPlotOnLoad1", tr("Auto plot on load"), true, true);
    AutoUpdateXYPlot1 = Add(Options, "AutoUpdateXYPlot1", tr("Auto Update XY Plot"), true, true);
    Options->addSeparator();
    // Editing and the auto re-load of logging files start unchecked.
    AllowEditing1 = Add(Options, "AllowEditing1", tr("Allow Editing"), true);
    LoggingFileAutoReload1 = Add(Options, "LoggingFileAutoReload1", tr("Logging File - auto re-load"), true);

    Tools = bar->addMenu(tr("&Tools"));
    Tools->setObjectName(QStringLiteral("Tools1"));
    // The tool actions are plain commands, so none of them is checkable.
    ExplorerWindow1 = Add(Tools, "ExplorerWindow1", tr("Explorer Window"));
    OpenWithAssociated1 = Add(Tools, "OpenWithAssociated1", tr("Open File with Associated Application"));
    CommandPrompt1 = Add(Tools, "CommandPrompt1", tr("Command Prompt"));
    UltraEdit1 = Add(Tools, "UltraEdit1", tr("UltraEdit"));
    Tools->addSeparator();
    CWDToClipboard1 = Add(Tools, "CWDToClipboard1", tr("CWD to Clipboard"));
    FileNameToClipboard1 = Add(Tools, "FileNameToClipboard1", tr("File Name to Clipboard"));
    Tools->addSeparator();
    ResizeAllColumns1 = Add(Tools, "ResizeAllColumns1", tr("Resize All Columns"));
    CalculateStats1 = Add(Tools, "CalculateStats1", tr("Calculate Stats"));
    Tools->addSeparator();
    MenuSamplegridvalues = Add(Tools, "MenuSamplegridvalues", tr("Sample grid values..."));

    // The popup menu is parented to the window but never added to the menu bar, so it appears only
    // where other code pops it up.
    PopupMenu1 = new QMenu(window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    CopySelection1 = Add(PopupMenu1, "CopySelection1", tr("Copy Selection"));
    // Copying the selection uses the platform's standard Copy key sequence.
    CopySelection1->setShortcut(QKeySequence::Copy);
    CopyColumns1 = Add(PopupMenu1, "CopyColumns1", tr("Copy Column(s)"));
    CopyRows1 = Add(PopupMenu1, "CopyRows1", tr("Copy Row(s)"));
    CopyAll1 = Add(PopupMenu1, "CopyAll1", tr("Copy All"));
    PopupMenu1->addSeparator();
    // One popup action is created for each column role, with Colour given a second, distinct
    // variant.
    SetXColumn1 = Add(PopupMenu1, "SetXColumn1", tr("Set X column"));
    SetYColumn1 = Add(PopupMenu1, "SetYColumn1", tr("Set Y column"));
    SetLineColumn1 = Add(PopupMenu1, "SetLineColumn1", tr("Set Line column"));
    SetLinkColumn1 = Add(PopupMenu1, "SetLinkColumn1", tr("Set Link column"));
    SetColourColumn1 = Add(PopupMenu1, "SetColourColumn1", tr("Set Colour Column"));
    SetColourColumnDistinct1 = Add(PopupMenu1, "SetColourColumnDistinct1", tr("Set Colour Column - Distinct"));
    SetCommandColumn1 = Add(PopupMenu1, "SetCommandColumn1", tr("Set Command Column"));
    PopupMenu1->addSeparator();
    ListDistictValues1 = Add(PopupMenu1, "ListDistictValues1", tr("ListDistictValues"));
    Correlation1 = Add(PopupMenu1, "Correlation1", tr("Correlation"));
    ExecProgram11 = Add(PopupMenu1, "ExecProgram11", tr("Exec Program 1"));
    PopupMenu1->addSeparator();
    // The same action objects are added again rather than copied. The popup entries and the File
    // or Tools entries share one action, so they trigger the same handler and share their enabled
    // and checked state.
    PopupMenu1->addAction(SaveToFile1);
    PopupMenu1->addAction(SaveFixedWidth1);
    PopupMenu1->addAction(ResizeAllColumns1);
    PopupMenu1->addAction(CalculateStats1);
}

}  // namespace vorlix::ui
