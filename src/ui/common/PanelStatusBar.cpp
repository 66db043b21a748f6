// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/PanelStatusBar.h"

#include <QLabel>

namespace vorlix::ui {

PanelStatusBar::PanelStatusBar(const QList<int>& stretches, const QStringList& texts, QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (qsizetype i = 0; i < stretches.size(); ++i) {
        // Entries of `texts` beyond the stretches are ignored, and panels without an entry start
        // empty.
        auto* panel = new QLabel(i < texts.size() ? texts[i] : QString(), this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        // The Ignored policy and zero minimum width make the layout disregard the label's size
        // hint, so only the stretch decides the panel's width.
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panel->setMinimumWidth(0);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        addWidget(panel, stretches[i]);
        panels_ << panel;
    }
}

QString PanelStatusBar::PanelText(int panel) const
{
    return panel >= 0 && panel < PanelCount() ? panels_[panel]->text() : QString();
}

void PanelStatusBar::SetPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= PanelCount()) return;
    panels_[panel]->setText(text);
    // The tooltip repeats the text so that a text cut at the panel's edge can still be read in
    // full.
    panels_[panel]->setToolTip(text);
}

}  // namespace vorlix::ui
