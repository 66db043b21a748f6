// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/GridColourBarChart.h"

#include <qcustomplot.h>

#include <QVBoxLayout>

#include "ui/grids/GridHistogramChart.h"

namespace vorlix::ui {

GridColourBarChart::GridColourBarChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Chart2"));
    plot_ = new QCustomPlot(this);
    plot_->xAxis->setVisible(false);
    // The horizontal axis is fixed at 0..1 because every colour bar is drawn 1 high, so each bar
    // spans the full hidden width.
    plot_->xAxis->setRange(0, 1);
    plot_->yAxis->setTickLabelFont(QFont(font().family(), 7));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plot_);
}

void GridColourBarChart::Fill(const std::vector<GridHistogramBar>& bars)
{
    plot_->clearPlottables();
    // Bins go along the vertical axis and the bar heights along the horizontal one, the reverse of
    // the histogram, so the bars lie horizontally and each is 1 long.
    GridHistogramChart::AddColouredBars(plot_, plot_->yAxis, plot_->xAxis, bars, false);
    // The range runs from the first bin's value to the last bin's value plus one bin width, so the
    // last bar is shown whole; bins at 0, 10 and 20 give 0..30.
    if (bars.size() >= 2)
        plot_->yAxis->setRange(bars.front().value, bars.back().value + (bars[1].value - bars[0].value));
    plot_->replot();
}

}  // namespace vorlix::ui
