// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QWidget>

#include "ui/workspace/TableToolPages.h"

class QPlainTextEdit;
class QPushButton;

namespace vorlix::ui {

/// The "TESTING" page: the IP survey fixers (northings, fixed-width save, header decode and rewrite).
class TestingPage : public QWidget {
    Q_OBJECT

public:
    TestingPage(const TableToolContext& context, QWidget* parent = nullptr);

    QPushButton* ButtonIpDatFix = nullptr;
    QPushButton* ButtonSaveFormatted = nullptr;
    QPushButton* Button12 = nullptr;
    QPlainTextEdit* MemoDecode = nullptr;

    /// "IP DAT Fix Northings + 6700000".
    void ButtonIpDatFixClick();
    /// "Save Formatted".
    void ButtonSaveFormattedClick();
    /// Rewrites the IP header file with the fixed offsets ("Button12").
    void Button12Click();
    /// The decode memo's double click: the IP header records of the table.
    void DecodeIpHeaderFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TableToolContext context_;
};

}  // namespace vorlix::ui
