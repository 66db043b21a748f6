// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridSampling.h"

#include "core/util/NumberText.h"
#include "core/util/Numbers.h"

namespace vorlix {

int GridSampleDecimals(std::string_view setting)
{
    const std::optional<std::int32_t> decimals = ParseDecimalInteger(setting);
    // A negative count would make a meaningless format; it is treated like text that is not a number.
    return decimals && *decimals >= 0 && *decimals <= 20 ? *decimals : 2;
}

Status SampleGridIntoTable(StringGrid& table, const GridDataDB& grid, int xColumn, int yColumn, int firstDataRow,
                           int decimals)
{
    if (xColumn < 0 || yColumn < 0 || xColumn >= table.ColCount() || yColumn >= table.ColCount())
        return Status::Error("Incorrect X and Y Index set!");
    const int column = table.ColCount();
    table.SetColCount(column + 1);
    table.SetCell(column, 0, grid.BaseName());
    const auto coordinate = [&](int col, int row) {
        return ParseDecimalNumber(table.Cell(col, row)).value_or(-99999.0);
    };
    for (int row = std::max(firstDataRow - 1, 0); row < table.RowCount(); ++row) {
        const double x = coordinate(xColumn, row);
        const double y = coordinate(yColumn, row);
        const float value = grid.IsLoaded() ? grid.CellValue(grid.ColumnOfX(x), grid.RowOfY(y)) : kGridNull;
        table.SetCell(column, row, FormatText("%.*f", decimals, static_cast<double>(value)));
    }
    return Status::Ok();
}

}  // namespace vorlix
