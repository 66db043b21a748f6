// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

namespace vorlix::ui {
namespace {

QString ApplicationCaption()
{
    // Falls back to "Vorlix" when there is no application object or its "applicationTitle"
    // property is empty or unset.
    const QString title = qApp != nullptr ? qApp->property("applicationTitle").toString() : QString();
    return title.isEmpty() ? QStringLiteral("Vorlix") : title;
}

QMessageBox::StandardButton ToStandard(DialogButton button)
{
    switch (button) {
        case DialogButton::Ok:
            return QMessageBox::Ok;
        case DialogButton::Yes:
            return QMessageBox::Yes;
        case DialogButton::No:
            return QMessageBox::No;
        case DialogButton::Cancel:
            return QMessageBox::Cancel;
    }
    // Reached only for a value outside the enum, since the switch covers every enumerator.
    return QMessageBox::Ok;
}

// Runs a file dialog over `parent` set up from `options`; the chosen files, or nothing when it is cancelled.
std::optional<QStringList> RunFileDialog(QWidget* parent, const FileDialogOptions& options,
                                         QFileDialog::AcceptMode acceptMode, QFileDialog::FileMode fileMode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(acceptMode);
    dialog.setFileMode(fileMode);
    dialog.setWindowTitle(options.title);
    const QString filter = ToQtFilter(options.filter);
    if (!filter.isEmpty()) {
        // ToQtFilter joins the filters with ";;", so they are split back into a list here. The
        // selection matches by full description: index 2 of "CSV|*.csv|Text|*.txt" selects "Text
        // (*.txt)". An index out of range gives "", and Qt's first filter stays selected.
        dialog.setNameFilters(filter.split(";;"));
        const QString selected = FilterDescription(options.filter, options.filterIndex);
        if (!selected.isEmpty()) dialog.selectNameFilter(selected);
    }
    if (!options.initialFolder.isEmpty()) dialog.setDirectory(options.initialFolder);
    if (!options.fileName.isEmpty()) dialog.selectFile(options.fileName);
    if (!options.defaultExtension.isEmpty()) dialog.setDefaultSuffix(options.defaultExtension);
    // Qt save dialogs confirm overwriting by default; the option only turns that off.
    if (!options.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // An empty list is mapped to nothing too, so callers may take front() of any list this
    // returns.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles();
}

}  // namespace

void QtDialogs::ShowMessage(const QString& text)
{
    QMessageBox::information(parent_, ApplicationCaption(), text);
}

void QtDialogs::ShowTimedMessage(const QString& caption, const QString& text, int seconds)
{
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent_);
    // The box is the timer's context, so the single shot is dropped when the box is destroyed
    // after being closed earlier. The delay is in milliseconds: 3 seconds gives 3000.
    QTimer::singleShot(seconds * 1000, &box, &QMessageBox::accept);
    box.exec();
}

DialogButton QtDialogs::Ask(const QString& caption, const QString& text, const QList<DialogButton>& buttons)
{
    QMessageBox::StandardButtons standard;
    // The listed buttons are combined into one flag set for QMessageBox.
    for (DialogButton button : buttons) standard |= ToStandard(button);
    const auto answer = QMessageBox::question(parent_, caption, text, standard);
    // The clicked standard button is mapped back to its DialogButton; any answer not in the list
    // comes out as Cancel.
    for (DialogButton button : buttons) {
        if (ToStandard(button) == answer) return button;
    }
    return DialogButton::Cancel;
}

std::optional<QString> QtDialogs::InputText(const QString& caption, const QString& prompt, const QString& value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, caption, prompt, QLineEdit::Normal, value, &ok);
    // `ok` is false only when the box is cancelled; accepting an empty text returns "", not
    // nothing.
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::OpenFileName(const FileDialogOptions& options)
{
    const auto files = RunFileDialog(parent_, options, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    if (!files) return std::nullopt;
    // front() is always valid here because RunFileDialog never returns an empty list.
    return files->front();
}

std::optional<QStringList> QtDialogs::OpenFileNames(const FileDialogOptions& options)
{
    return RunFileDialog(parent_, options, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
}

std::optional<QString> QtDialogs::SaveFileName(const FileDialogOptions& options)
{
    // AnyFile lets the user pick or type a name that does not exist yet.
    const auto files = RunFileDialog(parent_, options, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    if (!files) return std::nullopt;
    return files->front();
}

std::optional<QString> QtDialogs::ChooseFolder(const QString& caption, const QString& initialFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(parent_, caption, initialFolder);
    // getExistingDirectory returns an empty string when cancelled, which is mapped to nothing.
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

}  // namespace vorlix::ui
