// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <vector>

#include "core/grids/GridRaster.h"

namespace vorlix::test {

/// Grid cells as a plain vector, for comparisons in tests.
inline std::vector<float> Values(const GridCells& cells)
{
    return {cells.begin(), cells.end()};
}

}  // namespace vorlix::test
