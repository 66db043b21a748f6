// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "core/grids/GridHistogramBars.h"

class QCustomPlot;
class QCPAxis;
class QCPTextElement;

namespace vorlix::ui {

/// The grid window's histogram chart (`Chart1`): the cells per bin of the first selected grid as bars in the
/// colours they were drawn with. Its title opens the range dialog; a drag across it sets the value axis from the
/// press to the release (a drag to the left restores the range before).
class GridHistogramChart : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kInitialTitle = "CLICK HERE TO SET RANGE";

    explicit GridHistogramChart(QWidget* parent = nullptr);

    /// Shows the bars, titled `title`. Unless `holdRange`, the value axis spans `minimum`..`maximum`.
    void Fill(const std::vector<GridHistogramBar>& bars, const QString& title, double minimum, double maximum,
              bool holdRange);
    double AxisMinimum() const;
    double AxisMaximum() const;
    /// Sets the value axis and reports it through RangeChanged.
    void SetAxisRange(double minimum, double maximum);
    bool HasBars() const { return hasBars_; }
    QCustomPlot* Plot() const { return plot_; }
    QString Title() const;

    /// Adds `bars` to `plot` as bar series along `keyAxis` (one series per colour), each bar `useCounts` high or
    /// 1 high (a colour bar).
    static void AddColouredBars(QCustomPlot* plot, QCPAxis* keyAxis, QCPAxis* valueAxis,
                                const std::vector<GridHistogramBar>& bars, bool useCounts);

signals:
    void TitleClicked();
    void RangeChanged(double minimum, double maximum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCustomPlot* plot_ = nullptr;
    QCPTextElement* title_ = nullptr;
    double pressKey_ = 0;
    bool pressed_ = false;
    bool hasBars_ = false;
    double previousMin_ = 0;
    double previousMax_ = 1;
};

}  // namespace vorlix::ui
