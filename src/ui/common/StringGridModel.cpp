// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/StringGridModel.h"

#include <QByteArray>
#include <algorithm>

#include "ui/common/QtText.h"

namespace vorlix::ui {

StringGridModel::StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void StringGridModel::SetGrid(StringGrid grid)
{
    // A full reset, since the new grid may differ in every dimension; views drop their selection
    // and scroll position.
    beginResetModel();
    grid_ = std::move(grid);
    endResetModel();
}

void StringGridModel::GridChanged()
{
    // The grid was already changed, so an empty reset pair is enough to make views requery the
    // counts and every visible cell.
    beginResetModel();
    endResetModel();
}

void StringGridModel::RowChanged(int gridRow)
{
    // The header row maps to model row -1 and is rejected here, as are rows past the end; header
    // text changes are signalled by SetRowCells.
    const int row = ModelRowOf(gridRow);
    if (row < 0 || row >= rowCount() || columnCount() == 0) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
}

void StringGridModel::InsertRows(int gridRow, int count)
{
    if (count <= 0) return;
    // A grid with a fixed row but no rows gets its header first, so inserted rows never become the
    // header. Example: empty grid, InsertRows(0, 3) makes the header row, clamps gridRow to 1 and
    // inserts model rows 0 to 2.
    if (grid_.RowCount() < HeaderRows()) grid_.SetRowCount(HeaderRows());  // an empty header row: no model row
    gridRow = std::clamp(gridRow, HeaderRows(), grid_.RowCount());
    const int first = ModelRowOf(gridRow);
    // Views are told before the grid changes, as Qt's model protocol requires; the test below
    // still sees the old row count.
    beginInsertRows({}, first, first + count - 1);
    // Inserting at the end is one resize instead of count single inserts.
    if (gridRow == grid_.RowCount()) {
        grid_.SetRowCount(gridRow + count);
    } else {
        for (int i = 0; i < count; ++i) grid_.InsertRow(gridRow);
    }
    endInsertRows();
}

void StringGridModel::RemoveRows(int gridRow, int count)
{
    if (gridRow < HeaderRows() || gridRow >= grid_.RowCount() || count <= 0) return;
    // The count is cut to the rows that exist: with 10 rows, RemoveRows(8, 5) removes 2, as one
    // resize since they reach the end.
    count = std::min(count, grid_.RowCount() - gridRow);
    const int first = ModelRowOf(gridRow);
    beginRemoveRows({}, first, first + count - 1);
    if (gridRow + count == grid_.RowCount()) {
        grid_.SetRowCount(gridRow);
    } else {
        for (int i = 0; i < count; ++i) grid_.DeleteRow(gridRow);
    }
    endRemoveRows();
}

void StringGridModel::MoveRow(int from, int to)
{
    const int rows = grid_.RowCount();
    if (from == to || from < HeaderRows() || to < HeaderRows() || from >= rows || to >= rows) return;
    // Qt names the destination as the row before which the moved row goes, counted before the move.
    const int destination = ModelRowOf(to > from ? to + 1 : to);
    // If Qt refuses the move, the grid is left as it was.
    if (!beginMoveRows({}, ModelRowOf(from), ModelRowOf(from), {}, destination)) return;
    grid_.MoveRow(from, to);
    endMoveRows();
}

void StringGridModel::InsertColumns(int col, int count)
{
    // Out-of-range positions are clamped, so a column past the end appends.
    col = std::clamp(col, 0, grid_.ColCount());
    if (count <= 0) return;
    beginInsertColumns({}, col, col + count - 1);
    if (col == grid_.ColCount()) {
        grid_.SetColCount(col + count);
    } else {
        for (int i = 0; i < count; ++i) grid_.InsertColumn(col);
    }
    endInsertColumns();
}

void StringGridModel::RemoveColumns(int col, int count)
{
    if (col < 0 || col >= grid_.ColCount() || count <= 0) return;
    count = std::min(count, grid_.ColCount() - col);
    beginRemoveColumns({}, col, col + count - 1);
    if (col + count == grid_.ColCount()) {
        grid_.SetColCount(col);
    } else {
        for (int i = 0; i < count; ++i) grid_.DeleteColumn(col);
    }
    endRemoveColumns();
}

void StringGridModel::AppendRows(const StringGrid& rows)
{
    // Widening goes through InsertColumns so views get column signals, even when `rows` has no
    // rows and nothing else follows.
    if (rows.ColCount() > grid_.ColCount()) InsertColumns(grid_.ColCount(), rows.ColCount() - grid_.ColCount());
    if (rows.RowCount() == 0) return;
    const int first = grid_.RowCount();
    const bool fillsHeader = HeaderRows() > 0 && first == 0;
    const int oldModelRows = rowCount();
    // The header row is not a model row. Example: fixed row, empty grid, three rows appended: old
    // 0, new 3 - 1 = 2, so model rows 0 and 1 are inserted and the first row fills the header.
    const int newModelRows = std::max(first + rows.RowCount() - HeaderRows(), 0);
    const bool inserts = newModelRows > oldModelRows;
    // A single row appended to an empty grid with a fixed row only fills the header, so no insert
    // is signalled.
    if (inserts) beginInsertRows({}, oldModelRows, newModelRows - 1);
    grid_.SetRowCount(first + rows.RowCount());
    for (int r = 0; r < rows.RowCount(); ++r) {
        grid_.SetRowCells(first + r, rows.RowCells(r));
        for (int c = 0; c < rows.ColCount(); ++c) {
            // Cells whose CellBytes is empty are skipped, so no empty attachment is set.
            if (CellBytes bytes = rows.Object(c, r)) grid_.SetObject(c, first + r, std::move(bytes));
        }
    }
    if (inserts) endInsertRows();
    if (fillsHeader && columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void StringGridModel::SetRowCells(int gridRow, int firstCol, std::span<const std::string> cells,
                                  std::span<const CellBytes> objects)
{
    if (gridRow < 0 || gridRow >= grid_.RowCount() || cells.empty()) return;
    // Cells past the last column are dropped and those before column 0 skipped: with 4 columns,
    // firstCol -1 and 3 cells, columns 0 and 1 get cells 1 and 2.
    const int last = std::min(firstCol + static_cast<int>(cells.size()), grid_.ColCount()) - 1;
    for (int c = std::max(firstCol, 0); c <= last; ++c) {
        const auto i = static_cast<std::size_t>(c - firstCol);
        grid_.SetCell(c, gridRow, cells[i]);
        if (i < objects.size()) grid_.SetObject(c, gridRow, objects[i]);
    }
    // Nothing was written when firstCol lies past the grid, so nothing is signalled.
    if (last < std::max(firstCol, 0)) return;
    if (gridRow < HeaderRows()) {
        emit headerDataChanged(Qt::Horizontal, std::max(firstCol, 0), last);
        return;
    }
    const int row = ModelRowOf(gridRow);
    emit dataChanged(index(row, std::max(firstCol, 0)), index(row, last), {Qt::DisplayRole, Qt::EditRole});
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: child indexes have no rows. The max keeps the count at 0 for a grid with a
    // fixed row but no rows yet.
    return parent.isValid() ? 0 : std::max(grid_.RowCount() - HeaderRows(), 0);
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.ColCount();
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int row = GridRowOf(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return ToQString(grid_.Cell(index.column(), row));
        case CellBytesRole: {
            const CellBytes bytes = grid_.Object(index.column(), row);
            if (!bytes) return {};
            // The attached bytes are copied into the QByteArray.
            return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
        }
        default:
            return {};
    }
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        if (HeaderRows() > 0) return ToQString(grid_.Cell(section, 0));
        // Without a header row, columns are numbered from 1.
        return section + 1;
    }
    // Rows show their grid row number, so with a header row the first model row reads 1.
    return GridRowOf(section);
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    // Edited text is stored as UTF-8, whatever encoding the cell's bytes were read with.
    grid_.SetCell(index.column(), GridRowOf(index.row()), FromQString(value.toString()));
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool StringGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // Only column headers are editable, and only when grid row 0 is the header.
    if (orientation != Qt::Horizontal || role != Qt::EditRole || HeaderRows() == 0) return false;
    grid_.SetCell(section, 0, FromQString(value.toString()));
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The flag decides whether views offer an editor.
    if (editable_) flags |= Qt::ItemIsEditable;
    return flags;
}

}  // namespace vorlix::ui
