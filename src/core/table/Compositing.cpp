// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/Compositing.h"

#include <algorithm>

#include "core/table/FileGrid.h"
#include "core/table/TextMatch.h"

namespace vorlix {

Result<StringGrid> CompositeIntervals(const FileGrid& table, const CompositeOptions& options)
{
    // The depth column and the column after it must both exist, because the "to" depth can be read
    // from that next column. The field column must exist too. The hole column is optional, and an
    // invalid one just turns off hole matching.
    if (!table.IsColumn(options.depthColumn) || !table.IsColumn(options.depthColumn + 1) ||
        !table.IsColumn(options.fieldColumn))
        return Status::Error("Select appropriate fields!");
    const bool byHole = table.IsColumn(options.holeColumn);
    const int columns = table.ColumnCount();
    // A negative first data row becomes 0. One past the table copies every row as a header row and
    // gives no composite rows.
    const int first = std::clamp(table.FirstDataRow(), 0, table.RowCount());
    const auto same = [&](std::string_view a, std::string_view b) {
        return options.caseSensitive ? a == b : EqualsIgnoringCase(a, b);
    };

    // The result starts with the header rows only, each with two extra columns for the labels, and
    // composite rows are appended one at a time.
    StringGrid result(columns + 2, first);
    result.SetFixedRows(first);
    for (int r = 0; r < first; ++r) {
        for (int c = 0; c < columns; ++c) result.SetCell(c, r, table.Cell(c, r));
        result.SetCell(columns, r, "Depth_from");
        result.SetCell(columns + 1, r, "Depth_to");
    }
    int r = first;
    while (r < table.RowCount()) {
        int last = r;
        // Every later row is compared with the run's first row (row r). For example, fields A, A,
        // B, A give the runs [0,1], [2] and [3]: the last A starts a new run because runs must be
        // consecutive.
        while (last + 1 < table.RowCount() &&
               same(table.Cell(options.fieldColumn, last + 1), table.Cell(options.fieldColumn, r)) &&
               (!byHole || same(table.Cell(options.holeColumn, last + 1), table.Cell(options.holeColumn, r))))
            ++last;
        const int out = result.RowCount();
        result.SetRowCount(out + 1);
        for (int c = 0; c < columns; ++c) result.SetCell(c, out, table.Cell(c, r));
        result.SetCell(columns, out, table.Cell(options.depthColumn, r));
        // Given depths 10, 12, 15 and "to" cells 12, 15, 18 in one run, this gives 10 to 18 with
        // depthFromTo and 10 to 15 without it.
        result.SetCell(columns + 1, out, table.Cell(options.depthColumn + (options.depthFromTo ? 1 : 0), last));
        // The next run starts right after this one, so each data row falls into exactly one
        // composite row.
        r = last + 1;
    }
    return result;
}

}  // namespace vorlix
