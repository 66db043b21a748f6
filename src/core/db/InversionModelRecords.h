// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include "core/db/Connection.h"
#include "core/table/StringGrid.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// Editing the records of the inversion-model tables from result grids.
class InversionModelRecords {
public:
    /// Writes the blob grid back as the layer model of row `blobRow` of `results` (a query over "Initial Inversion
    /// Models"): the row's "Name" text, "NumLayers" and "ID" integers (columns found without regard to case, the
    /// rightmost of equal names, column 0 when absent) and the encoded blob go into an UPDATE by ID; when that
    /// changes no row, an INSERT creates it. Fails with the conversion message of a cell that is not a number,
    /// the database's message, or "Error creating / inserting record" when neither statement changed a row.
    static Status WriteBackLayerModel(Connection& connection, const StringGrid& results, int blobRow,
                                      const StringGrid& blobGrid);

    /// Appends a copy of the grid's last row (its text only: the copy's "<BLOB>" cells have no bytes) whose "ID"
    /// is the last row's ID plus one. Fails with "'text' is not a valid integer value" when that ID is not an
    /// integer; the row has been added by then.
    static Status DuplicateLastRow(StringGrid& grid);

    /// The column of `name` in row 0 (without regard to case; the rightmost when it occurs more than once; 0 when
    /// it does not occur).
    static int FindColumn(const StringGrid& grid, std::string_view name);
};

}  // namespace vorlix::db
