// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "settings/RecentFiles.h"

#include <QFileInfo>

#include "settings/SettingsStore.h"

namespace vorlix::settings {
namespace {
const QString kRecentFilesValue = QStringLiteral("RecentFiles");
// Matches of the current file are sought only among the first ten entries, while the list kept is
// nine long.
constexpr qsizetype kSearchedEntries = 10;
constexpr qsizetype kKeptEntries = 9;
}  // namespace

bool FileExistsOnDisk(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

RecentFilesUpdate UpdateRecentFileList(QStringList list, const QString& currentFile, const FileExists& exists)
{
    RecentFilesUpdate update;
    if (!currentFile.isEmpty()) {
        // Walks backwards so that removeAt never shifts an entry still to be checked; case is
        // ignored, so "C:\A.db" and "c:\a.db" count as one.
        for (qsizetype i = std::min(list.size(), kSearchedEntries) - 1; i >= 0; --i) {
            if (list[i].compare(currentFile, Qt::CaseInsensitive) == 0) list.removeAt(i);
        }
        // The path goes to the front with the casing the caller gave it.
        list.prepend(currentFile);
        update.initialFolder = QFileInfo(currentFile).absolutePath();
    }
    while (list.size() > kKeptEntries) list.removeLast();
    // `exists` is called once for each remaining entry; tests pass their own function here.
    list.removeIf([&](const QString& path) { return !exists(path); });
    update.files = list;
    return update;
}

RecentFilesUpdate UpdateRecentFiles(const QString& section, const QString& currentFile, const FileExists& exists)
{
    return UpdateRecentFileList(ReadListSetting(kRecentFilesValue, section), currentFile, exists);
}

void WriteRecentFiles(const QString& section, const QStringList& files)
{
    WriteListSetting(kRecentFilesValue, files, section);
}

}  // namespace vorlix::settings
