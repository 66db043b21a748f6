// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/DistinctValuesPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "ui/common/MemoEdit.h"
#include "ui/common/QtText.h"
#include "ui/common/StringGridView.h"
#include "ui/workspace/ColumnRoles.h"
#include "ui/workspace/RoleHeaderView.h"
#include "ui/workspace/SummaryGridDelegate.h"
#include "ui/workspace/WorkspaceColours.h"

namespace vorlix::ui {

// Builds a read-only distinct-values grid whose header is coloured by column role, a memo with the
// "All Columns ->" button above it, and a splitter between the memo and the grid.
DistinctValuesPage::DistinctValuesPage(const ColumnRoles& roles, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetDistinctValues"));
    MemoDistinct = new MemoEdit(this);
    MemoDistinct->setObjectName(QStringLiteral("MemoDistinct"));
    ButtonAllColumns = new QPushButton(tr("All Columns ->"), this);
    ButtonAllColumns->setObjectName(QStringLiteral("ButtonAllColumns"));
    StringGridDistinct = new StringGridView(this);
    StringGridDistinct->setObjectName(QStringLiteral("StringGridDistinct"));
    // The grid only shows computed results, so cells cannot be edited.
    StringGridDistinct->GridModel()->SetEditable(false);
    // The header's fill comes from LabelFill with kSilver as the base. The lambda holds `roles` by
    // reference, so the ColumnRoles object must outlive this page.
    StringGridDistinct->setHorizontalHeader(
        new RoleHeaderView([&roles](int section) { return LabelFill(roles, section, kSilver); }, StringGridDistinct));
    StringGridDistinct->setItemDelegate(new SummaryGridDelegate(*StringGridDistinct, false, StringGridDistinct));

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonAllColumns);
    buttons->addStretch(1);
    leftLayout->addLayout(buttons);
    // Stretch 1 gives the memo all spare height below the button row.
    leftLayout->addWidget(MemoDistinct, 1);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(left);
    splitter->addWidget(StringGridDistinct);
    // The grid pane (index 1) takes a larger share of width changes than the left pane.
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

void DistinctValuesPage::ShowMemo(const std::vector<std::string>& lines)
{
    // Replaces the memo's whole content with the given lines.
    MemoDistinct->SetLines(ToQStringList(lines));
}

void DistinctValuesPage::ShowGrid(StringGrid grid)
{
    // The grid's first row is fixed so it acts as the heading row. The grid is taken by value,
    // then moved into the view, and its columns are sized to at least 10 pixels.
    grid.SetFixedRows(1);
    StringGridDistinct->SetGrid(std::move(grid));
    StringGridDistinct->AutoSizeColumns(10);
}

void DistinctValuesPage::Clear()
{
    MemoDistinct->clear();
    // Setting an empty StringGrid leaves the view with no rows or columns.
    StringGridDistinct->SetGrid(StringGrid());
}

}  // namespace vorlix::ui
