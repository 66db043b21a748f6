// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlix::db {

// Names of tables, columns and keywords compare without regard to ASCII case, as Access and SQLite compare them.

std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);
/// Sorts names without regard to case, keeping the order of names that differ only in case.
void SortNoCase(std::vector<std::string>& names);

}  // namespace vorlix::db
