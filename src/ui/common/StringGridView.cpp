// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/StringGridView.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <algorithm>

#include "ui/common/QtText.h"

namespace vorlix::ui {
namespace {

// Texts measured per column: the longest ones by byte count are the only candidates for the widest, so large
// grids are sized without measuring every cell.
constexpr std::size_t kMeasuredCandidates = 32;

}  // namespace

StringGridView::StringGridView(QWidget* parent) : QTableView(parent), model_(new StringGridModel(this))
{
    setModel(model_);
    // Selections are single contiguous blocks, matching the one rectangle StoreSelectionInGrid
    // keeps.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing or the edit key opens an editor; double-click is left out, so it stays free for
    // CellDoubleClicked.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows share one fixed height, the font height plus 6 pixels, so no row is sized by its
    // contents.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // Connected after setModel, which replaces the selection model; an earlier connect would watch
    // the discarded one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &StringGridView::StoreSelectionInGrid);
}

void StringGridView::SetGrid(StringGrid grid)
{
    model_->SetGrid(std::move(grid));
}

void StringGridView::GridChanged()
{
    model_->GridChanged();
}

std::optional<GridCell> StringGridView::CellAt(const QPoint& viewportPoint) const
{
    const QModelIndex index = indexAt(viewportPoint);
    if (!index.isValid()) return std::nullopt;
    // Model rows become grid rows, so with a header row the first visible row reports row 1.
    return GridCell{index.column(), model_->GridRowOf(index.row())};
}

void StringGridView::SelectCell(int col, int gridRow)
{
    // The header row maps to model row -1, an invalid index, so asking to select it does nothing.
    const QModelIndex index = model_->index(model_->ModelRowOf(gridRow), col);
    if (index.isValid()) setCurrentIndex(index);
}

void StringGridView::AutoSizeColumns(int minimum, int maximum)
{
    const StringGrid& grid = model_->grid();
    const QFontMetrics cellMetrics(font());
    const QFontMetrics headerMetrics(horizontalHeader()->font());
    const int extra = showGrid() ? 1 : 0;
    const int blanks = cellMetrics.horizontalAdvance(QStringLiteral("  "));
    std::vector<std::pair<std::size_t, int>> candidates;  // (byte length, grid row)
    for (int c = 0; c < grid.ColCount(); ++c) {
        candidates.clear();
        // The header row is left out here and measured below in the header font.
        for (int r = model_->HeaderRows(); r < grid.RowCount(); ++r) candidates.emplace_back(grid.Cell(c, r).size(), r);
        // Byte length stands in for width: only the 32 longest texts are measured, so a column of
        // 100000 rows costs 32 measurements after a partial sort.
        const std::size_t keep = std::min(candidates.size(), kMeasuredCandidates);
        std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(keep), candidates.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
        int width = 0;
        for (std::size_t i = 0; i < keep; ++i)
            width = std::max(width, cellMetrics.horizontalAdvance(ToQString(grid.Cell(c, candidates[i].second))));
        if (model_->HeaderRows() > 0)
            width = std::max(width, headerMetrics.horizontalAdvance(ToQString(grid.Cell(c, 0))));
        // The maximum is applied last, so it wins when the minimum exceeds it.
        if (minimum > 0) width = std::max(width, minimum);
        if (maximum > 0) width = std::min(width, maximum);
        // One pixel for the grid line when it is drawn, and two blanks of padding.
        setColumnWidth(c, width + extra + blanks);
    }
}

void StringGridView::mousePressEvent(QMouseEvent* event)
{
    // Stored before the base handler so that a later double-click can find the cell under this
    // press.
    lastMouseDown_ = event->position().toPoint();
    QTableView::mousePressEvent(event);
}

void StringGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The cell comes from the last press position rather than from the double-click event.
    if (const auto cell = CellAt(lastMouseDown_)) emit CellDoubleClicked(cell->col, cell->row);
}

void StringGridView::contextMenuEvent(QContextMenuEvent* event)
{
    // globalPos covers both the mouse and the menu key; accepting keeps the event from reaching
    // the parent widget.
    emit ContextPopupRequested(event->globalPos());
    event->accept();
}

void StringGridView::StoreSelectionInGrid()
{
    // The bounding rectangle of the selected ranges (never the individual indexes: a whole-grid selection of a
    // large table would list millions of them).
    const QItemSelection selection = selectionModel()->selection();
    GridRect rect;
    bool first = true;
    // The first range sets the rectangle and later ones widen it.
    for (const QItemSelectionRange& range : selection) {
        if (first) {
            rect = {range.left(), range.top(), range.right(), range.bottom()};
            first = false;
            continue;
        }
        rect.left = std::min(rect.left, range.left());
        rect.right = std::max(rect.right, range.right());
        rect.top = std::min(rect.top, range.top());
        rect.bottom = std::max(rect.bottom, range.bottom());
    }
    // Only rows are converted to grid rows, since columns are the same in model and grid; with no
    // ranges, the default GridRect is stored.
    if (!first) {
        rect.top = model_->GridRowOf(rect.top);
        rect.bottom = model_->GridRowOf(rect.bottom);
    }
    model_->grid().SetSelection(rect);
}

}  // namespace vorlix::ui
