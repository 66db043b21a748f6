// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/SummaryGridDelegate.h"

#include <QPainter>

#include "core/table/TextMatch.h"
#include "ui/common/StringGridView.h"
#include "ui/workspace/WorkspaceColours.h"

namespace vorlix::ui {

// The grid is held by reference and must outlive the delegate. statsColours_ turns on two things
// together: the named Stats row fills and right-aligned value columns.
SummaryGridDelegate::SummaryGridDelegate(const StringGridView& grid, bool statsColours, QObject* parent)
    : QStyledItemDelegate(parent), grid_(grid), statsColours_(statsColours)
{
}

QColor SummaryGridDelegate::RowFill(int gridRow) const
{
    // Only the first column's text names a Stats row, and the match ignores case, so "Min" or
    // "MEAN" get the same fill as "min" and "mean".
    if (statsColours_) {
        const std::string_view name = grid_.Grid().Cell(0, gridRow);
        if (EqualsIgnoringCase(name, "min")) return QColor(153, 243, 251);
        if (EqualsIgnoringCase(name, "max")) return QColor(255, 159, 159);
        if (EqualsIgnoringCase(name, "mean")) return QColor(147, 255, 174);
    }
    // Rows without a named fill alternate: even grid rows get kEvenRowFill, odd rows get an
    // invalid colour, which paint takes as "leave the grid's own background". Row 0 is filled and
    // row 1 is not.
    return gridRow % 2 == 0 ? kEvenRowFill : QColor();
}

void SummaryGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The fill is chosen by the grid row the model maps this view row to, not by the view row
    // itself.
    const int gridRow = grid_.GridModel()->GridRowOf(index.row());
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // Saving and restoring around the clip, pen and font keeps them from carrying over to other
    // cells drawn with the same painter.
    painter->save();
    painter->setClipRect(option.rect);
    const QColor fill = selected ? kSelectedFill : RowFill(gridRow);
    if (fill.isValid()) painter->fillRect(option.rect, fill);
    painter->setPen(selected ? Qt::white : Qt::black);
    painter->setFont(option.font);
    const QString text = index.data(Qt::DisplayRole).toString();
    // Stats value columns are right-aligned with a 4-pixel right margin. The name column and every
    // Distinct Values cell are left-aligned with 2 pixels on each side.
    if (statsColours_ && index.column() > 0) {
        painter->drawText(option.rect.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    } else {
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter->restore();
}

}  // namespace vorlix::ui
