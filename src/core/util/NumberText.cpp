// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/util/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace vorlix {
std::string FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf consumes the va_list it is given. It therefore measures with a copy, and
    // the real write uses the untouched args.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // A length of 0 (empty output) or below (an encoding error) leaves the text empty.
    if (length > 0) {
        // The extra byte holds the NUL that vsnprintf writes; assign then keeps only the length
        // characters.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    return text;
}

std::string GeneralNumberText(double value, int digits)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // This also catches -0.0, which is written as "0".
    if (value == 0) return "0";
    char buffer[64];
    // Whole numbers below 1e15 in magnitude fit a long long and are written without decimals or
    // exponent: 329950.0 gives "329950".
    if (std::fabs(value) < 1e15 && std::trunc(value) == value) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value)).ptr;
        return std::string(buffer, end);
    }
    // The digits of printf's "%.<digits>G", without its locale.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits).ptr;
    std::string text(buffer, end);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text;
    // "1.5e-05" -> "1.5E-5", "1e+32" -> "1E32"
    std::string exponent;
    std::size_t i = e + 1;
    if (text[i] == '-') exponent += '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    while (i + 1 < text.size() && text[i] == '0') ++i;
    exponent += text.substr(i);
    return text.substr(0, e) + "E" + exponent;
}

}  // namespace vorlix
