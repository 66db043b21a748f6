// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/OptionPanel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include "settings/SettingsStore.h"

namespace vorlix::ui {
namespace {

// Visits each direct child that has an integer "tag" and a non-empty "hint". It calls `visit` with
// exactly one of the check-box and edit pointers non-null, chosen by the tag and confirmed by the
// widget's real type. A child tagged as a check box that is not a QCheckBox is skipped.
template <class Visit>
void ForEachBoundControl(QWidget* page, Visit visit)
{
    for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        bool tagged = false;
        // toInt reports failure when the property was never set, so untagged children are skipped.
        const int tag = child->property("tag").toInt(&tagged);
        const QString hint = child->property("hint").toString();
        if (!tagged || hint.isEmpty()) continue;
        if (tag == static_cast<int>(OptionTag::CheckBox)) {
            if (auto* box = qobject_cast<QCheckBox*>(child)) visit(box, static_cast<QLineEdit*>(nullptr), hint);
        } else if (tag == static_cast<int>(OptionTag::Edit) || tag == static_cast<int>(OptionTag::LabelledEdit)) {
            if (auto* edit = qobject_cast<QLineEdit*>(child)) visit(static_cast<QCheckBox*>(nullptr), edit, hint);
        }
    }
}

}  // namespace

void BindOption(QWidget* control, OptionTag tag, const QString& hint)
{
    // Stored as dynamic properties, the tag as a plain int, because that is what
    // ForEachBoundControl reads back and compares.
    control->setProperty("tag", static_cast<int>(tag));
    control->setProperty("hint", hint);
}

void SaveOptionPanel(QWidget* page, const QString& section)
{
    ForEachBoundControl(page, [&](QCheckBox* box, QLineEdit* edit, const QString& hint) {
        if (box != nullptr) settings::WriteBoolSetting(hint, box->isChecked(), section);
        if (edit != nullptr) settings::WriteSetting(hint, edit->text(), section);
    });
}

void LoadOptionPanel(QWidget* page, const QString& section, EmptyEditRule emptyEdits)
{
    ForEachBoundControl(page, [&](QCheckBox* box, QLineEdit* edit, const QString& hint) {
        const QString text = settings::ReadSetting(hint, section);
        if (box != nullptr) box->setChecked(settings::ReadsAsTrue(text));
        if (edit != nullptr) {
            // The placeholder becomes the edit's real text, so a later SaveOptionPanel writes it
            // out as the stored value.
            edit->setText(text.isEmpty() && emptyEdits == EmptyEditRule::ShowPlaceholder ? edit->placeholderText()
                                                                                         : text);
        }
    });
}

}  // namespace vorlix::ui
