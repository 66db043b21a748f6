// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/UpdatePage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/table/FileGrid.h"
#include "core/table/TableEdits.h"
#include "ui/common/Dialogs.h"
#include "ui/common/QtText.h"
#include "ui/workspace/TableEditor.h"

namespace vorlix::ui {

UpdatePage::UpdatePage(const TableToolContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TabSheetUpdate"));
    const auto combo = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const auto edit = [this](const char* name) {
        auto* line = new QLineEdit(this);
        line->setObjectName(QString::fromLatin1(name));
        return line;
    };
    ComboBoxField = combo("ComboBoxField");
    ComboBoxWhere1 = combo("ComboBoxWhere1");
    ComboBoxOperator1 = combo("ComboBoxOperator1");
    EditValue1 = edit("EditValue1");
    ComboBoxWhere2 = combo("ComboBoxWhere2");
    ComboBoxOperator2 = combo("ComboBoxOperator2");
    EditValue2 = edit("EditValue2");
    // Both operator combos list UpdateOperators in the same order. The request later carries the
    // operator's text, not its index.
    for (QComboBox* box : {ComboBoxOperator1, ComboBoxOperator2}) {
        for (const std::string& op : UpdateOperators()) box->addItem(ToQString(op));
    }
    RadioButtonAnd = new QRadioButton(tr("AND"), this);
    RadioButtonAnd->setObjectName(QStringLiteral("RadioButtonAnd"));
    // AND is the default join. The two radio buttons share this page as parent, so Qt's
    // auto-exclusivity keeps exactly one of them checked.
    RadioButtonAnd->setChecked(true);
    RadioButtonOr = new QRadioButton(tr("OR"), this);
    RadioButtonOr->setObjectName(QStringLiteral("RadioButtonOr"));
    ComboBoxOperation = combo("ComboBoxOperation");
    // The position of each item becomes the UpdateRequest::Operation value when the request is
    // built, so this order must match that enum's order.
    ComboBoxOperation->addItems({tr("Set to"), tr("Add to"), tr("Multiply by")});
    EditNewValue = edit("EditNewValue");
    ButtonApplyUpdate = new QPushButton(tr("Apply Update"), this);
    ButtonApplyUpdate->setObjectName(QStringLiteral("ButtonApplyUpdate"));

    const auto row = [this](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* widget : widgets) line->addWidget(widget);
        line->addStretch();
        return line;
    };
    auto* form = new QFormLayout(this);
    // Fields keep their size hint instead of stretching across the page.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(tr("Field to update:"), ComboBoxField);
    form->addRow(tr("Where Field:"), row({ComboBoxWhere1, ComboBoxOperator1, EditValue1}));
    // Rows with an empty label indent their widgets under the field column.
    form->addRow(QString(), row({RadioButtonAnd, RadioButtonOr}));
    form->addRow(tr("Field:"), row({ComboBoxWhere2, ComboBoxOperator2, EditValue2}));
    form->addRow(tr("Operation:"), row({ComboBoxOperation, EditNewValue}));
    form->addRow(QString(), row({ButtonApplyUpdate}));
    connect(ButtonApplyUpdate, &QPushButton::clicked, this, &UpdatePage::ButtonApplyUpdateClick);
}

void UpdatePage::showEvent(QShowEvent* event)
{
    // The combos are refilled each time the page is shown, so they follow the table's current
    // columns and labels while keeping earlier choices where they still exist. Only the second
    // condition's field offers "(none)", which makes that condition optional.
    FillFieldCombo(ComboBoxField, context_.table);
    FillFieldCombo(ComboBoxWhere1, context_.table);
    FillFieldCombo(ComboBoxWhere2, context_.table, true);
    QWidget::showEvent(event);
}

void UpdatePage::ButtonApplyUpdateClick()
{
    UpdateRequest request;
    // Each field is a 0-based column, or -1 when its combo is empty or shows "(none)".
    request.field = FieldOf(ComboBoxField);
    request.where1 = FieldOf(ComboBoxWhere1);
    request.operator1 = FromQString(ComboBoxOperator1->currentText());
    request.value1 = FromQString(EditValue1->text());
    request.where2 = FieldOf(ComboBoxWhere2);
    request.operator2 = FromQString(ComboBoxOperator2->currentText());
    request.value2 = FromQString(EditValue2->text());
    request.orJoin = RadioButtonOr->isChecked();
    // currentIndex is -1 only for an empty combo. The clamp turns that into 0, the first operation
    // ("Set to"), rather than an out-of-range value.
    request.operation = static_cast<UpdateRequest::Operation>(std::max(ComboBoxOperation->currentIndex(), 0));
    request.amount = FromQString(EditNewValue->text());
    int count = 0;
    // The update runs through the history under "Apply Update", so Undo can take it back. A failed
    // ApplyUpdate passes its status out and leaves count at 0. count is read after Run returns.
    const Status status = context_.editor.History().Run("Apply Update", [&](FileGrid& table) {
        auto result = ApplyUpdate(table, request);
        if (!result) return result.status();
        count = *result;
        return Status::Ok();
    });
    // An incomplete request does nothing, as the page's conditions say; only a done update reports.
    if (status && count > 0) context_.dialogs.ShowMessage(ToQString(UpdateMessage(count)));
}

}  // namespace vorlix::ui
