// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string_view>

#include "core/table/StringGrid.h"
#include "core/util/Result.h"

namespace vorlix {

class FileGrid;

/// The range bins of the Ranges page: the table as a grid with six more columns "Row", "ValStr" (a copy of the
/// range column, its label included), "Val", "Min", "Max" and "RangeIDX". Bins run from Min in steps of the
/// increment while their lower end is below Max + increment; with an increment of 1 or more their ends are
/// whole numbers (each truncated), below 1 they are not. A value on a boundary belongs to the lower bin; a row
/// outside every bin (or whose cell is not a number) gets no range cells. Fails with "Field choice Error!",
/// "Min Error!", "Max Error!", "Inc Error!" (also for an increment of 0 or less) or "Min > Max Error!".
Result<StringGrid> GenerateRangeFields(const FileGrid& table, int rangeColumn, std::string_view minText,
                                       std::string_view maxText, std::string_view incrementText);

/// The results sorted numerically by their last column (RangeIDX), ascending, row 0 kept in place.
void SortRangeResults(StringGrid& results);

}  // namespace vorlix
