// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/PageControls.h"

#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/table/StringGrid.h"
#include "ui/common/StringGridView.h"

namespace vorlix::ui {

// Builds result grids, button rows and the splitter layout for the database window's pages.
// Callers pass a parent, so Qt's parent-child ownership frees the created widgets.
StringGridView* NewResultGrid(const QString& name, int tag, QWidget* parent)
{
    constexpr int kStartColumns = 5;
    auto* view = new StringGridView(parent);
    view->setObjectName(name);
    view->SetTag(tag);
    StringGrid grid(kStartColumns, 2);
    // The first of the two rows is fixed, so it stays as the header while the rest scrolls.
    grid.SetFixedRows(1);
    view->SetGrid(std::move(grid));
    return view;
}

void LayOutAboveGrid(QWidget* page, QWidget* top, StringGridView* grid, int gridShare)
{
    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->addWidget(top);
    splitter->addWidget(grid);
    // The stretch factors set the ratio: with gridShare 3, growing the page by 400 pixels gives
    // the top 100 and the grid 300.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, gridShare);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);
}

QPushButton* NewNamedButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace vorlix::ui
