// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/AutoAnswerDialogs.h"

#include <cstdio>

namespace vorlix::ui {
namespace {

void Print(const QString& kind, const QString& text)
{
    // Each line reads "vorlix: <kind>: <text>"; qPrintable makes the local 8-bit text that printf
    // needs.
    std::fprintf(stderr, "vorlix: %s: %s\n", qPrintable(kind), qPrintable(text));
}

QString ButtonName(DialogButton button)
{
    // Gives the name printed in an answer note; Cancel, and any value the switch does not list,
    // print as "Cancel".
    switch (button) {
        case DialogButton::Ok:
            return QStringLiteral("OK");
        case DialogButton::Yes:
            return QStringLiteral("Yes");
        case DialogButton::No:
            return QStringLiteral("No");
        case DialogButton::Cancel:
            break;
    }
    return QStringLiteral("Cancel");
}

}  // namespace

void AutoAnswerDialogs::ShowMessage(const QString& text)
{
    Print(QStringLiteral("message"), text);
}

// The seconds are ignored: the message is printed at once and nothing waits.
void AutoAnswerDialogs::ShowTimedMessage(const QString& caption, const QString& text, int)
{
    Print(caption, text);
}

DialogButton AutoAnswerDialogs::Ask(const QString& caption, const QString& text, const QList<DialogButton>& buttons)
{
    // An empty button list answers Ok; otherwise the first button wins, so {Yes, No} returns Yes
    // and prints "[answered Yes]".
    const DialogButton answer = buttons.isEmpty() ? DialogButton::Ok : buttons.first();
    Print(caption, text + QStringLiteral(" [answered %1]").arg(ButtonName(answer)));
    return answer;
}

std::optional<QString> AutoAnswerDialogs::InputText(const QString& caption, const QString& prompt, const QString& value)
{
    // Returns the given value as if the user had confirmed it; this never answers nullopt.
    Print(caption, prompt + QStringLiteral(" [answered %1]").arg(value));
    return value;
}

std::optional<QString> AutoAnswerDialogs::OpenFileName(const FileDialogOptions& options)
{
    // nullopt is the cancel answer, so callers take their cancel path; only the dialog's title is
    // printed.
    Print(options.title, QStringLiteral("file dialog cancelled"));
    return std::nullopt;
}

std::optional<QStringList> AutoAnswerDialogs::OpenFileNames(const FileDialogOptions& options)
{
    Print(options.title, QStringLiteral("file dialog cancelled"));
    return std::nullopt;
}

std::optional<QString> AutoAnswerDialogs::SaveFileName(const FileDialogOptions& options)
{
    Print(options.title, QStringLiteral("file dialog cancelled"));
    return std::nullopt;
}

// The initial folder is ignored; the dialog is always cancelled.
std::optional<QString> AutoAnswerDialogs::ChooseFolder(const QString& caption, const QString&)
{
    Print(caption, QStringLiteral("folder dialog cancelled"));
    return std::nullopt;
}

}  // namespace vorlix::ui
