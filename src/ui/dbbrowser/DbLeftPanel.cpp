// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/DbLeftPanel.h"

#include <QListWidget>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/table/StringGrid.h"
#include "ui/common/StringGridView.h"
#include "ui/dbbrowser/FileSelectionPage.h"

namespace vorlix::ui {
namespace {

// The column count of the blob grid that the constructor creates before anything is decoded.
constexpr int kBlobColumns = 8;

QListWidget* NewList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // Single selection allows at most one selected item, matching SelectedTable, which reads only
    // the current item.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

}  // namespace

DbLeftPanel::DbLeftPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelLeft"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->setDocumentMode(true);
    // Copies the tab bar's own font and sets it bold, so only the weight of the tab captions
    // changes.
    QFont bold = PageControl2->tabBar()->font();
    bold.setBold(true);
    PageControl2->tabBar()->setFont(bold);
    ListBoxTables = NewList(QStringLiteral("ListBoxTables"), PageControl2);
    ListBox5 = NewList(QStringLiteral("ListBox5"), PageControl2);
    FileSelection = new FileSelectionPage(PageControl2);
    // The order of addTab fixes the page indexes: 0 is "Tables", 1 "Stored Queries" and 2 "File
    // Selection".
    PageControl2->addTab(ListBoxTables, tr("Tables"));
    PageControl2->addTab(ListBox5, tr("Stored Queries"));
    PageControl2->addTab(FileSelection, tr("File Selection"));

    StringGridBlob = new StringGridView(this);
    StringGridBlob->setObjectName(QStringLiteral("StringGridBlob"));
    StringGridBlob->SetTag(kBlobGridTag);
    // The blob grid starts with 8 columns and 2 rows, the first of them fixed, so it shows one
    // fixed row and one ordinary row before any blob is decoded.
    StringGrid blob(kBlobColumns, 2);
    blob.SetFixedRows(1);
    StringGridBlob->SetGrid(std::move(blob));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(PageControl2);
    splitter->addWidget(StringGridBlob);
    // A 3 to 2 stretch gives the pages about three fifths of the extra height; for example, 500
    // spare pixels split into about 300 for the pages and 200 for the blob grid.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter);
}

QString DbLeftPanel::SelectedTable() const
{
    const QListWidgetItem* item = ListBoxTables->currentItem();
    // A list can have a current item that is not selected, for example after its selection is
    // cleared, so both checks are needed before the name is returned.
    return item != nullptr && item->isSelected() ? item->text() : QString();
}

}  // namespace vorlix::ui
