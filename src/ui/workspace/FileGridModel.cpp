// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/FileGridModel.h"

#include "ui/common/QtText.h"

namespace vorlix::ui {

// Registers as the table's listener, so every reported change arrives as a TableAboutToChange /
// TableChanged pair. headerRows_ starts from the default of one fixed row.
FileGridModel::FileGridModel(FileGrid& table, QObject* parent) : QAbstractTableModel(parent), table_(table)
{
    table_.AddListener(this);
    headerRows_ = WantedHeaderRows();
}

FileGridModel::~FileGridModel()
{
    // The model keeps a reference to the table, so the table must outlive the model, which
    // unregisters here.
    table_.RemoveListener(this);
}

int FileGridModel::WantedHeaderRows() const
{
    // The header takes a grid row only when fixed rows are shown, the labels row is grid row 0 and
    // the table has rows. Example: labels row 0 in 5 rows gives 1, and the model shows 4 rows.
    // With labels row 2 it gives 0, and all 5 rows are shown.
    return fixedRows_ > 0 && table_.LabelsRow() == 0 && table_.RowCount() > 0 ? 1 : 0;
}

void FileGridModel::SetFixedRows(int count)
{
    if (count == fixedRows_) return;
    // Changing the count can add or remove the header row, which shifts every model row, so only a
    // reset describes it.
    beginResetModel();
    fixedRows_ = count;
    headerRows_ = WantedHeaderRows();
    endResetModel();
}

void FileGridModel::SetGeneratedNames(std::vector<std::string> names)
{
    generatedNames_ = std::move(names);
    // Skipped when there are no columns, because the range would be 0 to -1.
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

std::string_view FileGridModel::Label(int col) const
{
    // Generated names are used when no fixed rows are shown or the labels row is not a row of the
    // table. A column outside them gets an empty label.
    if (fixedRows_ <= 0 || !table_.IsRow(table_.LabelsRow())) {
        return col >= 0 && col < static_cast<int>(generatedNames_.size()) ? std::string_view(generatedNames_[col])
                                                                          : std::string_view();
    }
    return table_.Cell(col, table_.LabelsRow());
}

void FileGridModel::SetEditable(bool editable)
{
    editable_ = editable;
}

int FileGridModel::rowCount(const QModelIndex& parent) const
{
    // Clamped so that a table with only its header row reports 0 rows, never -1.
    return parent.isValid() ? 0 : std::max(table_.RowCount() - headerRows_, 0);
}

int FileGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(table_.ColumnCount(), 0);
}

QVariant FileGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int row = GridRowOf(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return ToQString(table_.Cell(index.column(), row));
        case Qt::ToolTipRole:
            // Tooltip numbers are 1-based grid numbers. With a header row, model row 0 is shown as
            // "Row: 2".
            return ToQString(table_.Cell(index.column(), row)) +
                   QStringLiteral(" (Col: %1, Row: %2)").arg(index.column() + 1).arg(row + 1);
        case GridRowRole:
            return row;
        default:
            return {};
    }
}

QVariant FileGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    // The vertical header numbers grid rows 1-based, so row numbers match the table rather than
    // the model.
    if (orientation == Qt::Vertical) return GridRowOf(section) + 1;
    const QString label = ToQString(Label(section));
    if (role == Qt::ToolTipRole) return label + QStringLiteral(" (Col: %1)").arg(section + 1);
    return label;
}

bool FileGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The edit goes only through `edit_`, and nothing is emitted here. The view learns of the new
    // text only when the table reports the change through TableChanged.
    if (!index.isValid() || role != Qt::EditRole || !editable_ || !edit_) return false;
    edit_(index.column(), GridRowOf(index.row()), FromQString(value.toString()));
    return true;
}

Qt::ItemFlags FileGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (editable_ && edit_) flags |= Qt::ItemIsEditable;
    return flags;
}

// Only row changes that begin at or cross grid rows below headerRows_ (the labels row) count.
// Example: inserting at grid row 0 would push the labels down.
bool FileGridModel::TouchesHeader(const TableChange& change) const
{
    using Kind = TableChange::Kind;
    if (headerRows_ == 0) return false;
    switch (change.kind) {
        case Kind::RowsInserted:
        case Kind::RowsRemoved:
            return change.first < headerRows_;
        case Kind::RowsMoved:
            return change.first < headerRows_ || change.destination < headerRows_;
        default:
            return false;
    }
}

// Each begin* call here must be matched by the end* call in TableChanged. pending_ records which
// one is open between the two calls.
void FileGridModel::TableAboutToChange(const TableChange& change)
{
    using Kind = TableChange::Kind;
    pending_ = Pending::None;
    if (TouchesHeader(change)) {
        pending_ = Pending::Reset;
        beginResetModel();
        return;
    }
    // Table rows are mapped to model rows. For column changes these values go unused.
    const int first = ModelRowOf(change.first);
    const int last = ModelRowOf(change.last);
    switch (change.kind) {
        case Kind::Reset:
        case Kind::Layout:
            // A new labels row may move the header in or out of the rows: only a reset says that faithfully.
            pending_ = Pending::Reset;
            beginResetModel();
            break;
        case Kind::RowsInserted:
            pending_ = Pending::InsertRows;
            beginInsertRows({}, first, last);
            break;
        case Kind::RowsRemoved:
            pending_ = Pending::RemoveRows;
            beginRemoveRows({}, first, last);
            break;
        case Kind::RowsMoved: {
            const int destination = ModelRowOf(change.destination);
            // Qt refuses a move into its own range or just past it; for example, rows 3 to 5 with
            // destination 6 stay in place. Such a move is left without any notification.
            if (destination >= first && destination <= last + 1) break;  // stays where it is
            pending_ = Pending::MoveRows;
            beginMoveRows({}, first, last, {}, destination);
            break;
        }
        case Kind::ColumnsInserted:
            pending_ = Pending::InsertColumns;
            beginInsertColumns({}, change.firstColumn, change.lastColumn);
            break;
        case Kind::ColumnsRemoved:
            pending_ = Pending::RemoveColumns;
            beginRemoveColumns({}, change.firstColumn, change.lastColumn);
            break;
        case Kind::ColumnsMoved:
            // The same rule applies to columns: a move that would leave them in place sends
            // nothing.
            if (change.destination >= change.firstColumn && change.destination <= change.lastColumn + 1) break;
            pending_ = Pending::MoveColumns;
            beginMoveColumns({}, change.firstColumn, change.lastColumn, {}, change.destination);
            break;
        // Plain cell edits need no begin call; dataChanged is emitted after the change.
        case Kind::Cells:
            break;
    }
}

void FileGridModel::TableChanged(const TableChange& change)
{
    switch (pending_) {
        case Pending::Reset:
            // The header row count is recomputed inside the reset, so views reading the counts
            // after endResetModel see the new layout.
            headerRows_ = WantedHeaderRows();
            endResetModel();
            break;
        case Pending::InsertRows:
            endInsertRows();
            break;
        case Pending::RemoveRows:
            endRemoveRows();
            break;
        case Pending::MoveRows:
            endMoveRows();
            break;
        case Pending::InsertColumns:
            endInsertColumns();
            break;
        case Pending::RemoveColumns:
            endRemoveColumns();
            break;
        case Pending::MoveColumns:
            endMoveColumns();
            break;
        case Pending::None:
            if (change.kind == TableChange::Kind::Cells) {
                // A change to the labels row updates the horizontal header rather than cells.
                if (change.first < headerRows_)
                    emit headerDataChanged(Qt::Horizontal, change.firstColumn, change.lastColumn);
                // The top is clamped because grid row 0 maps to model row -1 when a header row is
                // shown. Example: grid rows 0 to 3 give header changes plus model rows 0 to 2.
                const int top = std::max(ModelRowOf(change.first), 0);
                const int bottom = ModelRowOf(change.last);
                // When only the header row changed, bottom is below top and no cell range is
                // emitted.
                if (bottom >= top) emit dataChanged(index(top, change.firstColumn), index(bottom, change.lastColumn));
            }
            break;
    }
    // Cleared after every change, so a later change never ends an earlier begin call.
    pending_ = Pending::None;
}

}  // namespace vorlix::ui
