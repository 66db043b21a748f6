// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include "core/util/Result.h"

namespace vorlix {

class FileGrid;

/// Appends "Long" and "Lat" to the labels row and, to every row after it, the longitude and latitude of its X
/// and Y cells (read as numbers, -99999 when they are not) converted from MGA in `zone`, with twelve decimals.
/// The table is parsed again afterwards. Fails, changing nothing, when X or Y is not a column of the table.
Status AddLatLong(FileGrid& table, int zone, int xColumn, int yColumn);

}  // namespace vorlix
