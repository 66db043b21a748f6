// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

namespace vorlix {

/// What one operation did to a table. Row and column numbers are those before the change for removals and
/// moves, and those after it for insertions.
struct TableChange {
    enum class Kind {
        Cells,            ///< cells in columns [firstColumn, lastColumn] x rows [first, last] got new text
        RowsInserted,     ///< rows [first, last] are new
        RowsRemoved,      ///< rows [first, last] went; later rows moved up
        RowsMoved,        ///< rows [first, last] moved to stand before row `destination` (numbered before the move)
        ColumnsInserted,  ///< columns [firstColumn, lastColumn] are new
        ColumnsRemoved,   ///< columns [firstColumn, lastColumn] went; later columns moved left
        ColumnsMoved,     ///< columns [firstColumn, lastColumn] moved to stand before column `destination`
        Layout,           ///< the labels row, the first data row or the null value changed; cells did not
        Reset,            ///< anything may have changed: a new file, a reparse, a sort, a filter, an undo
    };

    Kind kind = Kind::Reset;
    int first = 0;
    int last = -1;
    int firstColumn = 0;
    int lastColumn = -1;
    int destination = 0;

    static TableChange Cells(int firstColumn, int lastColumn, int firstRow, int lastRow)
    {
        return {Kind::Cells, firstRow, lastRow, firstColumn, lastColumn, 0};
    }
    static TableChange Rows(Kind kind, int first, int last, int destination = 0)
    {
        return {kind, first, last, 0, -1, destination};
    }
    static TableChange Columns(Kind kind, int first, int last, int destination = 0)
    {
        return {kind, 0, -1, first, last, destination};
    }
    static TableChange Of(Kind kind) { return {kind, 0, -1, 0, -1, 0}; }
};

/// Told of every change to a table it watches: once before the change (the table still shows the old state) and
/// once after it. Views keep themselves current this way; the table knows nothing of who listens.
class TableListener {
public:
    virtual ~TableListener() = default;
    virtual void TableAboutToChange(const TableChange&) {}
    virtual void TableChanged(const TableChange& change) = 0;
};

}  // namespace vorlix
