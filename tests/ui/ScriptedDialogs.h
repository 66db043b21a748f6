// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QQueue>
#include <QStringList>
#include <optional>

#include "ui/common/Dialogs.h"

namespace vorlix::test {

/// Dialogs for window tests: answers come from queues the test fills beforehand, and every message shown is
/// recorded. An unscripted question answers Cancel and an unscripted file dialog is cancelled, so a test that
/// forgot to script an answer fails on its checks instead of hanging on a modal box.
class ScriptedDialogs final : public ui::Dialogs {
public:
    QStringList messages;                      ///< texts of ShowMessage and ShowTimedMessage, in order
    QStringList questions;                     ///< texts of Ask and InputText, in order
    QList<ui::FileDialogOptions> fileDialogs;  ///< every file dialog opened, in order

    QQueue<ui::DialogButton> answers;
    QQueue<std::optional<QString>> inputs;
    QQueue<std::optional<QString>> files;  ///< for OpenFileName, SaveFileName and ChooseFolder
    QQueue<std::optional<QStringList>> fileLists;

    void ShowMessage(const QString& text) override { messages << text; }
    void ShowTimedMessage(const QString& caption, const QString& text, int) override
    {
        messages << caption + ": " + text;
    }
    ui::DialogButton Ask(const QString& caption, const QString& text, const QList<ui::DialogButton>&) override
    {
        questions << caption + ": " + text;
        return answers.isEmpty() ? ui::DialogButton::Cancel : answers.dequeue();
    }
    std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString&) override
    {
        questions << caption + ": " + prompt;
        return inputs.isEmpty() ? std::nullopt : inputs.dequeue();
    }
    std::optional<QString> OpenFileName(const ui::FileDialogOptions& options) override { return NextFile(options); }
    std::optional<QStringList> OpenFileNames(const ui::FileDialogOptions& options) override
    {
        fileDialogs << options;
        return fileLists.isEmpty() ? std::nullopt : fileLists.dequeue();
    }
    std::optional<QString> SaveFileName(const ui::FileDialogOptions& options) override { return NextFile(options); }
    std::optional<QString> ChooseFolder(const QString& caption, const QString&) override
    {
        ui::FileDialogOptions options;
        options.title = caption;
        return NextFile(options);
    }

private:
    std::optional<QString> NextFile(const ui::FileDialogOptions& options)
    {
        fileDialogs << options;
        return files.isEmpty() ? std::nullopt : files.dequeue();
    }
};

}  // namespace vorlix::test
