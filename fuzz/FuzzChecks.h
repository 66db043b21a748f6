// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// Checks every table fuzzer makes after a load: the table's invariants hold, and the grid copy, the statistics
// and the writers' cell walk work on whatever came out.

#include <cstdlib>

#include "core/table/FileGrid.h"
#include "core/table/StringGrid.h"

namespace vorlix::fuzz {

inline void Require(bool condition)
{
    if (!condition) std::abort();
}

inline void CheckTable(FileGrid& table)
{
    Require(table.rowCount == table.rows.size());
    Require(table.columnCount >= 0);
    Require(table.labelsRow >= 0 && table.firstDataRow >= 0);
    for (int r = 0; r < table.rows.size(); ++r) {
        const RowStore::RowView row = table.rows.View(r);
        Require(row.size() <= table.columnCount);
        for (int c = 0; c < row.size(); ++c) Require(row[c].data() != nullptr || row[c].empty());
    }
    StringGrid grid;
    Require(table.FillGrid(grid).ok());
    Require(grid.RowCount() == table.rowCount && grid.ColCount() == table.columnCount);
    if (table.columnCount <= 64) {
        StringGrid stats;
        table.StatsToGrid(stats);
        for (int c = 0; c < table.columnCount; ++c) (void)table.FormatCell(c, table.firstDataRow);
    }
}

}  // namespace vorlix::fuzz
