// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/grids/GridDataDB.h"
#include "core/table/StringGrid.h"
#include "core/util/Result.h"

namespace vorlix {

/// "Grid sample No of decimal places:" as read: a non-negative integer, else 2.
int GridSampleDecimals(std::string_view setting);

/// Appends to `table` a column headed by the grid's base name holding, for every row from `firstDataRow` - 1 on,
/// the grid value at the row's X and Y written with `decimals` decimals ("%.nf"). Points outside the grid,
/// missing cells and rows whose X or Y is not a number get the formatted -1e32, so every row gets a value; a
/// grid that is not loaded gives -1e32 everywhere. Fails with "Incorrect X and Y Index set!" when either
/// column is not a column of the table.
Status SampleGridIntoTable(StringGrid& table, const GridDataDB& grid, int xColumn, int yColumn, int firstDataRow,
                           int decimals);

/// The column SampleGridIntoTable appends, for a table of `rowCount` rows whose cells `cell`(col, row) gives:
/// row 0 the grid's base name, rows from `firstDataRow` - 1 on the sampled values, the rows between empty.
std::vector<std::string> SampledGridColumn(const GridDataDB& grid, int rowCount, int xColumn, int yColumn,
                                           int firstDataRow, int decimals,
                                           const std::function<std::string_view(int col, int row)>& cell);

}  // namespace vorlix
