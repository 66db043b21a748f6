// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

#include "core/formats/BlockShredder.h"
#include "ui/workspace/TableToolPages.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vorlix::ui {

/// The "Block Shredding" page: joins the current values of chosen header items to every data line of a file
/// made of header blocks and data blocks.
class BlockShreddingPage : public QWidget {
    Q_OBJECT

public:
    BlockShreddingPage(const TableToolContext& context, QWidget* parent = nullptr);

    QLineEdit* EditBlockStarter = nullptr;
    QTableWidget* StringGridBlockMap = nullptr;
    QLineEdit* EditBeginChar = nullptr;
    QLineEdit* EditDataBlockEnd = nullptr;
    QLineEdit* EditStripEndString = nullptr;
    QPlainTextEdit* MemoBlock = nullptr;
    QPlainTextEdit* MemoCOMM = nullptr;
    QPushButton* ButtonExecute = nullptr;
    QPushButton* ButtonSaveOutput = nullptr;

    /// "Execute".
    void ButtonExecuteClick();
    /// "Save Output".
    void ButtonSaveOutputClick();
    /// The settings of the page as a shredder.
    BlockShredder Shredder() const;

private:
    /// Asks for a name (proposing the table's base name + `suffix`) and writes `memo` there; false on failure.
    bool SaveMemo(QPlainTextEdit* memo, const QString& suffix, const QString& filter);

    TableToolContext context_;
};

}  // namespace vorlix::ui
