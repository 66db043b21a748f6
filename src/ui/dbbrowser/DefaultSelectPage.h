// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

class QPushButton;

namespace vorlix::ui {

class MemoEdit;
class StringGridView;

/// The page "Default Select Query": the select built for the chosen table (`Memo1`), its rows (`StringGrid1`), the
/// "Update" button (shown by every default select, hidden when it meets a blob; it has no action, so it is
/// disabled) and the hidden "Duplicate" button.
class DefaultSelectPage : public QWidget {
    Q_OBJECT

public:
    explicit DefaultSelectPage(QWidget* parent = nullptr);

    MemoEdit* Memo1 = nullptr;
    StringGridView* StringGrid1 = nullptr;
    QPushButton* ButtonUpdate = nullptr;
    QPushButton* Button7 = nullptr;  ///< "Duplicate", hidden
};

}  // namespace vorlix::ui
