// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QString>

class QWidget;

namespace vorlix::ui {

/// Stores the window's placement under "<hint>.Width", ".Height", ".Top" and ".Left" of `section`.
void SaveWindowPosition(QWidget* window, const QString& hint, const QString& section);

/// Moves and sizes the window as stored, kept on the desktop of the screen it is on.
void RestoreWindowPosition(QWidget* window, const QString& hint, const QString& section);

}  // namespace vorlix::ui
