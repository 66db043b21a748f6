// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>
#include <vector>

#include "core/grids/GridHistogramBars.h"

class QCustomPlot;

namespace vorlix::ui {

/// The grid window's colour bar (`Chart2`): one horizontal bar per bin of the colour range, in the colour values
/// of that bin were drawn with, the values along the vertical axis.
class GridColourBarChart : public QWidget {
    Q_OBJECT

public:
    explicit GridColourBarChart(QWidget* parent = nullptr);
    void Fill(const std::vector<GridHistogramBar>& bars);
    QCustomPlot* Plot() const { return plot_; }

private:
    QCustomPlot* plot_ = nullptr;
};

}  // namespace vorlix::ui
