// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>

namespace vorlix {

/// A column name made fit for a MapInfo field: every character of "//:*?<> |.!@#$%^&*()-+" becomes "_"
/// ("Hole ID" gives "Hole_ID", "Au-ppm" gives "Au_ppm").
std::string CleanMapInfoFieldName(std::string_view name);

}  // namespace vorlix
