// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/FileSaveCommands.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>

#include "core/table/FileGrid.h"
#include "core/table/StringGrid.h"
#include "core/table/TableWriters.h"
#include "core/util/FileChecks.h"
#include "ui/common/BackgroundTask.h"
#include "ui/common/Dialogs.h"
#include "ui/common/QtText.h"
#include "ui/workspace/CsvDataPage.h"
#include "ui/workspace/OptionsPage.h"
#include "ui/workspace/WorkspaceTask.h"

namespace vorlix::ui {

namespace {

// Description and pattern pairs joined by bars: CSV, text, then all files.
const QString kTextFilter =
    QStringLiteral("Comma Separated Values (*.csv)|*.csv|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");

}  // namespace

// `parts` holds references only, so the table, pages, dialogs and task runner must outlive these
// commands.
FileSaveCommands::FileSaveCommands(Parts parts, std::function<StringGrid()> sharedGrid, QObject* parent)
    : QObject(parent), parts_(parts), sharedGrid_(std::move(sharedGrid))
{
}

// The dialog starts in the source file's folder. An empty result means cancelled, the table's own
// file, or a refused target, and callers stop on it.
QString FileSaveCommands::ChooseTarget(const QString& title)
{
    FileDialogOptions options;
    options.title = title;
    options.filter = kTextFilter;
    options.defaultExtension = QStringLiteral("csv");
    const QString source = ToQString(parts_.table.FileName());
    if (!source.isEmpty()) options.initialFolder = QFileInfo(source).absolutePath();
    const std::optional<QString> chosen = parts_.dialogs.SaveFileName(options);
    if (!chosen || chosen->isEmpty()) return QString();
    // The paths are compared with SameFile rather than as text.
    if (!source.isEmpty() && SameFile(ToPath(*chosen), ToPath(source))) {
        parts_.dialogs.ShowMessage(
            tr("%1\nis the file this table was read from; choose another name (\"Save (overwrite current file)\" "
               "writes over it).")
                .arg(*chosen));
        return QString();
    }
    // The file dialog has asked before replacing a file; a folder, device or read-only file is still refused.
    if (const Status target = CheckOutputTarget(ToPath(*chosen), true); !target) {
        parts_.dialogs.ShowMessage(ToQString(target.message()));
        return QString();
    }
    return *chosen;
}

void FileSaveCommands::SaveToFile()
{
    // With no columns there is nothing to save, and no dialog is opened.
    if (parts_.table.ColumnCount() == 0) return;
    const QString target = ChooseTarget(tr("Save to File"));
    if (target.isEmpty()) return;
    parts_.task.Run(
        [grid = sharedGrid_(), name = FromQString(target)](TaskProgress&) {
            const Status written = WriteGridText(grid, name);
            // On failure, the file name is put before the writer's message.
            return written ? written : Status::Error("Error Saving File: " + name + "\n" + written.message());
        },
        [this, target](Status written) { Finished(target, written ? QString() : ToQString(written.message())); });
}

void FileSaveCommands::SaveFixedWidth()
{
    if (parts_.table.ColumnCount() == 0) return;
    const QString target = ChooseTarget(tr("Save to File Fixed Width"));
    if (target.isEmpty()) return;
    // The field width comes from the Options page text. The spin box is 1-based, so a value of 1
    // means grid row 0.
    const int width = FixedWidthFromSetting(FromQString(parts_.options.LabeledEditFixedWidth->text()));
    const int labelsRow = parts_.data.CSpinEditDataLabels->value() - 1;
    parts_.task.Run(
        [grid = sharedGrid_(), source = parts_.table.FileName(), labelsRow, width, name = FromQString(target)](
            TaskProgress&) { return vorlix::SaveFixedWidth(grid, source, labelsRow, width, name); },
        [this, target](Status written) { Finished(target, written ? QString() : ToQString(written.message())); });
}

void FileSaveCommands::Finished(const QString& target, const QString& error)
{
    // Any error is shown first. The timed "Save Complete" box then follows whether or not the save
    // succeeded.
    if (!error.isEmpty()) parts_.dialogs.ShowMessage(error);
    parts_.dialogs.ShowTimedMessage(tr("Save Complete"), target, 5);
}

}  // namespace vorlix::ui
