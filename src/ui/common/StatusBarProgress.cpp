// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/StatusBarProgress.h"

#include <QApplication>
#include <QStatusBar>
#include <algorithm>
#include <limits>

namespace vorlix::ui {
namespace {
int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}
}  // namespace

StatusBarProgress::StatusBarProgress(QStatusBar* statusBar) : QProgressBar(statusBar)
{
    setObjectName(QStringLiteral("ProgressBar1"));
    setTextVisible(false);
    setMaximumHeight(statusBar->fontMetrics().height() + 2);
    statusBar->addPermanentWidget(this, 1);
    hide();
}

void StatusBarProgress::Begin(std::string_view, std::int64_t total)
{
    setRange(0, ClampToInt(total));
    setValue(0);
    show();
    repaint();
}

void StatusBarProgress::Advance(std::int64_t done)
{
    // QProgressBar repaints at once by itself whenever the change shows (more of the bar filled), so a step that
    // does not show costs no painting.
    setValue(ClampToInt(done));
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

}  // namespace vorlix::ui
