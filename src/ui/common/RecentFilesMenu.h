// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QString>
#include <functional>

#include "settings/RecentFiles.h"

class QMenu;

namespace vorlix::ui {

/// Rebuilds the numbered recent-file entries at the end of a File menu: removes the entries it added before
/// (property "tag" 1), updates the stored list with `currentFile` (empty: none), appends "&<n> <path>" with
/// shortcut Alt+<n> for each existing file, and stores the list again. A click opens the path through `open`
/// when the file still exists. Returns the update, whose folder the window gives its open dialog.
settings::RecentFilesUpdate RebuildRecentMenu(QMenu* fileMenu, const QString& section, const QString& currentFile,
                                              const std::function<void(const QString&)>& open);

}  // namespace vorlix::ui
