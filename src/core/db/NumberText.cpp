// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/NumberText.h"

#include <charconv>
#include <cmath>

namespace vorlix::db {

std::string FloatToText(double value)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";
    char buffer[40];
    if (std::fabs(value) < 1e15 && std::trunc(value) == value) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value)).ptr;
        return std::string(buffer, end);
    }
    // The same digits as printf's "%.15g", without its locale and several times faster.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    std::string text(buffer, end);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text;
    std::string exponent;
    std::size_t i = e + 1;
    if (text[i] == '-') exponent += '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    while (i + 1 < text.size() && text[i] == '0') ++i;
    exponent += text.substr(i);
    return text.substr(0, e) + "E" + exponent;
}

}  // namespace vorlix::db
