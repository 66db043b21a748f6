// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <charconv>
#include <string>

namespace vorlix {

/// A number in fixed notation with `decimals` digits after the point, right-aligned in at least `width`
/// characters: what printf's "%<width>.<decimals>f" gives, but independent of the process locale.
inline std::string FormatFixed(double value, int decimals, int width = 0)
{
    char buffer[400];  // the longest double in fixed notation has 309 digits before the point
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text = ec == std::errc() ? std::string(buffer, end) : std::string();
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

}  // namespace vorlix
