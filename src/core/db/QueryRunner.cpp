// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/QueryRunner.h"

#include <algorithm>
#include <memory>

namespace vorlix::db {

// All texts are taken before SetRowCells. This works because the cursor keeps a separate scratch
// string per column, so the views exist side by side. The bytes of each blob cell are then copied
// into a shared string attached to that cell.
bool QueryRunner::FillRow(QueryCursor& cursor, StringGrid& grid, int row, std::vector<std::string_view>& cells)
{
    const int columns = cursor.ColumnCount();
    cells.resize(static_cast<std::size_t>(columns));
    bool blob = false;
    for (int c = 0; c < columns; ++c) cells[static_cast<std::size_t>(c)] = cursor.Text(c);
    grid.SetRowCells(row, cells);
    for (int c = 0; c < columns; ++c) {
        if (!cursor.IsBlobCell(c)) continue;
        grid.SetObject(c, row, std::make_shared<const std::string>(cursor.Bytes(c)));
        blob = true;
    }
    return blob;
}

Result<SelectResult> QueryRunner::RunSelect(Connection& connection, std::string_view sql, const SelectOptions& options,
                                            const SqlParameters& parameters, ProgressSink& progress)
{
    auto cursor = connection.Query(sql, parameters);
    if (!cursor) return FailureOrCancel(cursor.status(), progress, kCancelled);
    QueryCursor& rows = **cursor;
    const int columns = rows.ColumnCount();
    // countOnly gives a limit of 0, so every record is counted but no grid row is filled. No
    // displayLimit gives -1, which means no limit.
    const long long limit = options.countOnly ? 0 : options.displayLimit.value_or(-1);

    SelectResult result;
    StringGrid& grid = result.grid;
    grid.SetColCount(columns);
    grid.SetRowCount(1);
    grid.SetFixedRows(1);
    std::vector<std::string_view> cells;
    progress.Begin("Reading records", 0);
    ProgressTicker ticker(progress);
    long long count = 0;
    for (;;) {
        auto more = rows.Next();
        if (!more) return FailureOrCancel(more.status(), progress, kCancelled);
        if (!*more) break;
        if (limit < 0 || count < limit) {
            // The grid grows by doubling. Record 0 needs row 1, so a 1-row grid grows to 2. Record
            // 1 grows it from 2 to 4, and record 3 grows it from 4 to 8.
            if (grid.RowCount() <= count + 1)
                grid.SetRowCount(static_cast<int>(std::max<long long>(count + 2, grid.RowCount() * 2)));
            result.hasBlobField |= FillRow(rows, grid, static_cast<int>(count + 1), cells);
        }
        ++count;
        // Each record advances the ticker; when the progress sink cancels, the partial grid is
        // dropped and the result is the kCancelled status.
        if (!ticker.Tick(count)) return Status::Cancelled(kCancelled);
    }
    // The fields are read after the loop so that the types inferred from the first row are
    // included.
    result.fields = rows.Fields();
    result.recordCount = count;

    const std::vector<std::string>* header = &options.header;
    std::vector<std::string> names;
    if (options.header.empty()) {
        for (const FieldInfo& field : result.fields) names.push_back(field.name);
        header = &names;
    }
    // A header with fewer names than columns leaves the remaining header cells unset; names beyond
    // the column count are ignored.
    for (int c = 0; c < columns && c < static_cast<int>(header->size()); ++c)
        grid.SetCell(c, 0, (*header)[static_cast<std::size_t>(c)]);
    if (options.countOnly) {
        grid.SetRowCount(1);
        return result;
    }
    // Trims the spare rows left by doubling. With limit 100 and 250 records the grid keeps 101
    // rows; with no records it keeps the header and one empty row.
    const long long shown = limit < 0 ? count : std::min(count, limit);
    grid.SetRowCount(static_cast<int>(std::max<long long>(shown, 1) + 1));
    return result;
}

}  // namespace vorlix::db
