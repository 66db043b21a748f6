// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/CompositingPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/table/Compositing.h"
#include "core/table/FileGrid.h"
#include "core/table/TableWriters.h"
#include "ui/common/Dialogs.h"
#include "ui/common/QtText.h"
#include "ui/common/StringGridView.h"

namespace vorlix::ui {

// The context is copied into context_, and every control gets an object name that matches its
// member name.
CompositingPage::CompositingPage(const TableToolContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TabSheetCompositing"));
    // The helper parents each combo to the page, so Qt deletes it with the page, and names it from
    // the Latin-1 literal.
    const auto combo = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    ComboBoxDepth = combo("ComboBoxDepth");
    ComboBoxComposite = combo("ComboBoxComposite");
    ComboBoxHoleID = combo("ComboBoxHoleID");
    CheckBoxCaseSensitive = new QCheckBox(tr("Case Sensitive"), this);
    CheckBoxCaseSensitive->setObjectName(QStringLiteral("CheckBoxCaseSensitive"));
    CheckBoxDepthFromTo = new QCheckBox(tr("Depth is \"From\", next field is \"To\""), this);
    CheckBoxDepthFromTo->setObjectName(QStringLiteral("CheckBoxDepthFromTo"));
    ButtonGo = new QPushButton(tr("Go"), this);
    ButtonGo->setObjectName(QStringLiteral("ButtonGo"));
    StringGridComposite = new StringGridView(this);
    StringGridComposite->setObjectName(QStringLiteral("StringGridComposite"));
    // With CustomContextMenu, a right click on the grid emits customContextMenuRequested instead
    // of the default handling, and the popup below answers it.
    StringGridComposite->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* form = new QFormLayout;
    // FieldsStayAtSizeHint keeps the combos and checkboxes at their natural width instead of
    // stretching them across the page.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(tr("Depth field:"), ComboBoxDepth);
    form->addRow(tr("Compositing field:"), ComboBoxComposite);
    form->addRow(tr("Hole ID field:"), ComboBoxHoleID);
    form->addRow(QString(), CheckBoxCaseSensitive);
    form->addRow(QString(), CheckBoxDepthFromTo);
    form->addRow(QString(), ButtonGo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The stretch factor of 1 gives the result grid all spare vertical space below the form.
    layout->addWidget(StringGridComposite, 1);
    connect(ButtonGo, &QPushButton::clicked, this, &CompositingPage::ButtonGoClick);

    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenuComposite"));
    QAction* save = popup->addAction(tr("Save To File"));
    save->setObjectName(QStringLiteral("SaveToFile1"));
    connect(save, &QAction::triggered, this, &CompositingPage::SaveToFile);
    // The request position is in viewport coordinates, so it is mapped through the viewport to
    // global coordinates before the menu pops up.
    connect(StringGridComposite, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(StringGridComposite->viewport()->mapToGlobal(at)); });
}

// The three field lists are refilled each time the page is shown, so they follow the table's
// current columns. The hole ID combo is filled with an extra true argument.
void CompositingPage::showEvent(QShowEvent* event)
{
    FillFieldCombo(ComboBoxDepth, context_.table);
    FillFieldCombo(ComboBoxComposite, context_.table);
    FillFieldCombo(ComboBoxHoleID, context_.table, true);
    QWidget::showEvent(event);
}

// The chosen fields and the two options go to CompositeIntervals. On failure its message is shown
// and the grid keeps whatever the last successful run put there.
void CompositingPage::ButtonGoClick()
{
    CompositeOptions options;
    options.depthColumn = FieldOf(ComboBoxDepth);
    options.fieldColumn = FieldOf(ComboBoxComposite);
    options.holeColumn = FieldOf(ComboBoxHoleID);
    options.caseSensitive = CheckBoxCaseSensitive->isChecked();
    options.depthFromTo = CheckBoxDepthFromTo->isChecked();
    const auto result = CompositeIntervals(context_.table, options);
    if (!result) {
        context_.dialogs.ShowMessage(ToQString(result.message()));
        return;
    }
    StringGridComposite->SetGrid(*result);
    StringGridComposite->AutoSizeColumns(10);
}

void CompositingPage::SaveToFile()
{
    // An empty result grid, as before the first "Go", has nothing to save, so no dialog opens.
    if (StringGridComposite->Grid().RowCount() == 0) return;
    FileDialogOptions options;
    options.title = tr("Save To File");
    // The filter holds description|pattern pairs: the first shows CSV files, the second shows all
    // files.
    options.filter = QStringLiteral("CSV (*.csv)|*.csv|All Files (*.*)|*");
    options.initialFolder = ToQString(context_.table.Directory());
    // The suggested name is the table's base name plus a suffix in the table's folder, for example
    // "holes" gives "holes_Composite.csv".
    options.fileName = ToQString(context_.table.BaseName()) + QStringLiteral("_Composite.csv");
    const auto name = context_.dialogs.SaveFileName(options);
    // A cancelled dialog gives no name. Nothing is written either when IsTableFile returns true
    // for the chosen name.
    if (!name || IsTableFile(context_.dialogs, context_.table, *name)) return;
    const Status status = WriteGridText(StringGridComposite->Grid(), FromQString(*name));
    // A failed write is reported with the writer's message; a successful one is silent.
    if (!status) context_.dialogs.ShowMessage(ToQString(status.message()));
}

}  // namespace vorlix::ui
