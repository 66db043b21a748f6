// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/LookupRunner.h"

#include <cctype>
#include <memory>

#include "core/table/FileGrid.h"

namespace vorlix::db {

std::string LookupRunner::ReplaceNoCase(std::string_view text, std::string_view placeholder, std::string_view value)
{
    // An empty placeholder would match at every position without moving i forward.
    if (placeholder.empty()) return std::string(text);
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    std::string out;
    std::size_t i = 0;
    // The scan runs left to right, matches never overlap and inserted text is not scanned again.
    // For example, placeholder "aa" in "aaa" gives value followed by "a".
    while (i < text.size()) {
        bool match = i + placeholder.size() <= text.size();
        for (std::size_t k = 0; match && k < placeholder.size(); ++k)
            match = lower(text[i + k]) == lower(placeholder[k]);
        if (match) {
            out += value;
            i += placeholder.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

Result<StringGrid> LookupRunner::LoadTable(const std::filesystem::path& path)
{
    std::error_code ec;
    // The error_code overload reports a missing path through the message below instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec))
        return Status::Error("Cannot open file \"" + path.string() + "\": it does not exist.");
    FileGrid table;
    if (Status s = table.Open(path.string()); !s) return s;
    StringGrid grid;
    if (Status s = table.FillGrid(grid); !s) return s;
    // The first row is fixed as the header only when the file had any rows.
    grid.SetFixedRows(grid.RowCount() > 0 ? 1 : 0);
    return grid;
}

LookupRunner::Outcome LookupRunner::Run(Connection& connection, StringGrid& grid, std::string_view query,
                                        std::string_view placeholder, int keyColumn,
                                        const std::function<void(int row)>& afterRow, ProgressSink& progress)
{
    Outcome outcome;
    // This presence test is case-sensitive, unlike the replacement. When it fails, ran stays false
    // and the grid is untouched.
    if (placeholder.empty() || query.find(placeholder) == std::string_view::npos) return outcome;
    outcome.ran = true;
    // keyColumn is 1-based, so key column 1 reads grid column 0.
    const int key = keyColumn - 1;
    // The width is taken before any widening, so the result fields always land to the right of the
    // loaded columns.
    const int originalColumns = grid.ColCount();
    bool headerWritten = false;
    // The count leaves out header row 0.
    progress.Begin("Looking up rows", grid.RowCount() - 1);
    // A statement interrupted by the cancel fails: that is the cancel, not an error of the query.
    const auto failed = [&](Status status) {
        outcome.status = FailureOrCancel(std::move(status), progress, kCancelled);
        return outcome;
    };
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (progress.IsCancelled()) return failed(Status::Cancelled(kCancelled));
        // The key text goes in unquoted, so any quotes it needs have to be written around the
        // placeholder in the query.
        const std::string statement = ReplaceNoCase(query, placeholder, grid.Cell(key, r));
        auto cursor = connection.Query(statement);
        if (!cursor) return failed(cursor.status());
        QueryCursor& rows = **cursor;
        // Only the first record is read. A row with no record leaves its new cells alone and is
        // not counted in rowsFilled.
        auto found = rows.Next();
        if (!found) return failed(found.status());
        if (*found) {
            const int fields = rows.ColumnCount();
            // The header and the new width come from the first row that has a record, using that
            // record's field count.
            if (!headerWritten) {
                grid.SetColCount(originalColumns + fields);
                for (int f = 0; f < fields; ++f)
                    grid.SetCell(originalColumns + f, 0, rows.Fields()[static_cast<std::size_t>(f)].name);
                headerWritten = true;
            }
            for (int f = 0; f < fields; ++f) {
                grid.SetCell(originalColumns + f, r, rows.Text(f));
                // A blob cell also keeps its raw bytes as an object next to its text.
                if (rows.IsBlobCell(f))
                    grid.SetObject(originalColumns + f, r, std::make_shared<const std::string>(rows.Bytes(f)));
            }
            ++outcome.rowsFilled;
        }
        // Progress is advanced before afterRow, so a cancel is seen at the top of the next row.
        progress.Advance(r);
        if (afterRow) afterRow(r);
    }
    return outcome;
}

}  // namespace vorlix::db
