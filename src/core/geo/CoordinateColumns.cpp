// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/geo/CoordinateColumns.h"

#include "core/table/FileGrid.h"

namespace vorlix {

// Picks a table's coordinate and role columns by label text. X/Y rules are tried from the most to
// the least specific, stopping at the first rule that finds either column.
CoordinateColumns FindCoordinateColumns(const FileGrid& table, int labelsRow)
{
    struct Rule {
        const char* x;
        const char* y;
        bool inLabelsRow;
        bool startsWith;
    };
    static constexpr Rule kRules[] = {
        {"east", "north", true, true}, {"east", "north", true, false}, {"x", "y", true, true},
        {"x", "y", false, false},      {"lon", "lat", false, false},
    };
    CoordinateColumns roles;
    for (const Rule& rule : kRules) {
        const int row = rule.inLabelsRow ? labelsRow : 0;
        const CellMatch x = table.ColumnContaining(rule.x, row, rule.startsWith);
        const CellMatch y = table.ColumnContaining(rule.y, row, rule.startsWith);
        roles.x = x.found ? x.col : -1;
        roles.y = y.found ? y.col : -1;
        // Both roles are overwritten on every try, so a rule that finds only X leaves Y at -1
        // instead of falling through to a later rule.
        if (x.found || y.found) break;
    }
    // Line, link and command always search row 0, whatever labelsRow is.
    const auto column = [&](const char* text) {
        const CellMatch match = table.ColumnContaining(text, 0, false);
        return match.found ? match.col : -1;
    };
    roles.line = column("line");
    roles.link = column("link");
    roles.command = column("cmd");
    return roles;
}

}  // namespace vorlix
