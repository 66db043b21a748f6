// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include "core/grids/GridViewLayout.h"
#include "ui/grids/GridTile.h"

namespace vorlix::ui {

/// The tile area of the grid window (`Panel1`): one tile per shown grid, laid out in rows and columns, with the
/// gestures that act on all tiles at once: the cursor marker echoed on every other tile, pan with the right
/// button, the drag zoom with the left button, and the zoom commands. Gestures that need the grid window (the
/// profile line, digitising, the value list, the wheel) are passed on as signals.
class GridTileArea : public QWidget {
    Q_OBJECT

public:
    enum class LeftButtonMode { Zoom, Profile, Digitise };

    explicit GridTileArea(QWidget* parent = nullptr);

    /// Shows these entries in this layout, row by row; tiles of other entries are hidden (and kept for reuse).
    void ShowEntries(const QList<GridViewEntryPtr>& entries, const GridViewLayout& layout);
    /// Forgets every tile (the file list was read again).
    void Clear();
    /// The entry's picture has been drawn: its tile shows it, fitted to the tile unless it is already placed.
    void EntryUpdated(const GridViewEntryPtr& entry);
    QList<GridTile*> ShownTiles() const;
    GridTile* TileOf(const QString& path) const;
    GridViewLayout Layout() const { return layout_; }

    void ZoomIn();
    void ZoomOut();
    void ZoomExtents();
    /// Every shown picture scaled by `factor` (sizes truncated).
    void ZoomBy(double factor);
    /// The drag zoom from a press to a release, both offsets from the picture's top left in `tile`.
    void DragZoom(GridTile* tile, QPoint press, QPoint release);
    /// Moves every shown picture by `delta`.
    void Pan(QPoint delta);
    /// Echoes the cursor at `offset` of `source`'s picture on every other shown tile; `source` hides its marker.
    void EchoMarker(GridTile* source, QPoint offset);

    void SetLeftButtonMode(LeftButtonMode mode) { mode_ = mode; }
    LeftButtonMode Mode() const { return mode_; }
    void SetOverlays(QList<TileOverlayShape> overlays);
    const QList<TileOverlayShape>& Overlays() const { return overlays_; }

signals:
    void Hovered(GridTile* tile, QPoint offset);
    void ProfileDrawn(GridTile* tile, QPoint start, QPoint end);
    void PointDigitised(GridTile* tile, QPoint offset);
    void MiddleClicked(GridTile* tile, QPoint offset);
    void TileDoubleClicked(GridTile* tile);
    void WheelTurned(int delta, Qt::KeyboardModifiers modifiers);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceTiles();
    void TileMoved(GridTile* tile, QPoint offset, Qt::MouseButtons buttons, QPoint delta);
    void TilePressed(GridTile* tile, QPoint offset, Qt::MouseButton button);
    void TileReleased(GridTile* tile, QPoint offset, Qt::MouseButton button);

    QHash<QString, GridTile*> tiles_;
    QList<GridTile*> shown_;
    GridViewLayout layout_;
    LeftButtonMode mode_ = LeftButtonMode::Zoom;
    QList<TileOverlayShape> overlays_;
    QPoint pressOffset_;
    bool leftDown_ = false;
};

}  // namespace vorlix::ui
