// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/FileGrid.h"
#include "core/table/TableListener.h"

namespace vorlix::ui {

/// The workspace's table as a Qt model: the view reads the document itself (no copy of the cells), and every
/// change the document reports becomes the matching Qt notification, so views keep their scroll position and
/// selection across edits. Cells are converted to text only when a view asks for them: a million rows cost
/// nothing until scrolled to.
///
/// Grid rows are table rows. When the labels row is the table's first row and is shown as fixed, it becomes the
/// horizontal header (model row = grid row - 1); otherwise every grid row is a model row and the header still
/// shows the labels (or generated names when there is no labels row).
class FileGridModel : public QAbstractTableModel, private TableListener {
    Q_OBJECT

public:
    /// The model's text for a cell, for a delegate that draws it itself.
    static constexpr int GridRowRole = Qt::UserRole + 2;

    explicit FileGridModel(FileGrid& table, QObject* parent = nullptr);
    ~FileGridModel() override;

    const FileGrid& Table() const { return table_; }

    /// How many leading grid rows the view shows fixed ("Data Labels:"); 0 shows no labels row.
    void SetFixedRows(int count);
    int FixedRows() const { return fixedRows_; }
    /// The header names when there is no labels row (the generated "Column: 01" ...), empty otherwise.
    void SetGeneratedNames(std::vector<std::string> names);

    int HeaderRows() const { return headerRows_; }
    int GridRowOf(int modelRow) const { return modelRow + headerRows_; }
    int ModelRowOf(int gridRow) const { return gridRow - headerRows_; }
    /// The label of a column as the header shows it.
    std::string_view Label(int col) const;

    /// Editing writes through `edit` (the window's one entry point for table edits); nothing is editable without.
    void SetEditor(std::function<void(int col, int row, std::string_view text)> edit) { edit_ = std::move(edit); }
    void SetEditable(bool editable);
    bool IsEditable() const { return editable_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void TableAboutToChange(const TableChange& change) override;
    void TableChanged(const TableChange& change) override;
    int WantedHeaderRows() const;
    /// The change touches grid rows that the header shows, so a reset is the only faithful notification.
    bool TouchesHeader(const TableChange& change) const;

    enum class Pending { None, Reset, InsertRows, RemoveRows, MoveRows, InsertColumns, RemoveColumns, MoveColumns };

    FileGrid& table_;
    std::function<void(int, int, std::string_view)> edit_;
    std::vector<std::string> generatedNames_;
    int fixedRows_ = 1;
    int headerRows_ = 0;
    bool editable_ = false;
    Pending pending_ = Pending::None;
};

}  // namespace vorlix::ui
