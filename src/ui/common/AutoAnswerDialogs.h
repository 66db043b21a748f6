// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include "ui/common/Dialogs.h"

namespace vorlix::ui {

/// Dialogs for runs that no person watches (a screenshot run): every message and question is printed on stderr,
/// a question takes its first button (the default), an input box its given value, and file dialogs are cancelled.
class AutoAnswerDialogs final : public Dialogs {
public:
    void ShowMessage(const QString& text) override;
    void ShowTimedMessage(const QString& caption, const QString& text, int seconds) override;
    DialogButton Ask(const QString& caption, const QString& text, const QList<DialogButton>& buttons) override;
    std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& value) override;
    std::optional<QString> OpenFileName(const FileDialogOptions& options) override;
    std::optional<QStringList> OpenFileNames(const FileDialogOptions& options) override;
    std::optional<QString> SaveFileName(const FileDialogOptions& options) override;
    std::optional<QString> ChooseFolder(const QString& caption, const QString& initialFolder) override;
};

}  // namespace vorlix::ui
