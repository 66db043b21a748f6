// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/FixDtmPage.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dbbrowser/PageControls.h"

namespace vorlix::ui {

FixDtmPage::FixDtmPage(QWidget* parent) : QWidget(parent)
{
    // The caption is the same text as the object name.
    Button4 = NewNamedButton(QStringLiteral("Button4"), QStringLiteral("Button4"), this);
    // The button expands with the page but is never smaller than 240 by 120 pixels, and it is
    // centred in the layout.
    Button4->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Button4->setMinimumSize(240, 120);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Button4, 0, Qt::AlignCenter);
}

}  // namespace vorlix::ui
