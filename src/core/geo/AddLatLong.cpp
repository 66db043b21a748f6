// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/geo/AddLatLong.h"

#include "core/geo/FormatFixed.h"
#include "core/geo/MgaGrid.h"
#include "core/table/FileGrid.h"

namespace vorlix {

Status AddLatLong(FileGrid& table, int zone, int xColumn, int yColumn)
{
    if (!table.IsColumn(xColumn) || !table.IsColumn(yColumn))
        return Status::Error("Add Lat/Long needs the X and Y columns of the table.");
    const EllipsoidParams params = computeEllipsoidParams();
    // Each value goes where PutCell would put it, after the row's last cell: "," and the text at the end of the
    // row's line. The rows themselves are rebuilt from the lines by the parse that follows, so they are not
    // touched one cell at a time.
    const int labels = table.labelsRow;
    table.lines.AppendTo(static_cast<std::size_t>(labels), ",Long,Lat");
    for (int row = labels + 1; row < table.rowCount; ++row) {
        const GeographicPoint p =
            gridToGeographic(params, table.CellAsDouble(xColumn, row), table.CellAsDouble(yColumn, row), zone);
        table.lines.AppendTo(static_cast<std::size_t>(row),
                             "," + FormatFixed(p.longitude, 12) + "," + FormatFixed(p.latitude, 12));
    }
    return table.Parse();
}

}  // namespace vorlix
