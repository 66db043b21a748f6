// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <string_view>

namespace vorlix::db {

/// Decodes the character at `i` and moves past it; a byte that does not start valid UTF-8 counts as one
/// Windows-1252/Latin-1 character, so that no text is ever rejected.
char32_t NextUtf8Char(std::string_view text, std::size_t& i);

}  // namespace vorlix::db
