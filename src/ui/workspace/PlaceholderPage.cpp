// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/PlaceholderPage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vorlix::ui {

// Shows one centred, disabled label built from the caption; for example, the caption "Maps" gives
// "Maps: not available yet". Disabling the label greys its text.
PlaceholderPage::PlaceholderPage(const QString& caption, QWidget* parent) : QWidget(parent)
{
    auto* label = new QLabel(tr("%1: not available yet").arg(caption), this);
    label->setObjectName(QStringLiteral("LabelNotAvailable"));
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

}  // namespace vorlix::ui
