// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/RecentFilesMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QVariant>

namespace vorlix::ui {

settings::RecentFilesUpdate RebuildRecentMenu(QMenu* fileMenu, const QString& section, const QString& currentFile,
                                              const std::function<void(const QString&)>& open)
{
    // actions() returns a copy of the list, so removing entries inside the loop is sound; only
    // entries tagged 1, the ones added below, are removed, and the menu's other items stay.
    for (QAction* action : fileMenu->actions()) {
        if (action->property("tag").toInt() == 1) {
            fileMenu->removeAction(action);
            // deleteLater defers destruction to the event loop, so an action whose triggered
            // signal is still being delivered is not destroyed under it.
            action->deleteLater();
        }
    }
    settings::RecentFilesUpdate update = settings::UpdateRecentFiles(section, currentFile);
    int number = 0;
    for (const QString& path : update.files) {
        ++number;
        auto* action = fileMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(path));
        action->setProperty("tag", 1);
        action->setToolTip(path);
        action->setStatusTip(path);
        action->setShortcut(QKeySequence(QStringLiteral("Alt+%1").arg(number)));
        // The lambda copies path and open, so it stays valid after this call returns; fileMenu as
        // context drops the connection when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, fileMenu, [path, open] {
            if (settings::FileExistsOnDisk(path)) open(path);
        });
    }
    settings::WriteRecentFiles(section, update.files);
    return update;
}

}  // namespace vorlix::ui
