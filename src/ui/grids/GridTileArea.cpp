// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/GridTileArea.h"

#include <QResizeEvent>
#include <cmath>
#include <cstdlib>

namespace vorlix::ui {

GridTileArea::GridTileArea(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setMinimumSize(200, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
}

void GridTileArea::ShowEntries(const QList<GridViewEntryPtr>& entries, const GridViewLayout& layout)
{
    // Tiles are only hidden, never deleted here; they stay in `tiles_` by path and are reused when
    // their grid is shown again.
    for (GridTile* tile : std::as_const(shown_)) tile->hide();
    shown_.clear();
    layout_ = layout;
    for (const GridViewEntryPtr& entry : entries) {
        // Taking a reference into the map creates a null slot for a new path, which is filled with
        // a new tile below.
        GridTile*& tile = tiles_[entry->path];
        if (tile == nullptr) {
            tile = new GridTile(this);
            // Each tile reads the area's overlay list through a pointer; SetOverlays assigns into
            // that same member, so the pointer stays valid.
            tile->SetOverlays(&overlays_);
            connect(tile, &GridTile::MouseMoved, this, &GridTileArea::TileMoved);
            connect(tile, &GridTile::MousePressed, this, &GridTileArea::TilePressed);
            connect(tile, &GridTile::MouseReleased, this, &GridTileArea::TileReleased);
            connect(tile, &GridTile::DoubleClicked, this, &GridTileArea::TileDoubleClicked);
            connect(tile, &GridTile::Wheel, this, [this](GridTile*, int delta, Qt::KeyboardModifiers modifiers) {
                emit WheelTurned(delta, modifiers);
            });
        }
        // A changed entry empties the image rectangle so PlaceTiles fits the new grid.
        if (tile->Entry() != entry) {
            tile->SetEntry(entry);
            tile->SetImageRect(QRect());
        }
        shown_ << tile;
    }
    PlaceTiles();
}

void GridTileArea::Clear()
{
    // Every tile is deleted, and `shown_` is cleared as well because it holds the same pointers.
    for (GridTile* tile : std::as_const(tiles_)) delete tile;
    tiles_.clear();
    shown_.clear();
}

void GridTileArea::EntryUpdated(const GridViewEntryPtr& entry)
{
    // An entry with no tile is ignored.
    GridTile* tile = TileOf(entry->path);
    if (tile == nullptr) return;
    tile->SetEntry(entry);
    // An empty rectangle means the tile was never fitted (ZoomExtents on an unloaded grid leaves
    // it empty), so it is fitted now that the picture has arrived.
    if (tile->ImageRect().isEmpty()) tile->ZoomExtents();
    tile->update();
}

QList<GridTile*> GridTileArea::ShownTiles() const
{
    return shown_;
}

GridTile* GridTileArea::TileOf(const QString& path) const
{
    return tiles_.value(path, nullptr);
}

void GridTileArea::PlaceTiles()
{
    if (layout_.rows <= 0 || layout_.columns <= 0) return;
    // Tiles fill row by row with integer sizes; a width of 1001 over 2 columns gives 500 each, and
    // tile 3 goes to row 1, column 1.
    const int tileWidth = width() / layout_.columns;
    const int tileHeight = height() / layout_.rows;
    for (int i = 0; i < shown_.size(); ++i) {
        const int row = i / layout_.columns;
        const int column = i % layout_.columns;
        GridTile* tile = shown_[i];
        const QRect old = tile->geometry();
        tile->setGeometry(column * tileWidth, row * tileHeight, tileWidth, tileHeight);
        // A tile whose size changed shows its whole grid again.
        if (old.size() != tile->size() || tile->ImageRect().isEmpty()) tile->ZoomExtents();
        tile->show();
    }
}

void GridTileArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceTiles();
}

void GridTileArea::ZoomIn()
{
    // Scales by 1.25 (ZoomOut scales by 0.8) while keeping each picture's top left corner where it
    // is.
    ZoomBy(1.0 / 0.8);
}

void GridTileArea::ZoomOut()
{
    ZoomBy(1.0 / 1.25);
}

void GridTileArea::ZoomExtents()
{
    for (GridTile* tile : std::as_const(shown_)) tile->ZoomExtents();
}

void GridTileArea::ZoomBy(double factor)
{
    for (GridTile* tile : std::as_const(shown_)) {
        QRect r = tile->ImageRect();
        // The sizes are truncated and kept at least 1, so a rectangle never becomes empty and
        // triggers a refit.
        r.setWidth(std::max(1, static_cast<int>(r.width() * factor)));
        r.setHeight(std::max(1, static_cast<int>(r.height() * factor)));
        tile->SetImageRect(r);
    }
}

void GridTileArea::DragZoom(GridTile* tile, QPoint press, QPoint release)
{
    // A click without movement does nothing.
    if (press == release) return;
    const QPoint move = release - press;
    // A drag that goes left or up on either axis fits every shown tile again.
    if (move.x() <= 0 || move.y() <= 0) {
        ZoomExtents();
        return;
    }
    // The axis that moved more decides the factor against the tile's extent on that axis.
    const double e = move.y() > move.x() ? static_cast<double>(move.y()) / tile->height()
                                         : static_cast<double>(move.x()) / tile->width();
    // A zero or NaN factor is rejected.
    if (!(e > 0)) return;
    for (GridTile* shown : std::as_const(shown_)) {
        const QRect r = shown->ImageRect();
        const int w = std::max(1, static_cast<int>(r.width() / e));
        const int h = std::max(1, static_cast<int>(r.height() / e));
        // The pressed point moves to the tile's top left and the picture grows by 1/e. Dragging
        // 100 right and 50 down in a tile 400 wide gives e = 0.25, so a picture 400 wide becomes
        // 1600 wide. Every shown tile gets the same rectangle origin, which keeps them in step.
        shown->SetImageRect(QRect(static_cast<int>(-press.x() / e), static_cast<int>(-press.y() / e), w, h));
    }
}

void GridTileArea::Pan(QPoint delta)
{
    // All shown tiles pan by the same delta, which keeps them aligned.
    for (GridTile* tile : std::as_const(shown_)) tile->SetImageRect(tile->ImageRect().translated(delta));
}

void GridTileArea::EchoMarker(GridTile* source, QPoint offset)
{
    // The tile under the pointer gets no marker; every other shown tile shows the cross at the
    // same offset.
    for (GridTile* tile : std::as_const(shown_)) tile->SetMarker(tile == source ? std::nullopt : std::optional(offset));
}

void GridTileArea::SetOverlays(QList<TileOverlayShape> overlays)
{
    overlays_ = std::move(overlays);
    // The tiles read the list through a pointer, so they only need repainting.
    for (GridTile* tile : std::as_const(shown_)) tile->update();
}

void GridTileArea::TileMoved(GridTile* tile, QPoint offset, Qt::MouseButtons buttons, QPoint delta)
{
    // A drag with the right button held pans, by the screen delta since the last move.
    if (buttons & Qt::RightButton) Pan(delta);
    EchoMarker(tile, offset);
    emit Hovered(tile, offset);
}

void GridTileArea::TilePressed(GridTile* tile, QPoint offset, Qt::MouseButton button)
{
    Q_UNUSED(tile);
    if (button == Qt::LeftButton) {
        pressOffset_ = offset;
        leftDown_ = true;
    }
}

void GridTileArea::TileReleased(GridTile* tile, QPoint offset, Qt::MouseButton button)
{
    // A middle-button release is reported in every mode.
    if (button == Qt::MiddleButton) {
        emit MiddleClicked(tile, offset);
        return;
    }
    // `leftDown_` pairs the release with a left press seen by this area, so a release without such
    // a press does nothing.
    if (button != Qt::LeftButton || !leftDown_) return;
    leftDown_ = false;
    // The left-button mode decides what the drag from `pressOffset_` to the release point does.
    switch (mode_) {
        case LeftButtonMode::Profile:
            emit ProfileDrawn(tile, pressOffset_, offset);
            break;
        case LeftButtonMode::Digitise:
            emit PointDigitised(tile, offset);
            break;
        case LeftButtonMode::Zoom:
            DragZoom(tile, pressOffset_, offset);
            break;
    }
}

}  // namespace vorlix::ui
