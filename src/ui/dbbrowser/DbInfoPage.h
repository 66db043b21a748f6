// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

class QListWidget;

namespace vorlix::ui {

/// The page "DB Info": the fields of the selected table (`ListBox2`), the database's other saved queries
/// (`ListBox3`, under the heading "system tables") and a third list that stays empty.
class DbInfoPage : public QWidget {
    Q_OBJECT

public:
    explicit DbInfoPage(QWidget* parent = nullptr);

    QListWidget* ListBox2 = nullptr;
    QListWidget* ListBox3 = nullptr;
    QListWidget* ListBox4 = nullptr;
};

}  // namespace vorlix::ui
