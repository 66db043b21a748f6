// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/workspace/ColumnRoles.h"

namespace vorlix::ui {

ColumnRoles::ColumnRoles(QObject* parent) : QObject(parent)
{
    // Every role starts at -1, the no-column value; RoleOf rejects negative columns up front, so
    // these unset entries can never match a query.
    columns_.fill(-1);
}

void ColumnRoles::Set(Role role, int column)
{
    if (columns_[role] == column) return;
    columns_[role] = column;
    emit Changed();
}

void ColumnRoles::SetChosen(const CoordinateColumns& chosen)
{
    // The snapshot lets the five assignments go through before a single comparison, so Changed
    // fires at most once and only if at least one role really moved; the Colour entry is not
    // assigned here.
    const auto before = columns_;
    columns_[X] = chosen.x;
    columns_[Y] = chosen.y;
    columns_[Line] = chosen.line;
    columns_[Link] = chosen.link;
    columns_[Command] = chosen.command;
    if (before != columns_) emit Changed();
}

void ColumnRoles::Clear()
{
    // A change counts when the distinct flag was on or any role was set, so clearing an already
    // clear object emits nothing.
    const bool changed = useDistinct_ || columns_ != decltype(columns_){-1, -1, -1, -1, -1, -1};
    columns_.fill(-1);
    useDistinct_ = false;
    if (changed) emit Changed();
}

void ColumnRoles::SetUseDistinct(bool useDistinct)
{
    if (useDistinct_ == useDistinct) return;
    useDistinct_ = useDistinct;
    emit Changed();
}

ColumnRoles::Role ColumnRoles::RoleOf(int column) const
{
    if (column < 0) return kRoleCount;
    // The drawing order: a column with several roles shows the last of these.
    Role found = kRoleCount;
    // The loop runs Colour after Command, unlike the enum order, so a column that is both link and
    // colour reports Colour, because a later match overwrites an earlier one.
    for (Role role : {X, Y, Line, Link, Command, Colour}) {
        if (columns_[role] == column) found = role;
    }
    return found;
}

}  // namespace vorlix::ui
