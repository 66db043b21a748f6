// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/DataGridView.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>

#include "core/table/LongestCells.h"
#include "ui/common/QtText.h"
#include "ui/workspace/ColumnRoles.h"
#include "ui/workspace/DataGridDelegate.h"
#include "ui/workspace/FileGridModel.h"
#include "ui/workspace/RoleHeaderView.h"
#include "ui/workspace/WorkspaceColours.h"

namespace vorlix::ui {
namespace {

// The longest texts by byte count are the only candidates for a column's widest text; measuring these few
// keeps sizing a million-row column to a pass over the cell lengths.
constexpr int kCandidates = 12;
constexpr int kDefaultFontSize = 10;
constexpr int kDefaultRowHeight = 24;

}  // namespace

DataGridView::DataGridView(FileGridModel& model, DataGridDelegate& delegate, const ColumnRoles& roles, QWidget* parent)
    : QTableView(parent), model_(model), delegate_(delegate), roles_(roles)
{
    // The header paints each section with the same LabelFill colour the delegate uses for the
    // labels row, so header and labels row match.
    setHorizontalHeader(
        new RoleHeaderView([this](int section) { return LabelFill(roles_, section, LabelsRowColour()); }, this));
    setModel(&model_);
    setItemDelegate(&delegate_);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // These triggers only let an edit start; the model still decides whether a cell can be edited.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setMouseTracking(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed row heights avoid measuring rows one by one, which matters for tables with millions of
    // rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    verticalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumHeight(kDefaultRowHeight);
    QFont base = font();
    base.setPointSize(kDefaultFontSize);
    setFont(base);
    // A double click on a header section or on its resize handle fits that one column to its
    // content.
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int col) { SizeColumn(col); });
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, [this](int col) { SizeColumn(col); });
}

GridRect DataGridView::SelectionRect() const
{
    // The bounding rectangle of the selected ranges (never the indexes: a whole-grid selection of a large table
    // would list millions of them).
    GridRect rect;
    // Without a selection the default-constructed GridRect is returned. Ranges are merged into one
    // box, for example columns 1–3 of rows 2–5 and columns 0–1 of rows 8–9 give left 0, right 3,
    // top 2, bottom 9.
    bool first = true;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        const GridRect part{range.left(), model_.GridRowOf(range.top()), range.right(),
                            model_.GridRowOf(range.bottom())};
        if (first) {
            rect = part;
            first = false;
            continue;
        }
        rect.left = std::min(rect.left, part.left);
        rect.right = std::max(rect.right, part.right);
        rect.top = std::min(rect.top, part.top);
        rect.bottom = std::max(rect.bottom, part.bottom);
    }
    return rect;
}

void DataGridView::SelectRect(const GridRect& rect)
{
    // Grid rows are mapped to model rows and the top is clamped at 0. The call returns when the
    // rectangle is empty or the bottom maps above the top.
    const int top = std::max(model_.ModelRowOf(rect.top), 0);
    const int bottom = model_.ModelRowOf(rect.bottom);
    if (rect.IsEmpty() || bottom < top) return;
    const QModelIndex topLeft = model_.index(top, rect.left);
    const QModelIndex bottomRight = model_.index(bottom, rect.right);
    // The current index moves to the top-left corner without touching the selection; the block
    // then replaces the old selection.
    selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

int DataGridView::MeasureColumn(int col, const std::vector<int>& longestRows, int minimum) const
{
    const QFontMetrics metrics(font());
    int width = 0;
    for (const int row : longestRows)
        width = std::max(width, metrics.horizontalAdvance(ToQString(model_.Table().Cell(col, row))));
    const QFont bold = horizontalHeader()->font();
    // The label is measured in the header's font, plus 4 px.
    width = std::max(width, QFontMetrics(bold).horizontalAdvance(ToQString(model_.Label(col))) + 4);
    width = std::max(width, minimum);
    // One pixel is added for the grid line and two spaces' width as padding. For example, widest
    // text 80, minimum 40, grid shown and spaces 6 gives 87.
    return width + (showGrid() ? 1 : 0) + metrics.horizontalAdvance(QStringLiteral("  "));
}

void DataGridView::AutoSizeColumns(int minimum)
{
    // A single pass over the rows collects the candidate rows for all columns at once.
    const std::vector<std::vector<int>> longest =
        LongestCellRows(model_.Table().Rows(), model_.HeaderRows(), model_.columnCount(), kCandidates);
    for (int c = 0; c < model_.columnCount(); ++c)
        setColumnWidth(c, MeasureColumn(c, longest[static_cast<std::size_t>(c)], minimum));
}

void DataGridView::SizeColumn(int col, int minimum)
{
    if (col < 0 || col >= model_.columnCount()) return;
    const std::vector<std::vector<int>> longest =
        LongestCellRows(model_.Table().Rows(), model_.HeaderRows(), col + 1, kCandidates);
    setColumnWidth(col, MeasureColumn(col, longest[static_cast<std::size_t>(col)], minimum));
}

int DataGridView::FontSize() const
{
    return font().pointSize();
}

void DataGridView::SetFontSize(int points)
{
    QFont changed = font();
    // The size is clamped to 6–49 points. Row height follows the font height plus 12, and all
    // columns are re-measured in the new font.
    changed.setPointSize(std::clamp(points, 6, 49));
    setFont(changed);
    QFont header = horizontalHeader()->font();
    header.setPointSize(changed.pointSize());
    horizontalHeader()->setFont(header);
    const int height = QFontMetrics(changed).height() + 12;
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setMinimumHeight(height);
    AutoSizeColumns();
}

void DataGridView::ResetLook()
{
    SetFontSize(kDefaultFontSize);
    // SetFontSize sets the row height from the font's metrics, so the fixed 24 px default is
    // restored afterwards.
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
}

void DataGridView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Only the sign of the wheel delta counts, so each wheel event changes the size by exactly
        // one point.
        const int steps = event->angleDelta().y() > 0 ? 1 : (event->angleDelta().y() < 0 ? -1 : 0);
        if (steps != 0) SetFontSize(FontSize() + steps);
        event->accept();
        return;
    }
    QTableView::wheelEvent(event);
}

void DataGridView::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool numpadZero = event->key() == Qt::Key_0 && (event->modifiers() & Qt::KeypadModifier);
    // Ctrl with keypad 0 or Insert resets only the font size. Unlike ResetLook, it keeps the
    // height that SetFontSize derives from the font.
    if (control && (numpadZero || event->key() == Qt::Key_Insert)) {
        SetFontSize(kDefaultFontSize);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGridView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const int link = roles_.Column(ColumnRoles::Link);
    // The pointing hand shows only over cells of the link column; everywhere else, including
    // outside cells, the arrow is restored.
    viewport()->setCursor(index.isValid() && link >= 0 && index.column() == link ? Qt::PointingHandCursor
                                                                                 : Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

void DataGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    // Editing starts on a double click only when the model allows it; otherwise the double click is the grid's.
    if (model_.IsEditable()) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    // In a read-only model the base handler is skipped, so no default double-click handling runs.
    // The grid coordinates are emitted instead.
    emit CellDoubleClicked(index.column(), model_.GridRowOf(index.row()));
    event->accept();
}

void DataGridView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    // Outside any cell, both column and row are sent as -1.
    emit ContextPopupRequested(event->globalPos(), index.isValid() ? index.column() : -1,
                               index.isValid() ? model_.GridRowOf(index.row()) : -1);
    event->accept();
}

}  // namespace vorlix::ui
