// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QWidget>
#include <optional>

#include "ui/grids/GridViewEntry.h"

namespace vorlix::ui {

/// A shape drawn over every tile, in world coordinates.
struct TileOverlayShape {
    QPolygonF world;
    QColor colour;
    bool closed = false;
    bool vertexMarkers = false;
};

/// One tile of the grid window: a grid's picture placed at its image rectangle (which zoom and pan move and size),
/// the overlays drawn over it, and the cursor marker echoed from the tile under the pointer. It reports the mouse
/// to its area; the area decides what the gestures do.
class GridTile : public QWidget {
    Q_OBJECT

public:
    explicit GridTile(QWidget* parent = nullptr);

    void SetEntry(GridViewEntryPtr entry);
    const GridViewEntryPtr& Entry() const { return entry_; }

    /// Where the picture sits inside the tile, and at what size.
    QRect ImageRect() const { return imageRect_; }
    void SetImageRect(const QRect& rect);
    /// Fits the picture to the tile's top left keeping the grid's shape.
    void ZoomExtents();

    /// The marker at this offset from the picture's top left corner; nothing hides it.
    void SetMarker(std::optional<QPoint> offset);
    std::optional<QPoint> Marker() const { return marker_; }

    void SetOverlays(const QList<TileOverlayShape>* overlays) { overlays_ = overlays; }

    /// A point of the picture (offset from its top left) in world coordinates; nothing outside the picture.
    std::optional<QPointF> WorldAt(QPoint offset) const;

signals:
    void MouseMoved(GridTile* tile, QPoint offset, Qt::MouseButtons buttons, QPoint globalDelta);
    void MousePressed(GridTile* tile, QPoint offset, Qt::MouseButton button);
    void MouseReleased(GridTile* tile, QPoint offset, Qt::MouseButton button);
    void DoubleClicked(GridTile* tile);
    void Wheel(GridTile* tile, int delta, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointF ToTile(double x, double y) const;

    GridViewEntryPtr entry_;
    QRect imageRect_;
    std::optional<QPoint> marker_;
    const QList<TileOverlayShape>* overlays_ = nullptr;
    QPoint lastGlobal_;
};

}  // namespace vorlix::ui
