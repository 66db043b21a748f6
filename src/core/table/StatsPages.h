// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/FileGrid.h"
#include "core/table/StringGrid.h"

namespace vorlix {

// The contents of the workspace's statistics displays, as plain data the window shows.

/// The Distinct Values memo for one column: label + " (" + number of values + ")", then the distinct values of
/// the column from `firstRow` on, one per line, in byte order.
std::vector<std::string> DistinctValuesMemo(const FileGrid& table, int col, int firstRow);

/// "All Columns ->": fills `grid` with one column per table column (label + " (" + count + ")", then the distinct
/// values from `firstRow`); its row count is the longest list (at least 2). Returns the memo: one heading line
/// per column, an empty line and "ORIGINAL " + the number of data rows.
std::vector<std::string> AllDistinctValues(const FileGrid& table, int firstRow, StringGrid& grid);

/// The status-bar text for the cells of `selection` in `grid`: mean, median, count, nulls, min, max and sum of
/// the cells (a cell "-1E+32", or whose value is `nullValue` or -99999 or no number, counts as a null), the
/// columns, the rows (1-based) and the number of cells.
std::string SelectionStatsText(const StringGrid& grid, const GridRect& selection, float nullValue,
                               int stringWidth = StatsCalculator::kDefaultStringWidth);

/// The part the status text gets when the selection runs from the X to the Y column over several rows: the
/// segment's length and the direction text of that segment.
std::string SelectionSegmentText(double length, std::string_view directionText);

/// "Correlation : r" for two adjacent selected columns (pairs of numbers row by row); nothing when the
/// selection is not exactly two adjacent columns.
std::optional<std::string> CorrelationText(const StringGrid& grid, const GridRect& selection, float nullValue);

}  // namespace vorlix
