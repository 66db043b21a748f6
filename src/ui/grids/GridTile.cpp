// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/GridTile.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace vorlix::ui {

GridTile::GridTile(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking delivers moves with no button held, which the hover report and the marker
    // echo need.
    setMouseTracking(true);
    // The widget is marked opaque because paintEvent fills its whole dirty rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GridTile::SetEntry(GridViewEntryPtr entry)
{
    entry_ = std::move(entry);
    // A null entry clears the tooltip.
    setToolTip(entry_ ? entry_->path : QString());
    update();
}

void GridTile::SetImageRect(const QRect& rect)
{
    imageRect_ = rect;
    update();
}

void GridTile::ZoomExtents()
{
    // A grid not drawn yet is fitted when its picture arrives.
    if (!entry_ || !entry_->Shown()) {
        SetImageRect(QRect());
        return;
    }
    // The fitted size is clamped to at least 1 x 1, so a fitted tile never has the empty rectangle
    // that marks a tile still waiting to be fitted.
    const auto [w, h] = entry_->grid->FitImage(width(), height());
    SetImageRect(QRect(0, 0, std::max(w, 1), std::max(h, 1)));
}

void GridTile::SetMarker(std::optional<QPoint> offset)
{
    if (marker_ == offset) return;
    marker_ = offset;
    update();
}

std::optional<QPointF> GridTile::WorldAt(QPoint offset) const
{
    if (!entry_ || !entry_->grid) return std::nullopt;
    // Only the rectangle's size is used, because offsets are already measured from the picture's
    // top left corner.
    const auto world = entry_->grid->ImageToWorld(offset.x(), offset.y(), imageRect_.width(), imageRect_.height());
    if (!world) return std::nullopt;
    return QPointF(world->first, world->second);
}

// Converts world coordinates to tile pixels, flipping y because world y grows upward. With x edges
// 0..100 and an image rect at x 10, 200 wide, world x 25 maps to 10 + 0.25 * 200 = 60. The spans
// must be non-zero.
QPointF GridTile::ToTile(double x, double y) const
{
    const GridExtents& e = entry_->grid->Extents();
    const double spanX = e.edgeMaxX - e.edgeMinX;
    const double spanY = e.edgeMaxY - e.edgeMinY;
    return {imageRect_.x() + (x - e.edgeMinX) / spanX * imageRect_.width(),
            imageRect_.y() + (e.edgeMaxY - y) / spanY * imageRect_.height()};
}

void GridTile::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (!entry_) return;
    if (!entry_->Shown()) {
        painter.setPen(palette().windowText().color());
        // Until the picture arrives the tile shows "Loading" with the path, or the entry's error
        // once there is one.
        const QString text = entry_->error.isEmpty() ? tr("Loading %1").arg(entry_->path) : entry_->error;
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }
    // Only the part of the picture inside the tile is drawn, so a zoomed-in picture costs what the tile shows.
    const QRect visible = imageRect_.intersected(rect());
    if (!visible.isEmpty()) {
        const QImage& image = entry_->image;
        // The scale is image pixels per tile pixel. An image 400 wide in an image rect 800 wide
        // gives sx 0.5, so a visible part starting 100 pixels into the rect reads from image x 50.
        const double sx = static_cast<double>(image.width()) / imageRect_.width();
        const double sy = static_cast<double>(image.height()) / imageRect_.height();
        const QRectF source((visible.x() - imageRect_.x()) * sx, (visible.y() - imageRect_.y()) * sy,
                            visible.width() * sx, visible.height() * sy);
        painter.drawImage(QRectF(visible), image, source);
    }
    if (overlays_ != nullptr) {
        const GridExtents& e = entry_->grid->Extents();
        // Degenerate extents skip the overlays, because ToTile divides by the spans.
        if (e.edgeMaxX > e.edgeMinX && e.edgeMaxY > e.edgeMinY) {
            painter.setRenderHint(QPainter::Antialiasing);
            for (const TileOverlayShape& shape : *overlays_) {
                QPolygonF points;
                for (const QPointF& p : shape.world) points << ToTile(p.x(), p.y());
                painter.setPen(QPen(shape.colour, 2));
                painter.setBrush(Qt::NoBrush);
                if (shape.closed) {
                    painter.drawPolygon(points);
                } else {
                    painter.drawPolyline(points);
                }
                if (shape.vertexMarkers) {
                    // Each vertex gets a circle of radius 3 in the shape's colour.
                    for (const QPointF& p : points) painter.drawEllipse(p, 3, 3);
                }
            }
        }
    }
    if (marker_) {
        // The marker offset is measured from the picture, so the marker moves with the picture
        // when it is panned.
        const QPoint at = imageRect_.topLeft() + *marker_;
        // Antialiasing is switched off again after the overlays so the cross stays crisp; a
        // 3-pixel black cross under a 1-pixel white one shows on light and dark cells alike.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawLine(at - QPoint(8, 0), at + QPoint(8, 0));
        painter.drawLine(at - QPoint(0, 8), at + QPoint(0, 8));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(at - QPoint(7, 0), at + QPoint(7, 0));
        painter.drawLine(at - QPoint(0, 7), at + QPoint(0, 7));
    }
}

void GridTile::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    // The delta is measured from the last move, or from the press, which resets `lastGlobal_`, in
    // screen coordinates; the area uses it for right-button panning.
    const QPoint delta = global - lastGlobal_;
    lastGlobal_ = global;
    emit MouseMoved(this, event->position().toPoint() - imageRect_.topLeft(), event->buttons(), delta);
}

void GridTile::mousePressEvent(QMouseEvent* event)
{
    lastGlobal_ = event->globalPosition().toPoint();
    emit MousePressed(this, event->position().toPoint() - imageRect_.topLeft(), event->button());
}

void GridTile::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseReleased(this, event->position().toPoint() - imageRect_.topLeft(), event->button());
}

void GridTile::mouseDoubleClickEvent(QMouseEvent*)
{
    emit DoubleClicked(this);
}

void GridTile::wheelEvent(QWheelEvent* event)
{
    // Only the vertical wheel turn is passed on, in Qt's eighths of a degree.
    emit Wheel(this, event->angleDelta().y(), event->modifiers());
}

}  // namespace vorlix::ui
