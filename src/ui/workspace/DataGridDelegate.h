// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/colour/COLOURS.h"
#include "core/table/FileGrid.h"

namespace vorlix::ui {

class ColumnRoles;
class FileGridModel;

/// How the rows are coloured by the colour column, worked out by the window once the column's statistics (or
/// its distinct values) are known. Invalid: no colouring.
struct GridColouring {
    int column = -1;
    bool distinct = false;
    bool rainbow = false;
    float minimum = 0;
    float maximum = 0;
    std::unordered_map<std::string, int> distinctIndex;  ///< position of each distinct text
    int distinctCount = 0;
    int stringWidth = 5;
    bool Valid() const { return column >= 0; }
};

/// What a link cell's name resolves to, relative to the table's folder.
enum class LinkState { Missing, Exists, TabExists, InFolder, TabInFolder };

/// Draws the cells of the workspace's data grid: the labels row in its role colours, header rows in green, rows
/// tinted by the colour column (or every second row grey), value bars in columns whose statistics are known,
/// link cells coloured by what their names resolve to, and the selection. What is costly per paint (the link
/// files looked up on disk, the row colours, the column ranges) is cached until the table or the roles change.
class DataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    DataGridDelegate(FileGrid& table, const ColumnRoles& roles, const FileGridModel& model, QObject* parent = nullptr);

    void SetColouring(GridColouring colouring);
    const GridColouring& Colouring() const { return colouring_; }
    /// Forgets every cached look-up (the table, its statistics or the roles changed).
    void Invalidate();

    /// The background of a data row (not the labels row, not selected): the colour column's tint, or grey on
    /// even rows without one; invalid (the grid's own) otherwise.
    QColor RowFill(int gridRow) const;
    /// The bar colour of a data row.
    QColor BarColour(int gridRow) const;
    /// What a link cell's text resolves to.
    LinkState LinkStateOf(std::string_view text) const;
    static QColor LinkColour(LinkState state);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct RowColours {
        QColor fill;
        QColor bar;
    };
    struct ColumnRange {
        bool valid = false;
        float minimum = 0;
        float range = 0;
    };
    const RowColours& ColoursOfRow(int gridRow) const;
    const ColumnRange& RangeOf(int col) const;
    void DropStaleCaches() const;

    FileGrid& table_;
    const ColumnRoles& roles_;
    const FileGridModel& model_;
    GridColouring colouring_;
    COLOURS lookup_;
    bool lookupValid_ = false;
    mutable std::uint64_t cachedGeneration_ = 0;
    mutable std::unordered_map<int, RowColours> rowColours_;
    mutable std::vector<ColumnRange> ranges_;
    mutable std::vector<bool> rangeKnown_;
    mutable std::unordered_map<std::string, LinkState> links_;
};

}  // namespace vorlix::ui
