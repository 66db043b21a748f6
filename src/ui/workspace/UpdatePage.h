// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

#include "ui/workspace/TableToolPages.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorlix::ui {

/// The "Update" page: sets, adds to or multiplies a field in the data rows that meet one or two conditions.
class UpdatePage : public QWidget {
    Q_OBJECT

public:
    UpdatePage(const TableToolContext& context, QWidget* parent = nullptr);

    QComboBox* ComboBoxField = nullptr;
    QComboBox* ComboBoxWhere1 = nullptr;
    QComboBox* ComboBoxOperator1 = nullptr;
    QLineEdit* EditValue1 = nullptr;
    QComboBox* ComboBoxWhere2 = nullptr;
    QComboBox* ComboBoxOperator2 = nullptr;
    QLineEdit* EditValue2 = nullptr;
    QRadioButton* RadioButtonAnd = nullptr;
    QRadioButton* RadioButtonOr = nullptr;
    QComboBox* ComboBoxOperation = nullptr;
    QLineEdit* EditNewValue = nullptr;
    QPushButton* ButtonApplyUpdate = nullptr;

    /// "Apply Update".
    void ButtonApplyUpdateClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TableToolContext context_;
};

}  // namespace vorlix::ui
