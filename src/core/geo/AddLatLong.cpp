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
    const int labels = table.labelsRow;
    table.PutCell(table.rows.CellCount(labels), labels, "Long");
    table.PutCell(table.rows.CellCount(labels), labels, "Lat");
    for (int row = labels + 1; row < table.rowCount; ++row) {
        const GeographicPoint p =
            gridToGeographic(params, table.CellAsDouble(xColumn, row), table.CellAsDouble(yColumn, row), zone);
        table.PutCell(table.rows.CellCount(row), row, FormatFixed(p.longitude, 12));
        table.PutCell(table.rows.CellCount(row), row, FormatFixed(p.latitude, 12));
    }
    return table.Parse();
}

}  // namespace vorlix
