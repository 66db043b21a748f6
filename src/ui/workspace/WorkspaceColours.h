// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QColor>

#include "core/colour/COLOURS.h"
#include "ui/workspace/ColumnRoles.h"

namespace vorlix::ui {

// The colours of the workspace's grids.
inline const QColor kSelectedFill(49, 106, 197);
inline const QColor kEvenRowFill(229, 229, 229);
inline const QColor kBarColour(163, 189, 221);
inline const QColor kSilver(192, 192, 192);
inline const QColor kHeaderRowText(0, 128, 0);

inline QColor ToQColor(Colour colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

/// A role's colour: its base colour with the HLS lightness the workspace gives it.
QColor RoleColour(ColumnRoles::Role role);
/// The labels row's background.
QColor LabelsRowColour();
/// A labels-row cell of column `col`: the colour of the last role the column plays, else `plain`.
QColor LabelFill(const ColumnRoles& roles, int col, const QColor& plain);

}  // namespace vorlix::ui
