// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QString>

namespace vorlix {
class AFile;
}

namespace vorlix::ui {

class Dialogs;

// Handing files, folders and command lines to the operating system. Each reports its failure in a message box
// through `dialogs`, worded as the program words it, and never waits for what it started.

/// Starts a program from a command line (the program and its arguments; quotes group). False, and "Unable to
/// run '<command line>'", when it cannot be started; an empty command line returns false quietly.
bool RunCommand(Dialogs& dialogs, const QString& commandLine);
/// The same, detached from the program's own console.
bool RunDetached(Dialogs& dialogs, const QString& commandLine);

/// Puts the file's name on the clipboard and shows the file in the desktop's file manager (its nearest existing
/// folder when the file's own folder is gone).
void ShowInExplorer(Dialogs& dialogs, const AFile& file);
/// Opens an existing file with the program associated with its type; "Unable to open file: <name>" on failure.
void OpenWithAssociatedProgram(Dialogs& dialogs, const AFile& file);
/// Opens an existing file in the text editor (UltraEdit on Windows, the desktop's editor elsewhere).
void OpenInTextEditor(Dialogs& dialogs, const AFile& file);
/// Opens a terminal in an existing file's folder; "Unable to start command prompt! <folder>" on failure.
void OpenCommandPrompt(Dialogs& dialogs, const AFile& file);
/// Opens a document or web address with its program; failures are not reported.
void OpenDocument(const QString& fileOrAddress);

/// The existing file or folder the file manager should show for `file`: the file itself when its folder
/// exists, else the nearest existing folder above it; empty when there is none.
QString ExplorerTarget(const AFile& file);

}  // namespace vorlix::ui
