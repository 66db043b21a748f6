// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "settings/WindowPosition.h"

#include "settings/SettingsStore.h"

namespace vorlix::settings {

void SaveWindowGeometry(const QString& hint, const WindowGeometry& geometry, const QString& section)
{
    WriteIntSetting(hint + ".Width", geometry.width, section);
    WriteIntSetting(hint + ".Height", geometry.height, section);
    WriteIntSetting(hint + ".Top", geometry.top, section);
    WriteIntSetting(hint + ".Left", geometry.left, section);
}

WindowGeometry ClampToDesktop(WindowGeometry g, const QRect& desktop)
{
    // The largest left that keeps the right edge on the desktop: a desktop at 0 and 1920 wide with
    // an 800-wide window gives 1120.
    const int rightmostLeft = desktop.left() + desktop.width() - g.width;
    if (g.left > rightmostLeft) g.left = rightmostLeft;
    // Up to 10 pixels past the left edge is left alone. This runs after the right check, so a
    // window 2000 wide on that desktop gets -80, then 0.
    if (g.left < desktop.left() - 10) g.left = desktop.left();
    // Compared with the desktop's height; a top past it moves up by the window's height: height
    // 1080, top 1200, window 600 tall gives 480.
    if (g.top > desktop.height()) g.top = desktop.height() - g.height;
    // A top of -30 or more is kept; anything higher up becomes 0.
    if (g.top < -30) g.top = 0;
    return g;
}

WindowGeometry RestoreWindowGeometry(const QString& hint, const WindowGeometry& current, const QRect& desktop,
                                     const QString& section)
{
    WindowGeometry stored;
    // Each part falls back to the current geometry's value when it is missing or unparsable, and
    // the result is always clamped.
    stored.height = ReadIntSetting(hint + ".Height", section, current.height);
    stored.width = ReadIntSetting(hint + ".Width", section, current.width);
    stored.left = ReadIntSetting(hint + ".Left", section, current.left);
    stored.top = ReadIntSetting(hint + ".Top", section, current.top);
    return ClampToDesktop(stored, desktop);
}

}  // namespace vorlix::settings
