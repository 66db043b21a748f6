// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/DbTopStrip.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/common/QtText.h"

namespace vorlix::ui {

DbTopStrip::DbTopStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelTop"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);

    CheckBox2 = new QCheckBox(tr("Record Count Only"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // "Record Count Only" starts checked; DisplayOptions reads the box each time it is called, so
    // the current state always reaches the options.
    CheckBox2->setChecked(true);
    CheckBoxLimitDisplay = new QCheckBox(this);
    CheckBoxLimitDisplay->setObjectName(QStringLiteral("CheckBoxLimitDisplay"));
    CheckBoxLimitDisplay->setChecked(false);
    // The row limit text starts as "1000" while its check box starts unchecked; the field is
    // capped at the width of ten zeros.
    EditMaxRows = new QLineEdit(QStringLiteral("1000"), this);
    EditMaxRows->setObjectName(QStringLiteral("EditMaxRows"));
    EditMaxRows->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    auto* maxRowsLabel = new QLabel(tr("Max Rows"), this);
    // Ties the "Max Rows" label to the edit box it names.
    maxRowsLabel->setBuddy(EditMaxRows);
    // The captions set here stay until ShowRecords or ShowExecTime replaces them.
    StaticText1 = new QLabel(QStringLiteral("RECORDS: "), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText2 = new QLabel(QStringLiteral("EXEC TIME:"), this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    CheckBox1 = new QCheckBox(tr("System Tables"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(false);
    // CheckBox1 is created unchecked and hidden but still added to the layout, and nothing in this
    // class shows or checks it.
    CheckBox1->hide();

    layout->addWidget(CheckBox2);
    layout->addSpacing(16);
    layout->addWidget(CheckBoxLimitDisplay);
    layout->addWidget(EditMaxRows);
    layout->addWidget(maxRowsLabel);
    layout->addSpacing(24);
    // Both result labels get stretch 1, so they share the spare width of the strip equally.
    layout->addWidget(StaticText1, 1);
    layout->addWidget(StaticText2, 1);
    layout->addWidget(CheckBox1);
}

// Builds fresh options from the widgets on every call; the row limit is passed on as unparsed
// text.
db::QueryDisplayOptions DbTopStrip::DisplayOptions() const
{
    db::QueryDisplayOptions options;
    options.recordCountOnly = CheckBox2->isChecked();
    options.limitRows = CheckBoxLimitDisplay->isChecked();
    options.maxRowsText = FromQString(EditMaxRows->text());
    return options;
}

void DbTopStrip::ShowRecords(const QString& text)
{
    // setText replaces the whole label, so the caller must include any caption such as "RECORDS:
    // ".
    StaticText1->setText(text);
}

void DbTopStrip::ShowExecTime(const QString& text)
{
    StaticText2->setText(text);
}

}  // namespace vorlix::ui
