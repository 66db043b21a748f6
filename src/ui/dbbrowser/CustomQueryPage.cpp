// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/CustomQueryPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/MemoEdit.h"
#include "ui/common/StringGridView.h"
#include "ui/dbbrowser/PageControls.h"

namespace vorlix::ui {
// Builds the button row and the SQL editor as one upper widget above the result grid; each
// widget's object name matches the member that holds it.
CustomQueryPage::CustomQueryPage(QWidget* parent) : QWidget(parent)
{
    auto* buttons = new QWidget(this);
    ButtonLoadSelectQuery = NewNamedButton(QStringLiteral("ButtonLoadSelectQuery"), tr("Select Query"), buttons);
    ButtonExecute = NewNamedButton(QStringLiteral("ButtonExecute"), tr("&Execute"), buttons);
    ButtonPrior = NewNamedButton(QStringLiteral("ButtonPrior"), QStringLiteral("<"), buttons);
    ButtonNext = NewNamedButton(QStringLiteral("ButtonNext"), QStringLiteral(">"), buttons);
    ButtonExecuteQueryPerLine =
        NewNamedButton(QStringLiteral("ButtonExecuteQueryPerLine"), tr("Execute - Query per line"), buttons);
    ButtonSaveSQL = NewNamedButton(QStringLiteral("ButtonSaveSQL"), tr("Save SQL to file"), buttons);
    ButtonLoadSQL = NewNamedButton(QStringLiteral("ButtonLoadSQL"), tr("Load SQL from file"), buttons);
    ButtonDuplicate = NewNamedButton(QStringLiteral("ButtonDuplicate"), tr("Duplicate"), buttons);
    ButtonUpdateBlob = NewNamedButton(QStringLiteral("ButtonUpdateBlob"), tr("Update Blob Field"), buttons);
    // The blob button is put into the row while hidden, so making it appear later needs only
    // show() and keeps its place after "Duplicate".
    ButtonUpdateBlob->hide();
    // Caps the "<" and ">" buttons at the width of four "<" characters plus 12 pixels, so they
    // stay narrow beside the captioned buttons.
    for (QPushButton* narrow : {ButtonPrior, ButtonNext})
        narrow->setMaximumWidth(narrow->fontMetrics().horizontalAdvance(QStringLiteral("<<<<")) + 12);

    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button :
         {ButtonLoadSelectQuery, ButtonExecute, ButtonPrior, ButtonNext, ButtonExecuteQueryPerLine, ButtonSaveSQL,
          ButtonLoadSQL, ButtonDuplicate, ButtonUpdateBlob})
        buttonRow->addWidget(button);
    // The trailing stretch keeps all the buttons packed to the left when the page is wider than
    // they need.
    buttonRow->addStretch(1);

    Memo2 = new MemoEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    // The grid gets kResultGridTag (1), the tag the blob write-back checks before it accepts a
    // decode from this grid.
    StringGrid2 = NewResultGrid(QStringLiteral("StringGrid2"), kResultGridTag, this);

    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(buttons);
    // Stretch 1 on the editor gives it all the spare height of the upper part, so the button row
    // keeps its natural height.
    topLayout->addWidget(Memo2, 1);
    LayOutAboveGrid(this, top, StringGrid2, 2);
}

}  // namespace vorlix::ui
