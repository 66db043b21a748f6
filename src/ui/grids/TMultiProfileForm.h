// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QList>
#include <QWidget>
#include <vector>

#include "core/grids/GridProfile.h"

class QCustomPlot;
class QVBoxLayout;

namespace vorlix::ui {

/// The "Multi Grid Profile" window: one chart per shown grid, stacked from the top in equal heights, each the
/// grid's values against the distance along the profile line.
class TMultiProfileForm : public QWidget {
    Q_OBJECT

public:
    explicit TMultiProfileForm(QWidget* parent = nullptr);

    /// Removes the charts and adds one per profile, titled with the grid's path.
    void ShowProfiles(const std::vector<GridProfile>& profiles);
    QList<QCustomPlot*> Charts() const { return charts_; }

private:
    QVBoxLayout* layout_ = nullptr;
    QList<QCustomPlot*> charts_;
};

}  // namespace vorlix::ui
