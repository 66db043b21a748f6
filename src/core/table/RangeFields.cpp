// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/RangeFields.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/table/CellNumber.h"
#include "core/table/FileGrid.h"
#include "core/table/TableEdits.h"
#include "core/util/NumberText.h"

namespace vorlix {

Result<StringGrid> GenerateRangeFields(const FileGrid& table, int rangeColumn, std::string_view minText,
                                       std::string_view maxText, std::string_view incrementText)
{
    // The inputs are checked in this order, and the first failure is the one returned. The table
    // is not read past the column check until all three numbers are known.
    if (!table.IsColumn(rangeColumn)) return Status::Error("Field choice Error!");
    const auto minimum = ParseCellNumber(minText);
    if (!minimum) return Status::Error("Min Error!");
    const auto maximum = ParseCellNumber(maxText);
    if (!maximum) return Status::Error("Max Error!");
    const auto increment = ParseCellNumber(incrementText);
    // The negated comparison also rejects a NaN increment, because any comparison with NaN is
    // false.
    if (!increment || !(*increment > 0)) return Status::Error("Inc Error!");
    if (*minimum > *maximum) return Status::Error("Min > Max Error!");

    // Whole-number bins (each end truncated) for increments of 1 or more: the lower ends then step by the
    // increment's whole part. Smaller increments would never leave the first bin that way, so they step as given.
    const bool whole = *increment >= 1;
    const double start = whole ? std::trunc(*minimum) : *minimum;
    const double step = whole ? std::trunc(*increment) : *increment;
    // Bins are kept while their lower end is below this. For example, min 0, max 10 and increment
    // 5 give end 15, so the bins are [0,5], [5,10] and [10,15].
    const double end = *maximum + *increment;

    const int columns = table.ColumnCount();
    StringGrid grid(columns + 6, table.RowCount());
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < columns; ++c) grid.SetCell(c, r, table.Cell(c, r));
    }
    const char* headings[] = {"Row", "ValStr", "Val", "Min", "Max", "RangeIDX"};
    for (int i = 0; i < 6; ++i) grid.SetCell(columns + i, 0, headings[i]);
    // This copies from row 0 on, so the range column's own row-0 cell takes the place of the
    // "ValStr" heading set just before.
    for (int r = 0; r < table.RowCount(); ++r) grid.SetCell(columns + 1, r, table.Cell(rangeColumn, r));

    // A negative first data row is treated as 0.
    for (int r = std::max(table.FirstDataRow(), 0); r < table.RowCount(); ++r) {
        const auto cell = ParseCellNumber(table.Cell(rangeColumn, r));
        if (!cell) continue;
        // The value is rounded to float precision first, so all bin tests below use that rounded
        // value.
        const double v = static_cast<float>(*cell);
        if (v < start) continue;
        double k = std::floor((v - start) / step);
        // For example, with start 0 and step 5, v = 10 gives k = 2, which lies on a boundary, so k
        // becomes 1 and the bin is [5,10]. A value of 0 keeps k = 0.
        if (k > 0 && v == start + k * step) k -= 1;  // a boundary belongs to the lower bin
        const double lo = start + k * step;
        if (lo >= end) continue;
        const double hi = lo + step;
        if (v < lo || v > hi) continue;
        grid.SetCell(columns, r, std::to_string(r));
        grid.SetCell(columns + 2, r, GeneralNumberText(v));
        grid.SetCell(columns + 3, r, GeneralNumberText(lo));
        grid.SetCell(columns + 4, r, GeneralNumberText(hi));
        // RangeIDX is the bin's lower end plus half the increment as given, not the truncated
        // step. For example, increment 2.5 gives step 2, and lo 4 gets RangeIDX 5.25.
        grid.SetCell(columns + 5, r, GeneralNumberText(lo + *increment / 2));
    }
    return grid;
}

void SortRangeResults(StringGrid& results)
{
    // With fewer than two rows there is nothing below the heading row to sort.
    if (results.RowCount() < 2 || results.ColCount() == 0) return;
    FileGrid table;
    // SortGrid works on a FileGrid, so the results are loaded into one, sorted, filled into a
    // fresh grid, and then moved back over the input.
    table.LoadFromGrid(results);
    SortGrid(table, results.ColCount() - 1, false, true, 1);
    StringGrid sorted;
    (void)table.FillGrid(sorted);
    results = std::move(sorted);
}

}  // namespace vorlix
