// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <initializer_list>
#include <utility>
#include <vector>

#include "ui/common/BackgroundTask.h"
#include "ui/common/PanelStatusBar.h"

namespace vorlix::ui {

/// The workspace's one piece of background work at a time: while it runs, the commands that would replace the
/// table (open, reload, next file, clipboard, export) are disabled, and a second start is refused with a word in
/// the status bar rather than queued.
class WorkspaceTask {
public:
    WorkspaceTask(BackgroundTask& task, PanelStatusBar& statusBar, std::initializer_list<QAction*> exclusive)
        : task_(task), statusBar_(statusBar), exclusive_(exclusive)
    {
    }

    bool IsRunning() const { return task_.IsRunning(); }

    /// Starts `work` on a worker; `deliver` gets its result on the interface thread, as BackgroundTask::Start
    /// says. False when other work is running.
    template <class Work, class Deliver>
    bool Run(Work work, Deliver deliver)
    {
        if (task_.IsRunning()) {
            statusBar_.SetPanelText(1, QCoreApplication::translate("vorlix::ui::TCSVMainForm",
                                                                   "Busy: wait for the running work or cancel it"));
            return false;
        }
        SetExclusiveEnabled(false);
        return task_.Start(std::move(work), [this, deliver = std::move(deliver)](auto&&... result) mutable {
            SetExclusiveEnabled(true);
            deliver(std::forward<decltype(result)>(result)...);
        });
    }

private:
    void SetExclusiveEnabled(bool enabled)
    {
        for (QAction* action : exclusive_) action->setEnabled(enabled);
    }

    BackgroundTask& task_;
    PanelStatusBar& statusBar_;
    std::vector<QAction*> exclusive_;
};

}  // namespace vorlix::ui
