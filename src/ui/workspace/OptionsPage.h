// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vorlix::ui {

/// The "Options" page: the workspace's stored options, each control bound to its value by its hint and saved by
/// "Save Settings".
class OptionsPage : public QWidget {
    Q_OBJECT

public:
    explicit OptionsPage(QWidget* parent = nullptr);

    QCheckBox* CheckBoxAutoPlot = nullptr;
    QLineEdit* LabeledEditGridSampleNoDecPlaces = nullptr;
    QCheckBox* CheckBoxAutoColumnResize = nullptr;
    QCheckBox* CheckBoxSecondaryAxisDashLine = nullptr;
    QLineEdit* LabeledEditFixedWidth = nullptr;
    QCheckBox* CheckBoxRainbow = nullptr;
    QCheckBox* CheckBoxLinkOpensFile = nullptr;
    QLineEdit* LabeledEditStringWidth = nullptr;
    QCheckBox* CheckBoxAutoCorrectMITab = nullptr;
    QLineEdit* LabeledEditExecProgram1 = nullptr;
    QCheckBox* CheckBoxAutoStats = nullptr;
    QCheckBox* CheckBoxNoPromptsSaveMIPoints = nullptr;
    QCheckBox* CheckBoxSplitByLineAppend = nullptr;
    QPushButton* ButtonSaveSettings = nullptr;

    /// Reads every bound control from the store (section "Tessel").
    void Load();
    /// Writes them.
    void Save();
    /// "No of chars for string to number " as a number (5 when it is not an integer).
    int StringWidth() const;

signals:
    /// The options were loaded or saved.
    void OptionsChanged();
};

}  // namespace vorlix::ui
