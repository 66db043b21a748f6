// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "settings/WindowPosition.h"

namespace vorlix::ui {
namespace {

// Reads the window's current position and size, which serve as the stored geometry when saving and
// as the fallback geometry when restoring.
settings::WindowGeometry CurrentGeometry(const QWidget* window)
{
    return {window->x(), window->y(), window->width(), window->height()};
}

QRect DesktopOf(const QWidget* window)
{
    // Uses the window's own screen, or the primary screen when the window has none yet; with no
    // screen at all, a fixed 1920 by 1080 rectangle at the origin stands in for the desktop.
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableVirtualGeometry() : QRect(0, 0, 1920, 1080);
}

}  // namespace

void SaveWindowPosition(QWidget* window, const QString& hint, const QString& section)
{
    settings::SaveWindowGeometry(hint, CurrentGeometry(window), section);
}

void RestoreWindowPosition(QWidget* window, const QString& hint, const QString& section)
{
    // The settings layer gets the current geometry and the desktop rectangle, so the geometry it
    // returns can be kept on that desktop.
    const settings::WindowGeometry g =
        settings::RestoreWindowGeometry(hint, CurrentGeometry(window), DesktopOf(window), section);
    window->move(g.left, g.top);
    window->resize(g.width, g.height);
}

}  // namespace vorlix::ui
