// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <ctime>
#include <optional>

namespace vorlix {

/// The calendar time of `when` in the user's time zone (thread-safe, unlike std::localtime); nothing when the
/// platform cannot convert it.
std::optional<std::tm> LocalTime(std::time_t when);

/// The calendar time now in the user's time zone (all fields zero in the unlikely case it cannot be had).
std::tm LocalTimeNow();

}  // namespace vorlix
