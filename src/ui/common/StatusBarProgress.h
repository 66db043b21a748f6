// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QProgressBar>

#include "core/util/Progress.h"

class QStatusBar;

namespace vorlix::ui {

/// The progress bar that long work shows inside a status bar. Hidden until work begins; core operations report
/// to it through the ProgressSink interface, and it repaints itself at once whenever a step shows, so that it moves
/// while the interface thread is busy. Escape does not cancel (the work it shows is not cancellable from the keyboard).
class StatusBarProgress final : public QProgressBar, public ProgressSink {
    Q_OBJECT

public:
    /// Creates the bar as a permanent widget of `statusBar`, hidden and without a frame.
    explicit StatusBarProgress(QStatusBar* statusBar);

    void Begin(std::string_view task, std::int64_t total) override;
    void Advance(std::int64_t done) override;
    bool IsCancelled() const override { return false; }
};

/// Shows the wait cursor for as long as the object lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace vorlix::ui
