// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

class QPushButton;
class QSpinBox;

namespace vorlix::ui {

class ColumnRoles;
class DataGridDelegate;
class DataGridView;
class FileGridModel;

/// The "CSV DATA" page: the table's grid, the "Data Labels:" and "First Data:" spins, "Reload" and "Map Labels".
class CsvDataPage : public QWidget {
    Q_OBJECT

public:
    CsvDataPage(FileGridModel& model, DataGridDelegate& delegate, const ColumnRoles& roles, QWidget* parent = nullptr);

    DataGridView* StringGrid1 = nullptr;
    QSpinBox* CSpinEditDataLabels = nullptr;
    QSpinBox* CSpinEditFirstData = nullptr;
    QPushButton* ButtonReload = nullptr;
    QPushButton* ButtonMapLabels = nullptr;

    /// Sets both spins without announcing a change.
    void SetSpins(int labels, int first);

signals:
    /// "Data Labels:" or "First Data:" was changed by the user.
    void LabelRowsChanged();
};

}  // namespace vorlix::ui
