// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/table/EditHistory.h"
#include "core/table/FileGrid.h"
#include "core/util/Result.h"

namespace vorlix {
class StringGrid;
}

namespace vorlix::ui {

/// The one way the workspace changes its table: every page and command that edits, replaces or re-lays the
/// table calls one of these, so that undo can wrap them in one place. Edits go through the history (Undo and
/// Redo take them back and do them again); a new table forgets it.
class TableEditor {
public:
    explicit TableEditor(FileGrid& table) : table_(table), history_(table) {}

    const FileGrid& Table() const { return table_; }

    /// A table read elsewhere replaces the current one.
    void Adopt(const std::string& fileName, TableContent content, std::shared_ptr<const TableParser> parser);
    /// Pasted or typed lines become the table (plain text in the given load mode).
    Status LoadLines(std::span<const std::string> lines, const TableLoadOptions& options);
    /// A grid's cells become the table (the database browser's hand-over).
    void LoadFromGrid(const StringGrid& grid);
    /// One cell typed in the grid; a cell past its row's end lengthens the row.
    void SetCell(int col, int row, std::string_view text);
    /// The labels row and first data row (0-based).
    void SetLabelRows(int labelsRow, int firstDataRow);
    /// Statistics worked out on a worker; false when the table changed meanwhile.
    bool AdoptStats(FileGrid::StatsJob&& job) { return table_.AdoptStats(std::move(job)); }
    /// The undo and redo of the edits; table commands run through it.
    EditHistory& History() { return history_; }

private:
    FileGrid& table_;
    EditHistory history_;
};

}  // namespace vorlix::ui
