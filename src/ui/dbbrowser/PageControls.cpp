// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/PageControls.h"

#include <QPushButton>

#include "core/table/StringGrid.h"
#include "ui/common/StringGridView.h"

namespace vorlix::ui {

StringGridView* NewResultGrid(const QString& name, int tag, QWidget* parent)
{
    constexpr int kStartColumns = 5;
    auto* view = new StringGridView(parent);
    view->setObjectName(name);
    view->SetTag(tag);
    StringGrid grid(kStartColumns, 2);
    grid.SetFixedRows(1);
    view->SetGrid(std::move(grid));
    return view;
}

QPushButton* NewNamedButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace vorlix::ui
