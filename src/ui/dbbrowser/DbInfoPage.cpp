// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/DbInfoPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace vorlix::ui {

DbInfoPage::DbInfoPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    // Puts a heading label in row 0 and its list in row 1 of the given column; the lambda returns
    // the list so the caller can store it.
    const auto addList = [&](const QString& name, const QString& heading, int column) {
        auto* list = new QListWidget(this);
        list->setObjectName(name);
        layout->addWidget(new QLabel(heading, this), 0, column);
        layout->addWidget(list, 1, column);
        return list;
    };
    ListBox2 = addList(QStringLiteral("ListBox2"), tr("All Field Names for Selected Table"), 0);
    ListBox3 = addList(QStringLiteral("ListBox3"), tr("system tables"), 1);
    // ListBox4 gets an empty heading, so its label still fills row 0 but shows no text.
    ListBox4 = addList(QStringLiteral("ListBox4"), QString(), 2);
    // Only row 1 stretches, so the lists take the spare height and the headings keep their natural
    // height.
    layout->setRowStretch(1, 1);
}

}  // namespace vorlix::ui
