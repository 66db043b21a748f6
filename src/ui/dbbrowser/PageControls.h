// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace vorlix::ui {

class StringGridView;

/// A result grid of the database window as it starts: one empty header row and one empty row, editable, with the
/// window's number `tag` for the grid.
StringGridView* NewResultGrid(const QString& name, int tag, QWidget* parent);

/// Fills `page` with `top` above `grid`, a splitter between them; the grid gets `gridShare` times the height of
/// the top part.
void LayOutAboveGrid(QWidget* page, QWidget* top, StringGridView* grid, int gridShare);

/// A push button with its control name.
QPushButton* NewNamedButton(const QString& name, const QString& caption, QWidget* parent);

}  // namespace vorlix::ui
