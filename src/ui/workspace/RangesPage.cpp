// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/RangesPage.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/table/CopyCells.h"
#include "core/table/FileGrid.h"
#include "core/table/RangeFields.h"
#include "core/util/NumberText.h"
#include "ui/common/Dialogs.h"
#include "ui/common/QtText.h"
#include "ui/common/StringGridView.h"

namespace vorlix::ui {

// Keeps its own copy of the context. The buttons are connected to their handlers only after the
// layout is built.
RangesPage::RangesPage(const TableToolContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TabSheetRanges"));
    ComboBoxRangeField = new QComboBox(this);
    ComboBoxRangeField->setObjectName(QStringLiteral("ComboBoxRangeField"));
    // Makes a named line edit from Latin-1 text. Min and Max start empty, and Increment starts at
    // "10".
    const auto edit = [this](const char* name, const char* value) {
        auto* line = new QLineEdit(QString::fromLatin1(value), this);
        line->setObjectName(QString::fromLatin1(name));
        return line;
    };
    EditMin = edit("EditMin", "");
    EditMax = edit("EditMax", "");
    EditInc = edit("EditInc", "10");
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    ButtonGetMinMax = button("ButtonGetMinMax", tr("Get Min Max"));
    ButtonGenerate = button("ButtonGenerate", tr("Generate Range Fields Values"));
    ButtonCopyResults = button("ButtonCopyResults", tr("Copy Results to Clipboard"));
    StringGridResults = new StringGridView(this);
    StringGridResults->setObjectName(QStringLiteral("StringGridResults"));

    auto* form = new QFormLayout;
    // The fields keep their size hints instead of stretching across the page.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(tr("Range field:"), ComboBoxRangeField);
    form->addRow(tr("Min"), EditMin);
    form->addRow(tr("Max"), EditMax);
    form->addRow(tr("Increment"), EditInc);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ButtonGetMinMax, ButtonGenerate, ButtonCopyResults}) buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Stretch 1 gives the results grid all of the spare height.
    layout->addWidget(StringGridResults, 1);
    connect(ButtonGetMinMax, &QPushButton::clicked, this, &RangesPage::ButtonGetMinMaxClick);
    connect(ButtonGenerate, &QPushButton::clicked, this, &RangesPage::ButtonGenerateClick);
    connect(ButtonCopyResults, &QPushButton::clicked, this, &RangesPage::ButtonCopyResultsClick);
}

void RangesPage::showEvent(QShowEvent* event)
{
    // The field list is filled again each time the page is shown, so it follows columns added or
    // removed since the last time. The base class then handles the event.
    FillFieldCombo(ComboBoxRangeField, context_.table);
    QWidget::showEvent(event);
}

void RangesPage::ButtonGetMinMaxClick()
{
    // When the selected field is not a table column, or has no statistics, both edits stay as they
    // are.
    const int col = FieldOf(ComboBoxRangeField);
    StatsCalculator* stats = context_.table.IsColumn(col) ? context_.table.ColumnStats(col) : nullptr;
    if (stats == nullptr) return;
    // Fills the edits with the column's minimum and maximum as text, which the user may change
    // before generating.
    EditMin->setText(ToQString(GeneralNumberText(stats->min)));
    EditMax->setText(ToQString(GeneralNumberText(stats->max)));
}

void RangesPage::ButtonGenerateClick()
{
    // An empty table ends here with a message, before any edit text is parsed.
    if (context_.table.RowCount() == 0) {
        context_.dialogs.ShowMessage(tr("Error!"));
        return;
    }
    // All three edits are passed as raw text; GenerateRangeFields parses and checks them. On
    // failure its message is shown and the previous results stay in the grid.
    const auto result = GenerateRangeFields(context_.table, FieldOf(ComboBoxRangeField), FromQString(EditMin->text()),
                                            FromQString(EditMax->text()), FromQString(EditInc->text()));
    if (!result) {
        context_.dialogs.ShowMessage(ToQString(result.message()));
        return;
    }
    // The new results replace the grid, and then the columns are sized.
    StringGridResults->SetGrid(*result);
    StringGridResults->AutoSizeColumns(10);
}

void RangesPage::ButtonCopyResultsClick()
{
    const StringGrid& grid = StringGridResults->Grid();
    // With an empty grid nothing is copied, and the clipboard keeps what it held.
    if (grid.RowCount() == 0) return;
    // Copies the whole grid, with a tab between cells. For example, 3 columns and 5 rows give the
    // corners 0,0 and 2,4.
    const std::string text = CopyText([&](int col, int row) { return grid.Cell(col, row); },
                                      GridRect{0, 0, grid.ColCount() - 1, grid.RowCount() - 1}, "\t");
    QApplication::clipboard()->setText(ToQString(text));
}

}  // namespace vorlix::ui
