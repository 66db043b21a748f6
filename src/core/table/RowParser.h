// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>

#include "core/table/LineList.h"
#include "core/table/LineTokeniser.h"
#include "core/table/RowStore.h"
#include "core/util/Progress.h"

namespace vorlix {

/// Splits lines into rows whose cells point into the lines' own text (no copy of the text, no allocation per
/// cell). Large ranges are split into blocks that worker threads tokenise side by side.
class RowParser {
public:
    struct Outcome {
        int widest = 0;               ///< most cells in one row
        long long firstCutLine = -1;  ///< first line with more than LineTokeniser::kMaxCells cells, or -1
        bool cancelled = false;       ///< the progress sink asked to stop; no rows were added
    };

    /// Appends one row per line of lines[first, last) to `rows`, reporting the lines done to `progress`.
    static Outcome Parse(const LineList& lines, std::size_t first, std::size_t last, const LineTokeniser& tokeniser,
                         RowStore& rows, ProgressSink& progress = NullProgress::Instance());

    /// Threads used for large inputs (at least 1).
    static unsigned WorkerCount();
};

}  // namespace vorlix
