// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/GridHistogramChart.h"

#include <qcustomplot.h>

#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "core/colour/COLOURS.h"

namespace vorlix::ui {

GridHistogramChart::GridHistogramChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Chart1"));
    plot_ = new QCustomPlot(this);
    // Row 0 is inserted above the axis rectangle to hold the clickable title.
    plot_->plotLayout()->insertRow(0);
    title_ = new QCPTextElement(plot_, QString::fromLatin1(kInitialTitle), QFont(font().family(), 9, QFont::Bold));
    plot_->plotLayout()->addElement(0, 0, title_);
    connect(title_, &QCPTextElement::clicked, this, [this](QMouseEvent*) { emit TitleClicked(); });
    plot_->xAxis->setTickLabelFont(QFont(font().family(), 7));
    plot_->yAxis->setTickLabelFont(QFont(font().family(), 7));
    // The filter sees the plot's mouse presses and releases, which is how the drag range selection
    // works.
    plot_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plot_);
}

void GridHistogramChart::AddColouredBars(QCustomPlot* plot, QCPAxis* keyAxis, QCPAxis* valueAxis,
                                         const std::vector<GridHistogramBar>& bars, bool useCounts)
{
    // The bar width comes from the first two bins, so with fewer than two bins nothing is added
    // and the chart stays empty.
    if (bars.size() < 2) return;
    // The spacing of the first two bins is used as the width of every bar.
    const double width = bars[1].value - bars[0].value;
    // One series per colour keeps the number of series to the table's size whatever the number of bins.
    std::map<Colour, QCPBars*> series;
    for (const GridHistogramBar& bar : bars) {
        // Taking a reference into the map creates a null slot the first time a colour appears;
        // that slot is then filled with a new series.
        QCPBars*& s = series[bar.colour];
        if (s == nullptr) {
            s = new QCPBars(keyAxis, valueAxis);
            const QColor colour(RedOf(bar.colour), GreenOf(bar.colour), BlueOf(bar.colour));
            s->setPen(Qt::NoPen);
            s->setBrush(colour);
            s->setWidth(width);
            s->setAntialiased(false);
            s->setAntialiasedFill(false);
        }
        // Each bar is centred half a width past its bin value, so it covers value..value+width;
        // value 10 with width 5 is placed at 12.5 and spans 10..15.
        s->addData(bar.value + width / 2, useCounts ? bar.count : 1.0);
    }
    // The series attach to the plot through their axes, so `plot` itself is not needed.
    Q_UNUSED(plot);
}

void GridHistogramChart::Fill(const std::vector<GridHistogramBar>& bars, const QString& title, double minimum,
                              double maximum, bool holdRange)
{
    plot_->clearPlottables();
    AddColouredBars(plot_, plot_->xAxis, plot_->yAxis, bars, true);
    // `hasBars_` gates the drag handling in eventFilter, so an empty chart ignores drags.
    hasBars_ = !bars.empty();
    std::int32_t largest = 0;
    for (const GridHistogramBar& bar : bars) largest = std::max(largest, bar.count);
    // The count axis is at least 0..1, so empty or all-zero bins still give a non-empty range.
    plot_->yAxis->setRange(0, std::max(1, largest));
    title_->setText(title);
    // `holdRange` keeps the range the user set; a `minimum` not below `maximum` also leaves the
    // axis as it was.
    if (!holdRange && minimum < maximum) plot_->xAxis->setRange(minimum, maximum);
    plot_->replot();
}

double GridHistogramChart::AxisMinimum() const
{
    return plot_->xAxis->range().lower;
}

double GridHistogramChart::AxisMaximum() const
{
    return plot_->xAxis->range().upper;
}

QString GridHistogramChart::Title() const
{
    return title_->text();
}

void GridHistogramChart::SetAxisRange(double minimum, double maximum)
{
    // Only one earlier range is kept: a leftward drag restores it and, by the same assignment,
    // stores the range it replaced, so two leftward drags in a row toggle between the two ranges.
    previousMin_ = AxisMinimum();
    previousMax_ = AxisMaximum();
    plot_->xAxis->setRange(minimum, maximum);
    plot_->replot();
    emit RangeChanged(minimum, maximum);
}

bool GridHistogramChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == plot_ && hasBars_) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A press counts only with the left button and only inside the axis rectangle, so
            // clicks on the title or the tick labels start no drag.
            if (mouse->button() == Qt::LeftButton && plot_->axisRect()->rect().contains(mouse->pos())) {
                pressKey_ = plot_->xAxis->pixelToCoord(mouse->position().x());
                pressed_ = true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease && pressed_) {
            pressed_ = false;
            auto* mouse = static_cast<QMouseEvent*>(event);
            const double releaseKey = plot_->xAxis->pixelToCoord(mouse->position().x());
            // A release at the same key as the press, such as a plain click, changes nothing.
            if (releaseKey > pressKey_) {
                SetAxisRange(pressKey_, releaseKey);
            } else if (releaseKey < pressKey_) {
                SetAxisRange(previousMin_, previousMax_);
            }
        }
    }
    // The base result is returned, so the plot still receives every event it watches.
    return QWidget::eventFilter(watched, event);
}

}  // namespace vorlix::ui
