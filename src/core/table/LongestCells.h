// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <vector>

#include "core/table/RowStore.h"

namespace vorlix {

/// For every column below `columns`, the rows of its longest cells (by byte length, longest first, at most
/// `candidates` of them) from row `firstRow` on. A grid fits a column to the widest of these texts in its font:
/// measuring a handful of texts instead of a million keeps "Resize All Columns" instant. One pass over the rows,
/// shared out over worker threads for large tables.
std::vector<std::vector<int>> LongestCellRows(const RowStore& rows, int firstRow, int columns, int candidates);

}  // namespace vorlix
