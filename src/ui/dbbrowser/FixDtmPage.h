// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

class QPushButton;

namespace vorlix::ui {

/// The page "fix DTM": one large button that runs the elevation update of an inversion database.
class FixDtmPage : public QWidget {
    Q_OBJECT

public:
    explicit FixDtmPage(QWidget* parent = nullptr);

    QPushButton* Button4 = nullptr;
};

}  // namespace vorlix::ui
