// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/GridSampleCommand.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <memory>
#include <string>
#include <vector>

#include "core/grids/GridDataDB.h"
#include "core/grids/GridSampling.h"
#include "core/table/FileGrid.h"
#include "ui/common/BackgroundTask.h"
#include "ui/common/Dialogs.h"
#include "ui/common/PanelStatusBar.h"
#include "ui/common/QtText.h"
#include "ui/workspace/ColumnRoles.h"
#include "ui/workspace/CsvDataPage.h"
#include "ui/workspace/OptionsPage.h"
#include "ui/workspace/TableEditor.h"
#include "ui/workspace/WorkspaceTask.h"

namespace vorlix::ui {

// Keeps the references in Parts to the window's parts; the command owns none of them.
GridSampleCommand::GridSampleCommand(Parts parts, QObject* parent) : QObject(parent), parts_(parts) {}

void GridSampleCommand::Say(const QString& text)
{
    // Messages go to status bar panel 1, while SummaryController writes selection statistics to
    // panel 0, so one does not overwrite the other.
    parts_.statusBar.SetPanelText(1, text);
}

void GridSampleCommand::Run()
{
    const FileGrid& table = parts_.table;
    // A table with no rows or no columns counts as no file loaded.
    if (table.RowCount() == 0 || table.ColumnCount() == 0) {
        Say(tr("No Loaded file - Nothing done"));
        return;
    }
    const int xColumn = parts_.roles.Column(ColumnRoles::X);
    const int yColumn = parts_.roles.Column(ColumnRoles::Y);
    // Both role columns must be real columns of the table. The file name in the message tells the
    // user which table is meant.
    if (!table.IsColumn(xColumn) || !table.IsColumn(yColumn)) {
        Say(tr("Incorrect X and Y Index set! (%1)").arg(ToQString(table.FileName())));
        return;
    }
    FileDialogOptions options;
    options.title = tr("Sample grid values");
    options.filter = QStringLiteral("Geosoft Grid file (*.grd)|*.grd");
    options.defaultExtension = QStringLiteral("grd");
    // The dialog starts in the table's folder only when the table has a file name.
    if (!table.FileName().empty()) options.initialFolder = QFileInfo(ToQString(table.FileName())).absolutePath();
    const std::optional<QString> chosen = parts_.dialogs.OpenFileName(options);
    // A cancelled dialog (no value) and an empty name both end the command.
    if (!chosen || chosen->isEmpty()) {
        Say(tr("No grid selected - Nothing done!"));
        return;
    }
    // The number of decimal places is taken from the Options page text once, here. A change made
    // to that option while the work runs does not reach it.
    const int decimals = GridSampleDecimals(FromQString(parts_.options.LabeledEditGridSampleNoDecPlaces->text()));
    const int firstDataRow = parts_.data.CSpinEditFirstData->value();
    // The grid is read and looked up on a worker, over a copy of the rows that shares their text (edits made
    // meanwhile do not reach it); the column is added on the interface thread as one edit.
    parts_.task.Run(
        [path = ToPath(*chosen), rows = table.Rows(), rowCount = table.RowCount(), xColumn, yColumn, firstDataRow,
         decimals](TaskProgress&) {
            // The grid is opened and read on the worker. A read failure becomes the result's
            // status, which the finishing lambda shows.
            GridDataDB grid(path);
            const Status read = grid.ReadGrid();
            if (!read) return Result<std::vector<std::string>>(read);
            // SampledGridColumn asks for cells as (col, row). The accessor passes them to the
            // rows' Cell as (row, col).
            return Result<std::vector<std::string>>(
                SampledGridColumn(grid, rowCount, xColumn, yColumn, firstDataRow, decimals,
                                  [&rows](int col, int row) { return rows.Cell(row, col); }));
        },
        [this, name = *chosen](Result<std::vector<std::string>> column) {
            if (!column) {
                Say(tr("Problem with grid file - Nothing done! %1").arg(ToQString(column.status().message())));
                return;
            }
            if (static_cast<int>(column->size()) != parts_.table.RowCount()) return;  // the table was replaced
            // The column goes through the editor's history under one name, so a single undo
            // removes it. Inserting at ColumnCount() appends it after the last column.
            parts_.editor.History().Apply("Sample grid values",
                                          [&column](FileGrid& t) { t.InsertColumn(t.ColumnCount(), *column); });
            // The name shown is the full path the user chose.
            Say(tr("Sampled %1").arg(name));
        });
}

}  // namespace vorlix::ui
