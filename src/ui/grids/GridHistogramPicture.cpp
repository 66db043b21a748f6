// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/GridHistogramPicture.h"

#include <qcustomplot.h>

#include <QPainter>
#include <QSaveFile>

#include "ui/common/QtText.h"
#include "ui/grids/GridHistogramChart.h"

namespace vorlix::ui {

QImage GridHistogramPicture::Draw(const GridHistogramSummary& summary, const QString& title)
{
    // An off-screen plot on the stack, sized to match the exported 1000 x 600 picture.
    QCustomPlot plot;
    plot.resize(1000, 600);
    plot.plotLayout()->insertRow(0);
    plot.plotLayout()->addElement(0, 0,
                                  new QCPTextElement(&plot, title, QFont(QStringLiteral("Arial"), 10, QFont::Bold)));
    plot.axisRect()->setMargins(QMargins(5, 5, 5, 5));
    GridHistogramChart::AddColouredBars(&plot, plot.xAxis, plot.yAxis, summary.bars, true);
    // The mean and one standard deviation either side, above the tallest bin.
    const double height = summary.largestCount + 10;
    // Each marker bar is three bins wide, or 1 wide when there are fewer than two bins.
    const double width = summary.bars.size() >= 2 ? 3 * (summary.bars[1].value - summary.bars[0].value) : 1.0;
    struct Marker {
        double at;
        QColor colour;
    };
    // Each marker is its own series so it can have its own colour; being added after the
    // histogram, they are drawn over it.
    for (const Marker& m : {Marker{summary.mean, Qt::black}, Marker{summary.mean - summary.sd, QColor(255, 0, 255)},
                            Marker{summary.mean + summary.sd, QColor(255, 0, 255)}}) {
        auto* bar = new QCPBars(plot.xAxis, plot.yAxis);
        bar->setPen(QPen(m.colour, 3));
        bar->setBrush(m.colour);
        bar->setWidth(width);
        bar->addData(m.at, height);
    }
    // The value axis is set only for a non-empty range; otherwise the plot keeps its default
    // range.
    if (summary.minimum < summary.maximum) plot.xAxis->setRange(summary.minimum, summary.maximum);
    // The markers stand 10 above the tallest bin and the axis reaches 10 higher still; a largest
    // count of 90 gives markers 100 high on a 0..110 axis.
    plot.yAxis->setRange(0, height + 10);
    // Converting to RGB32 drops the alpha channel, so the saved BMP is opaque.
    QImage image = plot.toPixmap(1000, 600).toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("Courier New"), 9));
    painter.setPen(Qt::black);
    // The statistics lines start 30 pixels down and step 14 pixels each, at x = 820 over the
    // chart's right side.
    int y = 30;
    for (const std::string& line : summary.statistics) {
        painter.drawText(820, y, ToQString(line));
        y += 14;
    }
    return image;
}

bool GridHistogramPicture::Save(const GridHistogramSummary& summary, const QString& gridPath)
{
    const QImage image = Draw(summary, gridPath);
    QSaveFile file(FileFor(gridPath));
    // The chain stops at the first failure, so commit never runs and QSaveFile discards the
    // partial file, leaving any existing picture unchanged.
    return file.open(QIODevice::WriteOnly) && image.save(&file, "BMP") && file.commit();
}

}  // namespace vorlix::ui
