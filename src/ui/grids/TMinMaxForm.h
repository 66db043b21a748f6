// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace vorlix::ui {

/// The "Set Ranges" dialog: the minimum and maximum of the histogram chart's value axis. OK is taken only when both
/// texts are numbers and the minimum lies below the maximum; otherwise the dialog says why and stays open.
class TMinMaxForm : public QDialog {
    Q_OBJECT

public:
    TMinMaxForm(double minimum, double maximum, QWidget* parent = nullptr);

    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    /// Reads the two edits; true (and the dialog accepted) when they make a range.
    bool TryAccept();
    QString ErrorText() const;

    QLineEdit* EditMin = nullptr;
    QLineEdit* EditMax = nullptr;

private:
    QLabel* error_ = nullptr;
    double minimum_;
    double maximum_;
};

}  // namespace vorlix::ui
