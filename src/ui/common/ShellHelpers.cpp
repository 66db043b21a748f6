// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/ShellHelpers.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "core/table/AFile.h"
#include "ui/common/Dialogs.h"
#include "ui/common/QtText.h"

namespace vorlix::ui {
namespace {

// Turns a core path into the platform's form through AFile::NativePath, then reads its bytes as
// ToQString does.
QString Native(const std::string& name)
{
    return ToQString(AFile::NativePath(name));
}

// QProcess::splitCommand groups quoted words, so a quoted program path with blanks stays one part;
// the first part is the program and it starts detached in `folder`, the current directory when
// empty.
bool Start(const QString& commandLine, const QString& folder = QString())
{
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty()) return false;
    const QString program = parts.takeFirst();
    return QProcess::startDetached(program, parts, folder);
}

}  // namespace

bool RunCommand(Dialogs& dialogs, const QString& commandLine)
{
    // A line of only blanks counts as empty: false, with no message.
    if (commandLine.trimmed().isEmpty()) return false;
    if (Start(commandLine)) return true;
    dialogs.ShowMessage(QStringLiteral("Unable to run '%1'").arg(commandLine));
    return false;
}

bool RunDetached(Dialogs& dialogs, const QString& commandLine)
{
    // Every program is started detached here: the program never waits for what it starts.
    return RunCommand(dialogs, commandLine);
}

QString ExplorerTarget(const AFile& file)
{
    // A file with no name has no target, and ShowInExplorer then shows nothing.
    if (file.fullName.empty()) return {};
    if (file.directoryExists) {
        // When the folder exists, the resolved name is preferred; the folder itself is the target
        // only when no resolved name is set.
        if (!file.resolvedName.empty()) return Native(file.resolvedName);
        return Native(file.directory);
    }
    // Walk up to the nearest folder that exists.
    std::string name = file.directory;
    // Each pass drops the last character of the name, builds an AFile from the rest and stops at
    // the first whose directoryExists is set; otherwise that AFile's directory becomes the name,
    // and the walk ends with an empty target when the name runs out.
    while (!name.empty()) {
        name.pop_back();
        const AFile parent(name);
        if (parent.directoryExists) return Native(parent.directory);
        name = parent.directory;
    }
    return {};
}

void ShowInExplorer(Dialogs& dialogs, const AFile& file)
{
    if (file.fullName.empty()) return;
    // The name is copied before the target is looked up, so it reaches the clipboard even when no
    // folder is found.
    QGuiApplication::clipboard()->setText(ToQString(file.fileName));
    const QString target = ExplorerTarget(file);
    if (target.isEmpty()) return;
#ifdef Q_OS_WIN
    // The /select switch takes the quoted path after a comma, in native separators; a start
    // failure shows 'Unable to run' through RunCommand.
    RunCommand(dialogs, QStringLiteral("Explorer /select,\"%1\"").arg(QDir::toNativeSeparators(target)));
#else
    // Desktops that implement the file-manager interface select the item; others show its folder.
    const QString uri = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()).toString();
    // startDetached reports only whether dbus-send itself started; the folder fallback below runs
    // just when it could not be started.
    const bool selected =
        QProcess::startDetached(QStringLiteral("dbus-send"),
                                {QStringLiteral("--session"), QStringLiteral("--dest=org.freedesktop.FileManager1"),
                                 QStringLiteral("--type=method_call"), QStringLiteral("/org/freedesktop/FileManager1"),
                                 QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
                                 QStringLiteral("array:string:%1").arg(uri), QStringLiteral("string:")});
    if (!selected) {
        const QFileInfo info(target);
        const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
            dialogs.ShowMessage(QStringLiteral("Unable to run '%1'").arg(folder));
    }
#endif
}

void OpenWithAssociatedProgram(Dialogs& dialogs, const AFile& file)
{
    // A missing file returns quietly, with no message.
    if (file.fullName.empty() || !file.exists) return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(Native(file.fullName))))
        dialogs.ShowMessage(QStringLiteral("Unable to open file: %1").arg(ToQString(file.fullName)));
}

void OpenInTextEditor(Dialogs& dialogs, const AFile& file)
{
    if (file.fullName.empty() || !file.exists) return;
#ifdef Q_OS_WIN
    const QString editor = QStringLiteral("C:\\Program Files (x86)\\IDM Computer Solutions\\UltraEdit\\Uedit32.exe");
    if (!RunDetached(dialogs, QStringLiteral("\"%1\" \"%2\"").arg(editor, ToQString(file.fullName))))
        dialogs.ShowMessage(QStringLiteral("Unable to open file: %1").arg(ToQString(file.fullName)));
#else
    // The desktop's text editor: the program associated with plain text.
    QString editor = qEnvironmentVariable("VISUAL");
    bool started = false;
    // Start splits the command line, so $VISUAL may carry its own arguments; the quotes keep a
    // file name with blanks together. xdg-open is tried when VISUAL is unset or cannot start.
    if (!editor.isEmpty()) started = Start(QStringLiteral("%1 \"%2\"").arg(editor, Native(file.fullName)));
    if (!started) {
        editor = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        started = !editor.isEmpty() && QProcess::startDetached(editor, {Native(file.fullName)});
    }
    if (!started) dialogs.ShowMessage(QStringLiteral("Unable to open file: %1").arg(ToQString(file.fullName)));
#endif
}

void OpenCommandPrompt(Dialogs& dialogs, const AFile& file)
{
    if (file.fullName.empty() || !file.exists) return;
    // An empty directory means the current one, passed as '.'.
    const QString folder = Native(file.directory.empty() ? std::string(".") : file.directory);
#ifdef Q_OS_WIN
    const bool started = QProcess::startDetached(QStringLiteral("cmd.exe"), {QStringLiteral("/k")}, folder);
#else
    bool started = false;
    // $TERMINAL comes first when set, then common terminal programs; each is looked up on PATH and
    // the first that starts wins.
    for (const QString& terminal :
         {qEnvironmentVariable("TERMINAL"), QStringLiteral("x-terminal-emulator"), QStringLiteral("gnome-terminal"),
          QStringLiteral("konsole"), QStringLiteral("xfce4-terminal"), QStringLiteral("xterm")}) {
        if (terminal.isEmpty()) continue;
        const QString program = QStandardPaths::findExecutable(terminal);
        if (!program.isEmpty() && QProcess::startDetached(program, {}, folder)) {
            started = true;
            break;
        }
    }
#endif
    if (!started) dialogs.ShowMessage(QStringLiteral("Unable to start command prompt! %1").arg(folder));
}

void OpenDocument(const QString& fileOrAddress)
{
    if (fileOrAddress.isEmpty()) return;
    // AssumeLocalFile makes ambiguous input a local file, and relative names resolve against the
    // current directory; openUrl's result is ignored.
    const QUrl url = QUrl::fromUserInput(fileOrAddress, QDir::currentPath(), QUrl::AssumeLocalFile);
    QDesktopServices::openUrl(url);
}

}  // namespace vorlix::ui
