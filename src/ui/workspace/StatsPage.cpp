// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/StatsPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/StringGridView.h"
#include "ui/workspace/ColumnRoles.h"
#include "ui/workspace/RoleHeaderView.h"
#include "ui/workspace/SummaryGridDelegate.h"
#include "ui/workspace/WorkspaceColours.h"

namespace vorlix::ui {

// `roles` is captured by reference in the header lambda and in the connection, so it must outlive
// this page.
StatsPage::StatsPage(const ColumnRoles& roles, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetStats"));
    StringGridStats = new StringGridView(this);
    StringGridStats->setObjectName(QStringLiteral("StringGridStats"));
    // The statistics grid cannot be edited.
    StringGridStats->GridModel()->SetEditable(false);
    // Column 0 holds the statistic names; column c + 1 is table column c.
    StringGridStats->setHorizontalHeader(new RoleHeaderView(
        [&roles](int section) { return section == 0 ? kSilver : LabelFill(roles, section - 1, kSilver); },
        StringGridStats));
    StringGridStats->setItemDelegate(new SummaryGridDelegate(*StringGridStats, true, StringGridStats));
    // When the roles change, only the header is repainted, so its section colours follow. The
    // header is the connection's context, so the connection ends with it.
    connect(&roles, &ColumnRoles::Changed, StringGridStats->horizontalHeader(),
            [this] { StringGridStats->horizontalHeader()->viewport()->update(); });
    ButtonCalculateStats = new QPushButton(tr("Calculate Stats"), this);
    ButtonCalculateStats->setObjectName(QStringLiteral("ButtonCalculateStats"));

    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 4, 4, 2);
    top->addWidget(ButtonCalculateStats);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(StringGridStats, 1);
}

void StatsPage::Show(StringGrid grid)
{
    // Row 0 is fixed because it holds the labels. The columns are sized only after the grid is
    // set.
    grid.SetFixedRows(1);
    StringGridStats->SetGrid(std::move(grid));
    StringGridStats->AutoSizeColumns(10);
    // filled_ records whether the page holds statistics; Clear resets it along with the grid.
    filled_ = true;
}

void StatsPage::Clear()
{
    StringGridStats->SetGrid(StringGrid());
    filled_ = false;
}

}  // namespace vorlix::ui
