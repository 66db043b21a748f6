// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vorlix::db {

/// Bytes bound as a blob (a plain std::string binds as text).
struct BlobValue {
    std::string bytes;
};

/// A value bound to a statement parameter: Null, integer, floating point, text or blob.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, BlobValue>;

/// A parameter written ":name" in the SQL text, bound by that name (without the colon).
struct SqlParameter {
    std::string name;
    SqlValue value;
};

using SqlParameters = std::vector<SqlParameter>;

}  // namespace vorlix::db
