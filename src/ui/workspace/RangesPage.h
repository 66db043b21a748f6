// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

#include "ui/workspace/TableToolPages.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vorlix::ui {

class StringGridView;

/// The "Ranges" page: assigns every record of a numeric field to a bin of a chosen width.
class RangesPage : public QWidget {
    Q_OBJECT

public:
    RangesPage(const TableToolContext& context, QWidget* parent = nullptr);

    QComboBox* ComboBoxRangeField = nullptr;
    QLineEdit* EditMin = nullptr;
    QLineEdit* EditMax = nullptr;
    QLineEdit* EditInc = nullptr;
    QPushButton* ButtonGetMinMax = nullptr;
    QPushButton* ButtonGenerate = nullptr;
    QPushButton* ButtonCopyResults = nullptr;
    StringGridView* StringGridResults = nullptr;

    /// "Get Min Max".
    void ButtonGetMinMaxClick();
    /// "Generate Range Fields Values".
    void ButtonGenerateClick();
    /// "Copy Results to Clipboard".
    void ButtonCopyResultsClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TableToolContext context_;
};

}  // namespace vorlix::ui
