// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/NumberText.h"

#include <cmath>
#include <cstdio>

namespace vorlix::db {

std::string FloatToText(double value)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text(buffer);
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
