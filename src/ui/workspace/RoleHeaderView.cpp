// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/RoleHeaderView.h"

#include <QPainter>

namespace vorlix::ui {

// `fill` may be empty; sections then use the palette's button colour. Sections can be clicked but
// are never highlighted, and the header font is bold.
RoleHeaderView::RoleHeaderView(std::function<QColor(int section)> fill, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), fill_(std::move(fill))
{
    setSectionsClickable(true);
    setHighlightSections(false);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void RoleHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Invalid rectangles are skipped. save() and restore() keep the painter's state unchanged for
    // the next section.
    if (!rect.isValid()) return;
    painter->save();
    painter->fillRect(rect, fill_ ? fill_(logicalIndex) : palette().button().color());
    painter->setPen(palette().mid().color());
    // The right and bottom edges are drawn in the mid colour as the lines between sections.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(Qt::black);
    painter->setFont(font());
    // Without a model the text is empty, but the fill and the lines are still drawn.
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    // The clip stops one pixel short of the right and bottom edges, so the text cannot cover the
    // lines.
    painter->setClipRect(rect.adjusted(0, 0, -1, -1));
    painter->drawText(rect.adjusted(2, 2, -2, -1), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

}  // namespace vorlix::ui
