// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridSampling.h"

#include <algorithm>

#include "core/util/NumberText.h"
#include "core/util/Numbers.h"

namespace vorlix {

int GridSampleDecimals(std::string_view setting)
{
    // Accepts 0 to 20 only. Text that is not a number, a negative count or a larger one such as
    // "25" all give 2.
    const std::optional<std::int32_t> decimals = ParseDecimalInteger(setting);
    // A negative count would make a meaningless format; it is treated like text that is not a number.
    return decimals && *decimals >= 0 && *decimals <= 20 ? *decimals : 2;
}

std::vector<std::string> SampledGridColumn(const GridDataDB& grid, int rowCount, int xColumn, int yColumn,
                                           int firstDataRow, int decimals,
                                           const std::function<std::string_view(int col, int row)>& cell)
{
    // A zero or negative row count gives an empty column, returned at once so that column[0] is
    // never touched.
    std::vector<std::string> column(static_cast<std::size_t>(std::max(rowCount, 0)));
    if (column.empty()) return column;
    column[0] = grid.BaseName();
    // A coordinate cell that does not parse becomes -99999.0 before the grid lookup.
    const auto coordinate = [&](int col, int row) { return ParseDecimalNumber(cell(col, row)).value_or(-99999.0); };
    for (int row = std::max(firstDataRow - 1, 0); row < rowCount; ++row) {
        const double x = coordinate(xColumn, row);
        const double y = coordinate(yColumn, row);
        // An unloaded grid gives kGridNull on every row. Otherwise the cell is looked up at the
        // column and row ColumnOfX and RowOfY give for the point.
        const float value = grid.IsLoaded() ? grid.CellValue(grid.ColumnOfX(x), grid.RowOfY(y)) : kGridNull;
        // The "%.*f" format takes decimals as the precision argument: decimals 2 and value 3.14159
        // give "3.14".
        column[static_cast<std::size_t>(row)] = FormatText("%.*f", decimals, static_cast<double>(value));
    }
    return column;
}

Status SampleGridIntoTable(StringGrid& table, const GridDataDB& grid, int xColumn, int yColumn, int firstDataRow,
                           int decimals)
{
    // The indices are checked before sampling, so a failure leaves the table unchanged.
    if (xColumn < 0 || yColumn < 0 || xColumn >= table.ColCount() || yColumn >= table.ColCount())
        return Status::Error("Incorrect X and Y Index set!");
    std::vector<std::string> values =
        SampledGridColumn(grid, table.RowCount(), xColumn, yColumn, firstDataRow, decimals,
                          [&table](int col, int row) { return table.Cell(col, row); });
    // The new column is added only after sampling, so the lambda reads the table's original cells;
    // its index is the old column count.
    const int column = table.ColCount();
    table.SetColCount(column + 1);
    for (int row = 0; row < table.RowCount(); ++row) {
        // Row 0 always carries the name; the rows above the data stay empty.
        if (row == 0 || row >= std::max(firstDataRow - 1, 0))
            table.SetCell(column, row, values[static_cast<std::size_t>(row)]);
    }
    return Status::Ok();
}

}  // namespace vorlix
