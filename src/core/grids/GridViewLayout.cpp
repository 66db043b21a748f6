// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridViewLayout.h"

#include <array>
#include <cstdio>

namespace vorlix {

GridViewLayout GridViewLayout::ForTiles(int count, bool oneColumn, bool oneRow)
{
    GridViewLayout layout;
    // A zero or negative count gives a 0 x 0 layout.
    if (count <= 0) return layout;
    if (oneColumn) {
        layout.rows = count;
        layout.columns = 1;
    } else if (oneRow) {
        layout.rows = 1;
        layout.columns = count;
    } else {
        // The smallest k with k * k >= count.
        int k = 1;
        while (k * k < count) ++k;
        layout.rows = layout.columns = k;
    }
    // A row is dropped while the others still hold every tile.
    while (layout.rows > 1 && layout.rows * layout.columns - layout.columns >= count) --layout.rows;
    return layout;
}

int StepListIndex(int current, int count, int direction)
{
    if (count <= 0) return -1;
    // Out of range, stepping back gives the last entry and stepping on the first.
    if (current < 0 || current >= count) return direction < 0 ? count - 1 : 0;
    // Only the sign counts; a direction of 0 steps on.
    const int next = current + (direction < 0 ? -1 : 1);
    if (next < 0) return count - 1;
    if (next >= count) return 0;
    return next;
}

std::string FileSizeText(std::uint64_t bytes)
{
    static constexpr std::array<const char*, 7> kUnits = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB"};
    double size = static_cast<double>(bytes);
    std::size_t unit = 0;
    // Stops at the last unit however large the size. For example 1536 gives "1.50 KB".
    while (size >= 1024.0 && unit + 1 < kUnits.size()) {
        size /= 1024.0;
        ++unit;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", size, kUnits[unit]);
    return text;
}

}  // namespace vorlix
