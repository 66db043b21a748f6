// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridDisplay.h"

namespace vorlix {

void GridDisplay::UseCalculatedRange(GridDataDB& grid)
{
    grid.CalcMinMax();
    settings.displayMin = grid.CalcMin();
    settings.displayMax = grid.CalcMax();
}

void GridDisplay::UseStoredRange(GridDataDB& grid)
{
    const GridHeader& h = grid.Header();
    // Equal stored limits, as in a header whose IZMIN and IZMAX were left at their 0.0 defaults,
    // give no spread to colour across, so the range is computed from the cells instead.
    if (h.IZMIN == h.IZMAX) {
        UseCalculatedRange(grid);
        return;
    }
    settings.displayMin = h.IZMIN;
    settings.displayMax = h.IZMAX;
}

}  // namespace vorlix
