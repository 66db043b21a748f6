// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QAbstractTableModel>
#include <span>
#include <string>

#include "core/table/StringGrid.h"

namespace vorlix::ui {

/// A Qt table model over a core StringGrid. The grid's first fixed row is the horizontal header; every other
/// row is a model row (grid row = model row + HeaderRows()). Cells are converted to text only when the view
/// asks for them, so a grid of millions of cells costs nothing until it is scrolled to.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    /// The bytes attached to a cell (a QByteArray, invalid when there are none).
    static constexpr int CellBytesRole = Qt::UserRole + 1;

    explicit StringGridModel(QObject* parent = nullptr);

    const StringGrid& grid() const { return grid_; }
    /// The grid for changes made outside the model; call GridChanged() afterwards.
    StringGrid& grid() { return grid_; }
    /// Replaces the whole grid.
    void SetGrid(StringGrid grid);
    /// Tells the views that the grid was changed through grid().
    void GridChanged();
    /// Tells the views that the cells of one grid row changed through grid() (its size did not change); cheaper
    /// than GridChanged and keeps the views' scroll position and selection.
    void RowChanged(int gridRow);

    // Changes of shape that tell the views exactly what moved, so that they keep their scroll position, selection
    // and current cell (GridChanged resets all three). Rows are grid rows; the header row (grid row 0 of a grid
    // with a fixed row) is not inserted, removed or moved by these.

    /// Inserts `count` empty rows before grid row `gridRow` (the row count appends).
    void InsertRows(int gridRow, int count);
    /// Removes `count` rows from grid row `gridRow` on.
    void RemoveRows(int gridRow, int count);
    /// Moves grid row `from` to position `to` (StringGrid::MoveRow).
    void MoveRow(int from, int to);
    /// Inserts `count` empty columns before column `col` (the column count appends).
    void InsertColumns(int col, int count);
    /// Removes `count` columns from column `col` on.
    void RemoveColumns(int col, int count);
    /// Appends every row of `rows` (their cells and attached bytes), widening the grid when they are wider. When
    /// the grid has a fixed row but no rows yet, the first appended row becomes the header.
    void AppendRows(const StringGrid& rows);
    /// Writes `cells` into grid row `gridRow` from column `firstCol` on (the header when it is the fixed row),
    /// with the bytes in `objects` attached where given; the views repaint just those cells.
    void SetRowCells(int gridRow, int firstCol, std::span<const std::string> cells,
                     std::span<const CellBytes> objects = {});

    /// Grid rows shown in the header (1 when the grid has a fixed row, else 0).
    int HeaderRows() const { return grid_.FixedRows() > 0 ? 1 : 0; }
    int GridRowOf(int modelRow) const { return modelRow + HeaderRows(); }
    int ModelRowOf(int gridRow) const { return gridRow - HeaderRows(); }

    void SetEditable(bool editable) { editable_ = editable; }
    bool IsEditable() const { return editable_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    StringGrid grid_;
    bool editable_ = true;
};

}  // namespace vorlix::ui
