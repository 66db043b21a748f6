// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QPushButton;

namespace vorlix {
class StringGrid;
}

namespace vorlix::ui {

class ColumnRoles;
class MemoEdit;
class StringGridView;

/// The "Distinct Values" page: a memo with the distinct values of one column ("ListDistictValues") or the
/// headings of all ("All Columns ->"), and a grid with the distinct values of every column.
class DistinctValuesPage : public QWidget {
    Q_OBJECT

public:
    DistinctValuesPage(const ColumnRoles& roles, QWidget* parent = nullptr);

    MemoEdit* MemoDistinct = nullptr;
    QPushButton* ButtonAllColumns = nullptr;
    StringGridView* StringGridDistinct = nullptr;

    void ShowMemo(const std::vector<std::string>& lines);
    void ShowGrid(StringGrid grid);
    void Clear();
};

}  // namespace vorlix::ui
