// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QImage>
#include <QString>

#include "core/grids/GridHistogramBars.h"

namespace vorlix::ui {

/// The histogram picture of a grid: a 1000 x 600 chart of its cells per bin in their colours, titled with the
/// grid's path, with bars at the mean (black) and one standard deviation either side (magenta), and the
/// statistics report written beside it.
class GridHistogramPicture {
public:
    static QImage Draw(const GridHistogramSummary& summary, const QString& title);
    /// The picture's file: the grid's path + "_histogram.bmp".
    static QString FileFor(const QString& gridPath) { return gridPath + QStringLiteral("_histogram.bmp"); }
    /// Draws the picture and writes it (replacing the file only once it is complete); false when it cannot.
    static bool Save(const GridHistogramSummary& summary, const QString& gridPath);
};

}  // namespace vorlix::ui
