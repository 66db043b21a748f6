// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

#include "ui/workspace/TableToolPages.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vorlix::ui {

class StringGridView;

/// The "Compositing" page: one row per run of equal category values down a drill hole, with its depth interval.
class CompositingPage : public QWidget {
    Q_OBJECT

public:
    CompositingPage(const TableToolContext& context, QWidget* parent = nullptr);

    QComboBox* ComboBoxDepth = nullptr;
    QComboBox* ComboBoxComposite = nullptr;
    QComboBox* ComboBoxHoleID = nullptr;
    QCheckBox* CheckBoxCaseSensitive = nullptr;
    QCheckBox* CheckBoxDepthFromTo = nullptr;
    QPushButton* ButtonGo = nullptr;
    StringGridView* StringGridComposite = nullptr;

    /// "Go".
    void ButtonGoClick();
    /// The result grid's "Save To File".
    void SaveToFile();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TableToolContext context_;
};

}  // namespace vorlix::ui
