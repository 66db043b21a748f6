// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

class QPushButton;

namespace vorlix {
class StringGrid;
}

namespace vorlix::ui {

class ColumnRoles;
class StringGridView;

/// The "Stats" page: one column of statistics per table column ("Calculate Stats" works them out again).
class StatsPage : public QWidget {
    Q_OBJECT

public:
    StatsPage(const ColumnRoles& roles, QWidget* parent = nullptr);

    StringGridView* StringGridStats = nullptr;
    QPushButton* ButtonCalculateStats = nullptr;

    /// Shows a filled statistics grid (row 0: "stats" and the labels) and sizes its columns.
    void Show(StringGrid grid);
    /// Empties the page (a new table was loaded).
    void Clear();
    bool IsFilled() const { return filled_; }

private:
    bool filled_ = false;
};

}  // namespace vorlix::ui
