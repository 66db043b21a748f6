// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vorlix::ui {

class MemoEdit;
class StringGridView;

/// The page "DB_Lookup": the lookup query (`Memo3`), the table it runs over (`StringGridLookup`), the key column
/// and placeholder, and the buttons that run it and load and save the table and the query.
class LookupPage : public QWidget {
    Q_OBJECT

public:
    /// The tag of the lookup grid.
    static constexpr int kLookupGridTag = 1;

    explicit LookupPage(QWidget* parent = nullptr);

    QPushButton* Button10 = nullptr;  ///< "&Execute"
    MemoEdit* Memo3 = nullptr;
    QPushButton* Button9 = nullptr;   ///< "Load CSV"
    QPushButton* Button11 = nullptr;  ///< "Save CSV"
    QSpinBox* CSpinEditLUCol = nullptr;
    QLineEdit* LabeledEditLUReplace = nullptr;
    QPushButton* ButtonLoadSQL2 = nullptr;  ///< "Load SQL from file"
    QPushButton* ButtonSaveSQL2 = nullptr;  ///< "Save SQL to file"
    StringGridView* StringGridLookup = nullptr;
};

}  // namespace vorlix::ui
