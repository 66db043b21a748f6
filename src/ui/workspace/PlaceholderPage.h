// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

namespace vorlix::ui {

/// A page whose tools are not part of the program yet: it says so and offers nothing else.
class PlaceholderPage : public QWidget {
    Q_OBJECT

public:
    PlaceholderPage(const QString& caption, QWidget* parent = nullptr);
};

}  // namespace vorlix::ui
