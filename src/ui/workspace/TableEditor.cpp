// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/TableEditor.h"

namespace vorlix::ui {

// The history is cleared before the table is replaced, so undo never reaches back into a table
// that is no longer loaded. The content and the parser are moved in, and the table shares
// ownership of the parser.
void TableEditor::Adopt(const std::string& fileName, TableContent content, std::shared_ptr<const TableParser> parser)
{
    history_.Clear();
    table_.Adopt(fileName, std::move(content), std::move(parser));
}

Status TableEditor::LoadLines(std::span<const std::string> lines, const TableLoadOptions& options)
{
    // A new load starts a new history. The options are set before the load, so LoadLines runs
    // under the mode the caller asked for. Its status is passed back unchanged.
    history_.Clear();
    table_.SetOptions(options);
    return table_.LoadLines(lines);
}

void TableEditor::LoadFromGrid(const StringGrid& grid)
{
    history_.Clear();
    table_.LoadFromGrid(grid);
}

void TableEditor::SetCell(int col, int row, std::string_view text)
{
    // The single edit is handed to SetCells as a one-element span. It is applied through the
    // history under the label "Edit Cell", so Undo can take it back.
    const CellEdit edit{col, row, std::string(text)};
    history_.Apply("Edit Cell", [&](FileGrid& table) { table.SetCells(std::span<const CellEdit>(&edit, 1)); });
}

void TableEditor::SetLabelRows(int labelsRow, int firstDataRow)
{
    // The change goes straight to the table rather than through the history, so undo does not take
    // it back. Each setter is called only when its value differs.
    if (table_.LabelsRow() != labelsRow) table_.SetLabelsRow(labelsRow);
    if (table_.FirstDataRow() != firstDataRow) table_.SetFirstDataRow(firstDataRow);
}

}  // namespace vorlix::ui
