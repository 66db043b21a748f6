// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QRect>
#include <QString>

namespace vorlix::settings {

/// A window's outer placement: left, top, width and height.
struct WindowGeometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowGeometry&) const = default;
};

/// Stores width, height, top and left as "<hint>.Width", "<hint>.Height", "<hint>.Top" and "<hint>.Left".
void SaveWindowGeometry(const QString& hint, const WindowGeometry& geometry, const QString& section);

/// The stored placement (the current one where a value is missing), kept on the desktop: a window too far right
/// moves left until it fits, one left of the desktop by more than 10 pixels moves to its left edge, one below the
/// desktop's height moves up, and one above -30 moves to the top.
WindowGeometry RestoreWindowGeometry(const QString& hint, const WindowGeometry& current, const QRect& desktop,
                                     const QString& section);

/// The clamping rule of RestoreWindowGeometry on its own.
WindowGeometry ClampToDesktop(WindowGeometry geometry, const QRect& desktop);

}  // namespace vorlix::settings
