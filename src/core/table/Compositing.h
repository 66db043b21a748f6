// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include "core/table/StringGrid.h"
#include "core/util/Result.h"

namespace vorlix {

class FileGrid;

struct CompositeOptions {
    int depthColumn = -1;  ///< must have a column after it
    int fieldColumn = -1;  ///< the compositing (category) field
    int holeColumn = -1;   ///< optional: runs also end where the hole changes
    bool caseSensitive = false;
    bool depthFromTo = false;  ///< the column after the depth holds the interval's end
};

/// Composites drill-hole intervals: one result row per run of consecutive data rows with the same category (and
/// hole), a copy of the run's first row with two more cells, "Depth_from" (the first row's depth) and
/// "Depth_to" (the last row's depth, or with `depthFromTo` its "to" cell). The rows above the first data row
/// are copied with the two labels. Fails with "Select appropriate fields!".
Result<StringGrid> CompositeIntervals(const FileGrid& table, const CompositeOptions& options);

}  // namespace vorlix
