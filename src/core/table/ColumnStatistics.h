// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <span>

#include "core/table/RowStore.h"
#include "core/table/StatsCalculator.h"
#include "core/util/Progress.h"

namespace vorlix {

/// Adds the cells of rows [first, last) in column `columns[k]` to `*calculators[k]` and completes each
/// calculator. Large ranges are shared out over worker threads by rows; every column's numbers still arrive in
/// row order, so the results are exactly those of one calculator fed cell by cell. Returns false, leaving the
/// calculators incomplete, when `progress` asks to stop. The rows must not change while this runs; a copy of
/// a RowStore (which shares its text) may be worked on from any thread. Columns are worked on a few at a time;
/// without `keepValues` each completed calculator lets its list of numbers go (its results stay), so that the
/// statistics of a wide table never hold all of its numbers at once.
bool ComputeColumnStatistics(const RowStore& rows, int first, int last, std::span<const int> columns,
                             std::span<StatsCalculator* const> calculators, ProgressSink& progress,
                             bool keepValues = false);

}  // namespace vorlix
