// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/StringGridModel.h"

#include <QByteArray>

#include "ui/common/QtText.h"

namespace vorlix::ui {

StringGridModel::StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void StringGridModel::SetGrid(StringGrid grid)
{
    beginResetModel();
    grid_ = std::move(grid);
    endResetModel();
}

void StringGridModel::GridChanged()
{
    beginResetModel();
    endResetModel();
}

void StringGridModel::RowChanged(int gridRow)
{
    const int row = ModelRowOf(gridRow);
    if (row < 0 || row >= rowCount() || columnCount() == 0) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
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
        return section + 1;
    }
    return GridRowOf(section);
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    grid_.SetCell(index.column(), GridRowOf(index.row()), FromQString(value.toString()));
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool StringGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::EditRole || HeaderRows() == 0) return false;
    grid_.SetCell(section, 0, FromQString(value.toString()));
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_) flags |= Qt::ItemIsEditable;
    return flags;
}

}  // namespace vorlix::ui
