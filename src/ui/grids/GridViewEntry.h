// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "core/grids/GridDataDB.h"
#include "core/grids/GridDisplay.h"
#include "core/grids/GridProfile.h"

namespace vorlix::ui {

/// One grid of the grid window's file list as a tile shows it: the grid (shared with the tools that read it), the
/// tile's own display settings and picture, and the picture as a QImage.
struct GridViewEntry {
    QString path;
    std::shared_ptr<GridDataDB> grid;
    GridDisplay display;  ///< the picture's pixels live in `image`; counts and view plan stay here
    QImage image;         ///< the drawn picture, without overlays
    QString error;        ///< why the grid could not be shown, when it could not
    GridProfile profile;  ///< the grid's samples along the profile line
    bool ready = false;
    bool reported = false;   ///< the error has been shown
    bool synthetic = false;  ///< a picture made in the window (the ternary image), not read from its file

    bool Shown() const { return ready && grid && grid->IsLoaded() && !image.isNull(); }
};

using GridViewEntryPtr = std::shared_ptr<GridViewEntry>;

/// Wraps the pixels of a drawn picture in a QImage without copying them (the image owns them afterwards).
QImage TakePictureImage(RgbaImage& image);

}  // namespace vorlix::ui
