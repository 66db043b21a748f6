// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/Dialogs.h"

namespace vorlix::ui {

QString ToQtFilter(const QString& pairs)
{
    const QStringList parts = pairs.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // Qt reads the patterns from the parentheses; add them when the description does not show them.
        if (!description.contains('(' + patterns.section(' ', 0, 0))) description += " (" + patterns + ")";
        filters << description;
    }
    return filters.join(";;");
}

QString FilterDescription(const QString& pairs, int index)
{
    const QStringList filters = ToQtFilter(pairs).split(";;");
    return index >= 1 && index <= filters.size() ? filters[index - 1] : QString();
}

}  // namespace vorlix::ui
