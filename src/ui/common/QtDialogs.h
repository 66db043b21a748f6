// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/common/Dialogs.h"

namespace vorlix::ui {

/// The dialogs the user sees: Qt message boxes and file dialogs over `parent`.
class QtDialogs final : public Dialogs {
public:
    // The parent may be null, and the dialogs then have no owner window.
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    // Changes which window later dialogs appear over; dialogs already shown are not affected.
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowMessage(const QString& text) override;
    void ShowTimedMessage(const QString& caption, const QString& text, int seconds) override;
    DialogButton Ask(const QString& caption, const QString& text, const QList<DialogButton>& buttons) override;
    std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& value) override;
    std::optional<QString> OpenFileName(const FileDialogOptions& options) override;
    std::optional<QStringList> OpenFileNames(const FileDialogOptions& options) override;
    std::optional<QString> SaveFileName(const FileDialogOptions& options) override;
    std::optional<QString> ChooseFolder(const QString& caption, const QString& initialFolder) override;

private:
    // A QPointer turns null when the widget is destroyed, so dialogs shown afterwards get no
    // parent instead of a dangling one.
    QPointer<QWidget> parent_;
};

}  // namespace vorlix::ui
