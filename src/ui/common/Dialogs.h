// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorlix::ui {

/// The buttons of a question box, and the answer given.
enum class DialogButton { Ok, Yes, No, Cancel };

/// What a file dialog shows. `filter` is written as pairs "Description|pattern|Description|pattern"
/// ("Comma Separated Values (*.csv)|*.csv"); `filterIndex` is 1-based.
struct FileDialogOptions {
    QString title;
    QString filter;
    int filterIndex = 1;
    QString initialFolder;
    QString fileName;
    QString defaultExtension;  ///< without the dot; appended to a name typed without one
    bool confirmOverwrite = true;
};

/// Every message box, self-closing message, question, input box and file dialog of the program goes through
/// this service. The program shows real dialogs (QtDialogs); tests script the answers and read what was shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// A plain message with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    /// A message box that closes itself after `seconds`.
    virtual void ShowTimedMessage(const QString& caption, const QString& text, int seconds) = 0;
    /// A question with the given buttons; the answer, or Cancel when the box is closed otherwise.
    virtual DialogButton Ask(const QString& caption, const QString& text, const QList<DialogButton>& buttons) = 0;
    /// A one-line input box; nothing when cancelled.
    virtual std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& value) = 0;
    /// The file to open; nothing when cancelled.
    virtual std::optional<QString> OpenFileName(const FileDialogOptions& options) = 0;
    /// The files to open (several may be chosen); nothing when cancelled.
    virtual std::optional<QStringList> OpenFileNames(const FileDialogOptions& options) = 0;
    /// The file to save to; nothing when cancelled.
    virtual std::optional<QString> SaveFileName(const FileDialogOptions& options) = 0;
    /// A folder; nothing when cancelled.
    virtual std::optional<QString> ChooseFolder(const QString& caption, const QString& initialFolder) = 0;
};

/// The filter notation of FileDialogOptions turned into Qt's ("Description (*.a);;Other (*.b)").
QString ToQtFilter(const QString& pairs);

/// The `index`-th (1-based) description of such a filter, or "" when there is none.
QString FilterDescription(const QString& pairs, int index);

}  // namespace vorlix::ui
