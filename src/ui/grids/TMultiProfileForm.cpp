// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/grids/TMultiProfileForm.h"

#include <qcustomplot.h>

#include <QVBoxLayout>

#include "ui/common/QtText.h"

namespace vorlix::ui {

// Shows profiles as a stack of QCustomPlot charts. The constructor makes a top-level window that
// stays on top and has a tight vertical layout. Each ShowProfiles call replaces every chart with
// one chart per profile, titled with its label and plotting value against distance.
TMultiProfileForm::TMultiProfileForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TMultiProfileForm"));
    setWindowTitle(QStringLiteral("Multi Grid Profile"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(2);
    resize(700, 500);
}

void TMultiProfileForm::ShowProfiles(const std::vector<GridProfile>& profiles)
{
    // Deleting the old charts also takes them out of the layout, so repeated calls do not pile
    // charts up. An empty list leaves the window blank.
    qDeleteAll(charts_);
    charts_.clear();
    for (const GridProfile& profile : profiles) {
        auto* chart = new QCustomPlot(this);
        chart->plotLayout()->insertRow(0);
        chart->plotLayout()->addElement(
            0, 0, new QCPTextElement(chart, FromPath(profile.label), QFont(font().family(), 8, QFont::Bold)));
        QCPGraph* graph = chart->addGraph();
        graph->setPen(QPen(QColor(0, 0, 255), 1));
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, QColor(0, 0, 255), 3));
        QVector<double> distances;
        QVector<double> values;
        for (const ProfilePoint& p : profile.points) {
            distances << p.distance;
            values << p.value;
        }
        // The final true tells QCustomPlot that the distances are already sorted, so it skips
        // sorting them.
        graph->setData(distances, values, true);
        chart->xAxis->setLabel(QStringLiteral("Distance"));
        chart->rescaleAxes();
        // A stretch of 1 on every chart gives the charts equal heights.
        layout_->addWidget(chart, 1);
        charts_ << chart;
    }
}

}  // namespace vorlix::ui
