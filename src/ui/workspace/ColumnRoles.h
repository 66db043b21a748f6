// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QObject>
#include <array>

#include "core/geo/CoordinateColumns.h"

namespace vorlix::ui {

/// The roles the workspace's columns play: X, Y, line, link, colour and command (-1: no column), and whether the
/// colour column is coloured by distinct value. One object per window; the grid's drawing, the Stats page and
/// the plot pages' column boxes all follow it through Changed().
class ColumnRoles : public QObject {
    Q_OBJECT

public:
    enum Role { X, Y, Line, Link, Colour, Command, kRoleCount };

    explicit ColumnRoles(QObject* parent = nullptr);

    int Column(Role role) const { return columns_[role]; }
    /// Sets one role; Changed() when it differs.
    void Set(Role role, int column);
    /// Sets X, Y, line, link and command from a header-name choice (the colour role stays).
    void SetChosen(const CoordinateColumns& chosen);
    /// Every role back to none.
    void Clear();
    bool UseDistinct() const { return useDistinct_; }
    void SetUseDistinct(bool useDistinct);
    /// The last role (in the order X, Y, line, link, command, colour) that `column` plays, or kRoleCount.
    Role RoleOf(int column) const;

signals:
    void Changed();

private:
    std::array<int, kRoleCount> columns_;
    bool useDistinct_ = false;
};

}  // namespace vorlix::ui
