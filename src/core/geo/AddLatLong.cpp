// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/geo/AddLatLong.h"

#include <string>
#include <vector>

#include "core/geo/FormatFixed.h"
#include "core/geo/MgaGrid.h"
#include "core/table/FileGrid.h"

namespace vorlix {

// Converts each data row's X and Y cells from MGA grid coordinates in the given zone to longitude
// and latitude. Both new columns are built in full before either is appended, so a failed column
// check leaves the table untouched.
Status AddLatLong(FileGrid& table, int zone, int xColumn, int yColumn)
{
    if (!table.IsColumn(xColumn) || !table.IsColumn(yColumn))
        return Status::Error("Add Lat/Long needs the X and Y columns of the table.");
    const EllipsoidParams params = computeEllipsoidParams();
    // Two new last columns, labelled in the labels row and filled from the row after it on.
    const int labels = table.LabelsRow();
    // One cell per row; rows above the labels row stay empty in both new columns.
    std::vector<std::string> longitudes(static_cast<std::size_t>(table.RowCount()));
    std::vector<std::string> latitudes(longitudes.size());
    // A labels row outside the table, such as -1, gets no labels; with -1 the loop below then
    // starts at row 0 and converts every row.
    if (table.IsRow(labels)) {
        longitudes[static_cast<std::size_t>(labels)] = "Long";
        latitudes[static_cast<std::size_t>(labels)] = "Lat";
    }
    for (int row = labels + 1; row < table.RowCount(); ++row) {
        const GeographicPoint p =
            gridToGeographic(params, table.CellAsDouble(xColumn, row), table.CellAsDouble(yColumn, row), zone);
        longitudes[static_cast<std::size_t>(row)] = FormatFixed(p.longitude, 12);
        latitudes[static_cast<std::size_t>(row)] = FormatFixed(p.latitude, 12);
    }
    table.InsertColumn(table.ColumnCount(), longitudes);
    table.InsertColumn(table.ColumnCount(), latitudes);
    return Status::Ok();
}
}  // namespace vorlix
