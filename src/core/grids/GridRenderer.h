// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include "core/grids/GridDataDB.h"
#include "core/util/Progress.h"

namespace vorlix {

/// How the viewer wants a grid loaded for display.
struct GridLoadOptions {
    bool recomputeHistogram = false;  ///< equalise even when a ".hst" file exists
    bool calculatedRange = false;     ///< display the computed range instead of the stored one
    bool invertColourFile = false;
};

/// Draws a grid's picture: every valid cell coloured through the grid's colour table (rainbow, grey, or its
/// colour file) over its display range, or through its equalised histogram in histogram mode; missing cells
/// white. Each cell fills DisplayScale() x DisplayScale() pixels, the first row at the bottom. Also counts the
/// cells per histogram bin and sets the view plan.
class GridRenderer {
public:
    /// `invertColourFile` reverses a colour file's entries (the viewer's invert option).
    static void Render(GridDataDB& grid, bool invertColourFile = false,
                       ProgressSink& progress = NullProgress::Instance());

    /// Reads the grid (when not yet loaded), takes its histogram from the ".hst" beside it or equalises one,
    /// chooses the display range unless histogram mode or fixed limits are on, and draws the picture.
    static Status LoadGridImage(GridDataDB& grid, const GridLoadOptions& options = {},
                                ProgressSink& progress = NullProgress::Instance());
};

}  // namespace vorlix
