// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/table/StringGrid.h"
#include "core/util/Progress.h"

namespace vorlix {

/// What the grid's copy commands copy.
enum class CopyMode {
    Selection,  ///< "Copy Selection": the selected rectangle
    Columns,    ///< "Copy Column(s)": the selected columns, every row (or from the first data row)
    Rows,       ///< "Copy Row(s)": the selected rows, every column
    All,        ///< "Copy All": the whole grid
};

/// The rectangle a copy takes, from the selection of a grid of `colCount` x `rowCount` cells. With
/// `excludeHeaders`, "Copy Column(s)" starts at `firstDataRow` (0-based) instead of row 0.
GridRect CopyRectangle(CopyMode mode, const GridRect& selection, int colCount, int rowCount, int firstDataRow,
                       bool excludeHeaders);

/// The text of the cells of `rect`: each cell trimmed of blanks, cells joined with `separator`, rows with CR LF,
/// nothing after the last cell or row. Reports rows to `progress` and stops (returning "") when cancelled.
std::string CopyText(const std::function<std::string_view(int col, int row)>& cell, const GridRect& rect,
                     std::string_view separator, ProgressSink& progress = NullProgress::Instance());

}  // namespace vorlix
