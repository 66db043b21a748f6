// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/WorkspaceColours.h"

#include <array>

#include "core/colour/HlsColour.h"

namespace vorlix::ui {

QColor RoleColour(ColumnRoles::Role role)
{
    // The table is built once, on first call. Its order follows the role index: X, Y, line, link,
    // colour, command. The first four roles get lightness 190 and the last two get 90.
    static const std::array<QColor, ColumnRoles::kRoleCount> colours{
        ToQColor(WithLightness(MakeColour(0, 255, 0), 190)),     // X
        ToQColor(WithLightness(MakeColour(0, 255, 255), 190)),   // Y
        ToQColor(WithLightness(MakeColour(255, 255, 0), 190)),   // line
        ToQColor(WithLightness(MakeColour(255, 0, 255), 190)),   // link
        ToQColor(WithLightness(MakeColour(128, 128, 0), 90)),    // colour
        ToQColor(WithLightness(MakeColour(128, 128, 128), 90)),  // command
    };
    // A role not below kRoleCount has no entry and gets a default-constructed QColor instead of
    // reading past the array.
    return role < ColumnRoles::kRoleCount ? colours[role] : QColor();
}

QColor LabelsRowColour()
{
    // The silver base is lightened once and reused on every later call.
    static const QColor colour = ToQColor(WithLightness(MakeColour(192, 192, 192), 190));
    return colour;
}

QColor LabelFill(const ColumnRoles& roles, int col, const QColor& plain)
{
    const ColumnRoles::Role role = roles.RoleOf(col);
    // RoleOf answers kRoleCount for a column that plays no role, and that column keeps the
    // caller's plain fill.
    return role == ColumnRoles::kRoleCount ? plain : RoleColour(role);
}

}  // namespace vorlix::ui
