// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/LookupPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/db/LookupRunner.h"
#include "ui/common/MemoEdit.h"
#include "ui/common/StringGridView.h"
#include "ui/dbbrowser/PageControls.h"

namespace vorlix::ui {

LookupPage::LookupPage(QWidget* parent) : QWidget(parent)
{
    auto* top = new QWidget(this);
    // Execute sits at the top left of the upper part, to the left of the query editor.
    Button10 = NewNamedButton(QStringLiteral("Button10"), tr("&Execute"), top);
    Memo3 = new MemoEdit(top);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Button9 = NewNamedButton(QStringLiteral("Button9"), tr("Load CSV"), top);
    Button11 = NewNamedButton(QStringLiteral("Button11"), tr("Save CSV"), top);
    CSpinEditLUCol = new QSpinBox(top);
    CSpinEditLUCol->setObjectName(QStringLiteral("CSpinEditLUCol"));
    // The key column counts from 1 and ranges from 1 to 256, starting at 1.
    CSpinEditLUCol->setRange(1, 256);
    CSpinEditLUCol->setValue(1);
    // The placeholder field starts with LookupRunner's default text, which the user may change.
    LabeledEditLUReplace = new QLineEdit(QString::fromLatin1(db::LookupRunner::kDefaultPlaceholder), top);
    LabeledEditLUReplace->setObjectName(QStringLiteral("LabeledEditLUReplace"));
    ButtonLoadSQL2 = NewNamedButton(QStringLiteral("ButtonLoadSQL2"), tr("Load SQL from file"), top);
    ButtonSaveSQL2 = NewNamedButton(QStringLiteral("ButtonSaveSQL2"), tr("Save SQL to file"), top);

    // The controls form two columns: CSV load and save, key column, replace text and SQL load and
    // save, with a stretching row 4 that pushes them to the top.
    auto* controls = new QGridLayout;
    controls->addWidget(Button9, 0, 0);
    controls->addWidget(Button11, 0, 1);
    auto* columnLabel = new QLabel(tr("Look Up Column"), top);
    columnLabel->setBuddy(CSpinEditLUCol);
    controls->addWidget(columnLabel, 1, 0);
    controls->addWidget(CSpinEditLUCol, 1, 1);
    // The trailing spaces belong to the caption and widen the label column.
    auto* replaceLabel = new QLabel(tr("Query Replace Text   "), top);
    replaceLabel->setBuddy(LabeledEditLUReplace);
    controls->addWidget(replaceLabel, 2, 0);
    controls->addWidget(LabeledEditLUReplace, 2, 1);
    controls->addWidget(ButtonLoadSQL2, 3, 0);
    controls->addWidget(ButtonSaveSQL2, 3, 1);
    controls->setRowStretch(4, 1);

    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(Button10, 0, Qt::AlignTop);
    // The editor takes all spare width, between the Execute button and the control grid.
    topLayout->addWidget(Memo3, 1);
    topLayout->addLayout(controls);

    // The lookup grid's tag, 1, has the same value as the Custom Query result grid's tag.
    StringGridLookup = NewResultGrid(QStringLiteral("StringGridLookup"), kLookupGridTag, this);
    LayOutAboveGrid(this, top, StringGridLookup, 2);
}

}  // namespace vorlix::ui
