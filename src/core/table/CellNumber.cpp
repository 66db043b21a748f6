// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/CellNumber.h"

#include <array>
#include <cstdint>

#include "core/util/Numbers.h"

namespace vorlix {
namespace {

constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

std::optional<double> ParseCellNumber(std::string_view text)
{
    // Fast path: [sign] digits [. digits], at most 15 significant digits, no blanks, no exponent. Such a number
    // is an integer below 2^53 divided by an exact power of ten, so one division gives the correctly rounded
    // double (the same value the general parser returns).
    const char* p = text.data();
    const char* const end = p + text.size();
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    bool point = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (digits == 15) break;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (mantissa != 0 || point) ++digits;  // leading zeros of the integer part do not count
            if (point) ++fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    const bool anyDigit = mantissa != 0 || digits != 0 || (p > text.data() && (p[-1] >= '0' && p[-1] <= '9'));
    if (p == end && anyDigit && fraction <= 22) {
        const double value = static_cast<double>(mantissa) / kPowersOfTen[static_cast<std::size_t>(fraction)];
        return negative ? -value : value;
    }
    return ParseDecimalNumber(text);
}

}  // namespace vorlix
