// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/TableToolPages.h"

#include <QComboBox>

#include "core/table/FileGrid.h"
#include "core/util/FileChecks.h"
#include "ui/common/Dialogs.h"
#include "ui/common/QtText.h"
#include "ui/workspace/BlockShreddingPage.h"
#include "ui/workspace/CompositingPage.h"
#include "ui/workspace/RangesPage.h"
#include "ui/workspace/TestingPage.h"
#include "ui/workspace/UpdatePage.h"

namespace vorlix::ui {

QWidget* CreateTableToolPage(const QString& caption, const TableToolContext& context, QWidget* parent)
{
    // Captions are matched exactly and case-sensitively, so only the upper-case "TESTING" makes
    // the testing page. The new page is parented to `parent`, and any other caption gives null.
    if (caption == QLatin1String("Update")) return new UpdatePage(context, parent);
    if (caption == QLatin1String("Ranges")) return new RangesPage(context, parent);
    if (caption == QLatin1String("Compositing")) return new CompositingPage(context, parent);
    if (caption == QLatin1String("Block Shredding")) return new BlockShreddingPage(context, parent);
    if (caption == QLatin1String("TESTING")) return new TestingPage(context, parent);
    return nullptr;
}

void FillFieldCombo(QComboBox* combo, const FileGrid& table, bool withNone)
{
    // The shown column is read before clear(), because clearing drops the current item. The first
    // item added then becomes current. If the old column is gone, the combo is left on that first
    // item. For example, if the combo showed column 5 and the table now has 3 columns, findData
    // returns -1 and the combo shows "(none)" or column 0.
    const int shown = FieldOf(combo);
    combo->clear();
    if (withNone) combo->addItem(QObject::tr("(none)"), -1);
    for (int c = 0; c < table.ColumnCount(); ++c) {
        QString label = ToQString(table.Cell(c, table.LabelsRow()));
        // Unlabelled columns are shown 1-based while the item data stays 0-based. Column 0 reads
        // "Column 1" but carries 0.
        if (label.isEmpty()) label = QObject::tr("Column %1").arg(c + 1);
        combo->addItem(label, c);
    }
    const int index = combo->findData(shown);
    if (index >= 0) combo->setCurrentIndex(index);
}

int FieldOf(const QComboBox* combo)
{
    const QVariant data = combo->currentData();
    // An empty combo has no current data, so it reports -1, the same as "(none)".
    return data.isValid() ? data.toInt() : -1;
}

bool IsTableFile(Dialogs& dialogs, const FileGrid& table, const QString& name)
{
    // The two names are compared as files through SameFile rather than as strings. A different
    // file returns false without any message.
    if (!SameFile(ToPath(name), table.FileName())) return false;
    dialogs.ShowMessage(QObject::tr("%1 is the file being read: choose another name.").arg(name));
    return true;
}

}  // namespace vorlix::ui
