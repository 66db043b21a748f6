// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

namespace vorlix {

class FileGrid;

/// The roles a table's columns take from their header names (-1 when no column has the role).
struct CoordinateColumns {
    int x = -1;
    int y = -1;
    int line = -1;
    int link = -1;
    int command = -1;
};

/// Chooses the coordinate, line, link and command columns by their labels, as the workspace does when it
/// opens a table. X and Y come from the first rule that finds either of them: labels in `labelsRow` starting
/// with "east" and "north"; labels there containing them; labels there starting with "x" and "y"; labels in row
/// 0 containing "x" and "y"; labels in row 0 containing "lon" and "lat" (all without regard to case). Line,
/// link and command are the first labels in row 0 containing "line", "link" and "cmd".
CoordinateColumns FindCoordinateColumns(const FileGrid& table, int labelsRow);

}  // namespace vorlix
