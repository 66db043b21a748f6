// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/CellActions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <string>

#include "core/table/AFile.h"
#include "core/table/FileGrid.h"
#include "ui/common/Dialogs.h"
#include "ui/common/QtText.h"
#include "ui/common/ShellHelpers.h"
#include "ui/workspace/ColumnRoles.h"

namespace vorlix::ui {

// Cell and file actions for the table view. OpenLinkOrRunCommand acts on a clicked cell according
// to its column's role. RunFileTool applies one of four shell actions to the table's own file, and
// ExecProgramOnCell starts an outside program with a cell's text. Each function returns without a
// word when there is nothing to act on and reports problems through the dialogs.
bool OpenLinkOrRunCommand(Dialogs& dialogs, const FileGrid& table, const ColumnRoles& roles, int col, int row,
                          bool linkOpensFile)
{
    // The labels row holds column names, not links or commands, so it is never acted on; false
    // tells the caller the click was not handled.
    if (row == table.LabelsRow()) return false;
    const std::string cell(table.Cell(col, row));
    if (col == roles.Column(ColumnRoles::Link)) {
        const AFile file(cell, table.Directory());
        if (!file.found) {
            dialogs.ShowMessage(
                QCoreApplication::translate("vorlix::ui::TCSVMainForm", "The linked file does not exist: %1")
                    .arg(ToQString(cell)));
            return true;
        }
        // The resolved name is wrapped again to learn whether it exists. When it does not exist,
        // or linkOpensFile is false, the file is shown in the file browser instead of opened.
        const AFile target(file.resolvedName);
        if (target.exists && linkOpensFile)
            OpenWithAssociatedProgram(dialogs, target);
        else
            ShowInExplorer(dialogs, target);
        return true;
    }
    if (col == roles.Column(ColumnRoles::Command)) {
        // RunCommand says itself why a command could not run; an empty cell has nothing to run.
        if (cell.empty())
            dialogs.ShowMessage(QStringLiteral("Unable to run '%1'").arg(ToQString(cell)));
        else
            RunCommand(dialogs, ToQString(cell));
        return true;
    }
    return false;
}

void RunFileTool(Dialogs& dialogs, const FileGrid& table, int tool)
{
    if (table.FileName().empty()) return;
    const AFile file(table.FileName());
    // Tool 0 shows the file, 1 opens it, 2 opens a command prompt, and any other value opens it in
    // the text editor.
    switch (tool) {
        case 0:
            ShowInExplorer(dialogs, file);
            break;
        case 1:
            OpenWithAssociatedProgram(dialogs, file);
            break;
        case 2:
            OpenCommandPrompt(dialogs, file);
            break;
        default:
            OpenInTextEditor(dialogs, file);
            break;
    }
}

void ExecProgramOnCell(Dialogs& dialogs, const QString& program, const QString& cell)
{
    // Nothing runs unless program names an existing file. The program path is quoted so that
    // spaces keep it one token, while the cell text is appended as it stands.
    if (program.isEmpty() || !QFileInfo(program).isFile()) return;
    RunDetached(dialogs, QStringLiteral("\"%1\" %2").arg(program, cell));
}

}  // namespace vorlix::ui
