// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/DefaultSelectPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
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

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(top);
    splitter->addWidget(StringGrid1);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 4);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);
}

}  // namespace vorlix::ui
