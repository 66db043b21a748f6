// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QString>

namespace vorlix {
class FileGrid;
}

namespace vorlix::ui {

class ColumnRoles;
class Dialogs;

/// A double click on a cell of the link column opens the linked file (with `linkOpensFile`) or shows it in the
/// file manager; on a cell of the command column it runs the command. False when the cell is in neither column
/// (or is a label), so the click is the grid's own.
bool OpenLinkOrRunCommand(Dialogs& dialogs, const FileGrid& table, const ColumnRoles& roles, int col, int row,
                          bool linkOpensFile);

/// The shell tools on the table's file, by their menu order: 0 the file manager, 1 the associated program, 2 a
/// terminal in its folder, 3 the text editor. Nothing for a table without a file.
void RunFileTool(Dialogs& dialogs, const FileGrid& table, int tool);

/// "Exec Program 1": runs `program` (when it is an existing file) with the text of a cell as its argument.
void ExecProgramOnCell(Dialogs& dialogs, const QString& program, const QString& cell);

}  // namespace vorlix::ui
