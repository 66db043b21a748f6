// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include "core/colour/COLOURS.h"
#include "core/grids/GridDataDB.h"
#include "core/grids/GridDisplay.h"
#include "core/util/Progress.h"

namespace vorlix {

/// The colour table a view draws with: "luRAINBOW", "luGREY" with grey on, or its colour file when that exists
/// and can be read (entries reversed with the view's invert flag). No range is set.
COLOURS GridColourTable(const GridDisplaySettings& settings);

/// How the viewer wants a grid loaded for display.
struct GridLoadOptions {
    bool recomputeHistogram = false;  ///< equalise even when a ".hst" file exists
    bool calculatedRange = false;     ///< display the computed range instead of the stored one
};

/// Draws grids as pictures: every valid cell coloured through the view's colour table (rainbow, grey, or its
/// colour file) over its display range, or through the grid's equalised histogram in histogram mode; missing
/// cells white. Each cell fills scale x scale pixels, the first row at the bottom.
class GridRenderer {
public:
    /// The message of a drawing stopped through its progress sink.
    static constexpr const char* kCancelled = "Drawing the grid was cancelled.";

    /// Draws `grid` as `settings` ask into `picture`, the caller's buffer (its pixels are reused when they are
    /// already the right size), counting the cells per histogram bin and setting the view plan. The grid is only
    /// read. Reports rows through `progress` and stops when it is cancelled (the picture is then incomplete).
    static Status Render(const GridDataDB& grid, const GridDisplaySettings& settings, GridPicture& picture,
                         ProgressSink& progress = NullProgress::Instance());

    /// Reads the grid (when not yet loaded), takes its histogram from the ".hst" beside it or equalises one,
    /// chooses the view's display range unless histogram mode or fixed limits are on, and draws the view's
    /// picture.
    static Status LoadGridImage(GridDataDB& grid, GridDisplay& display, const GridLoadOptions& options = {},
                                ProgressSink& progress = NullProgress::Instance());
};

}  // namespace vorlix
