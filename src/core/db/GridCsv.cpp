// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/GridCsv.h"

#include "core/util/AtomicFileWriter.h"
#include "core/util/CommaText.h"

namespace vorlix::db {

std::string GridCsvLine(const StringGrid& grid, int row)
{
    const int columns = grid.ColCount();
    // A single-column row whose cell is empty is written as two double quotes, so that it does not
    // become a blank line.
    if (columns == 1 && grid.Cell(0, row).empty()) return "\"\"";
    std::string line;
    for (int c = 0; c < columns; ++c) {
        if (c > 0) line += ',';
        AppendCommaTextItem(line, grid.Cell(c, row));
    }
    return line;
}

std::string GridCsvText(const StringGrid& grid)
{
    std::string text;
    // Row 0, the header, is written like any other row.
    for (int r = 0; r < grid.RowCount(); ++r) {
        text += GridCsvLine(grid, r);
        text += "\r\n";
    }
    return text;
}

Status SaveGridCsv(const StringGrid& grid, const std::filesystem::path& path)
{
    // An empty grid returns before the writer is created, so an existing file at `path` is left
    // untouched.
    if (grid.RowCount() == 0) return Status::Ok();
    const auto fail = [&](const std::string& reason) {
        return Status::Error("Error Saving File: " + path.string() + "\n" + reason);
    };
    AtomicFileWriter writer(path);
    // Open and Commit failures keep their own reason after the "Error Saving File" line.
    if (Status s = writer.Open(); !s) return fail(s.message());
    std::string line;
    for (int r = 0; r < grid.RowCount(); ++r) {
        // Each line is built into the same buffer and then written.
        line = GridCsvLine(grid, r);
        line += "\r\n";
        writer.Write(line);
    }
    if (Status s = writer.Commit(); !s) return fail(s.message());
    return Status::Ok();
}

}  // namespace vorlix::db
