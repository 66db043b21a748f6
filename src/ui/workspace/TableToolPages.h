// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QString>
#include <functional>

class QComboBox;
class QWidget;

namespace vorlix {
class FileGrid;
}

namespace vorlix::ui {

class Dialogs;
class TableEditor;

/// What the workspace's tool pages (Update, Ranges, Compositing, Block Shredding, TESTING) work on.
struct TableToolContext {
    FileGrid& table;
    TableEditor& editor;
    Dialogs& dialogs;
    /// The "Data Labels:" spin edit's value (1-based).
    std::function<int()> labelsSpin;
};

/// The tool page with this caption, or null when the caption names no tool page.
QWidget* CreateTableToolPage(const QString& caption, const TableToolContext& context, QWidget* parent);

/// Fills a combo box with the table's column labels ("(none)" first with `withNone`), keeping the column it
/// showed when that still exists. The item data is the column (-1 for "(none)").
void FillFieldCombo(QComboBox* combo, const FileGrid& table, bool withNone = false);
/// The column a field combo box shows (-1 for none).
int FieldOf(const QComboBox* combo);

/// True, after telling the user, when `name` is the table's own file: a tool's output never replaces its input.
bool IsTableFile(Dialogs& dialogs, const FileGrid& table, const QString& name);

}  // namespace vorlix::ui
