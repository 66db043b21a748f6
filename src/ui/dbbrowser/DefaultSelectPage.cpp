// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/DefaultSelectPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/MemoEdit.h"
#include "ui/common/StringGridView.h"
#include "ui/dbbrowser/PageControls.h"

namespace vorlix::ui {

DefaultSelectPage::DefaultSelectPage(QWidget* parent) : QWidget(parent)
{
    Memo1 = new MemoEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    StringGrid1 = NewResultGrid(QStringLiteral("StringGrid1"), 0, this);
    ButtonUpdate = new QPushButton(tr("Update"), this);
    ButtonUpdate->setObjectName(QStringLiteral("ButtonUpdate"));
    // Its showing tells whether the rows held a blob; editing rows back into a table is not something the page
    // does, so the button is never pressable.
    ButtonUpdate->setEnabled(false);
    Button7 = new QPushButton(tr("Duplicate"), this);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button7->hide();

    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(Memo1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ButtonUpdate);
    buttons->addWidget(Button7);
    buttons->addStretch(1);
    topLayout->addLayout(buttons);

    LayOutAboveGrid(this, top, StringGrid1, 4);
}

}  // namespace vorlix::ui
