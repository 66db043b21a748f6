// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

class QPushButton;

namespace vorlix::ui {

class MemoEdit;
class StringGridView;

/// The page "Custom Query": the buttons that run, step through, save and load SQL, the SQL editor `Memo2` and,
/// below a splitter, the result grid `StringGrid2`.
class CustomQueryPage : public QWidget {
    Q_OBJECT

public:
    /// The tag of the result grid (the blob write-back accepts decodes from grids of this tag only).
    static constexpr int kResultGridTag = 1;

    explicit CustomQueryPage(QWidget* parent = nullptr);

    QPushButton* ButtonLoadSelectQuery = nullptr;  ///< "Select Query"
    QPushButton* ButtonExecute = nullptr;          ///< "&Execute"
    QPushButton* ButtonPrior = nullptr;            ///< "<"
    QPushButton* ButtonNext = nullptr;             ///< ">"
    QPushButton* ButtonExecuteQueryPerLine = nullptr;
    QPushButton* ButtonSaveSQL = nullptr;
    QPushButton* ButtonLoadSQL = nullptr;
    QPushButton* ButtonDuplicate = nullptr;
    QPushButton* ButtonUpdateBlob = nullptr;  ///< "Update Blob Field", hidden until a layer model is decoded
    MemoEdit* Memo2 = nullptr;
    StringGridView* StringGrid2 = nullptr;
};

}  // namespace vorlix::ui
