// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <string>

namespace vorlix {

/// How the grid viewer arranges the tiles of its selected grids.
struct GridViewLayout {
    int rows = 0;
    int columns = 0;

    /// The layout of `count` tiles: the smallest square that holds them, or one column (`oneColumn`) or one row
    /// (`oneRow`) of them; then rows that would stay empty are dropped. One column wins when both are asked for.
    static GridViewLayout ForTiles(int count, bool oneColumn, bool oneRow);
};

/// The entry `direction` (-1 back, +1 on) steps away from `current` in a list of `count` entries, wrapping at both
/// ends; -1 for an empty list. With no current entry (-1), stepping on gives the first and back the last.
int StepListIndex(int current, int count, int direction);

/// A file size as the viewer shows it: divided by 1024 while at least 1024, "%.2f bytes", "%.2f KB" ... "%.2f EB".
std::string FileSizeText(std::uint64_t bytes);

}  // namespace vorlix
