// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QString>

class QWidget;

namespace vorlix::ui {

/// How an option page's controls are bound to stored values: each direct child of the page carries a "tag"
/// property (1 check box, 2 edit box, 3 labelled edit box; anything else is not bound) and a "hint" property,
/// the name of its value. Children of group boxes inside the page are not bound.
enum class OptionTag { CheckBox = 1, Edit = 2, LabelledEdit = 3 };

/// Marks `control` as bound to the value `hint`.
void BindOption(QWidget* control, OptionTag tag, const QString& hint);

/// What an edit shows when its stored text is empty.
enum class EmptyEditRule {
    ShowEmpty,        ///< the edit stays empty; its consumer applies its own default
    ShowPlaceholder,  ///< the edit shows its own placeholder text
};

/// Writes every bound control of `page` to `section`: check boxes as booleans, edits as their text.
void SaveOptionPanel(QWidget* page, const QString& section);

/// Reads every bound control of `page` from `section`. A check box is checked when its value reads as true, so
/// a value never saved leaves it checked.
void LoadOptionPanel(QWidget* page, const QString& section, EmptyEditRule emptyEdits);

}  // namespace vorlix::ui
