// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace vorlix::settings {

/// Tells whether a file exists; tests replace it.
using FileExists = std::function<bool(const QString&)>;
bool FileExistsOnDisk(const QString& path);

/// The result of updating a window's recent-file list.
struct RecentFilesUpdate {
    QStringList files;      ///< at most nine existing paths, newest first
    QString initialFolder;  ///< the current file's folder, for the window's open dialog; empty without a file
};

/// The list rule, on a list already read: the current file (if any) moves to the front, replacing any
/// entries equal to it (without regard to case) among the first ten; the list is cut to nine; entries whose
/// file is gone are dropped.
RecentFilesUpdate UpdateRecentFileList(QStringList list, const QString& currentFile, const FileExists& exists);

/// Reads "RecentFiles" of `section` and applies UpdateRecentFileList. Nothing is written.
RecentFilesUpdate UpdateRecentFiles(const QString& section, const QString& currentFile,
                                    const FileExists& exists = FileExistsOnDisk);

/// Stores the list as "RecentFiles" of `section`.
void WriteRecentFiles(const QString& section, const QStringList& files);

}  // namespace vorlix::settings
