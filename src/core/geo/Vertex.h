// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

namespace vorlix {

/// One point of a map feature, in the units of its coordinate system.
struct Vertex {
    double x = 0;
    double y = 0;

    friend bool operator==(const Vertex&, const Vertex&) = default;
};

}  // namespace vorlix
