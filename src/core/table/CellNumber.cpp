// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/CellNumber.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "core/table/TextBuffer.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

double CellNumberShape::Value() const
{
    if (!parts) return value;
    const double magnitude =
        static_cast<double>(digits) / cell_number_detail::kPowersOfTen[static_cast<std::size_t>(decimals)];
    return negative ? -magnitude : magnitude;
}

CellNumberShape ReadCellNumber(std::string_view s)
{
    // The shape rule of a decimal number: [sign] digits [. digits] [e [sign] digits], at least one digit before
    // the exponent. With at most 19 digits the digits fit in 64 bits; when that integer is below 2^53 and there
    // is no exponent, the value is that integer divided by an exact power of ten, and one division gives the
    // correctly rounded double, as the general reader would.
    CellNumberShape shape;
    const char* const begin = s.data();
    const char* const end = begin + s.size();
    const char* p = begin;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    std::uint64_t mantissa = 0;
    const char* const wholeStart = p;
    while (p < end && static_cast<unsigned char>(*p - '0') < 10)
        mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    std::ptrdiff_t digits = p - wholeStart;
    const bool wholeOnly = p == end;
    std::ptrdiff_t fraction = 0;
    if (p < end && *p == '.') {
        shape.point = static_cast<std::size_t>(p - begin);
        const char* const fractionStart = ++p;
        while (p < end && static_cast<unsigned char>(*p - '0') < 10)
            mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
        fraction = p - fractionStart;
        digits += fraction;
    }
    if (digits == 0) return shape;
    if (p < end && (*p == 'e' || *p == 'E')) {
        shape.exponent = true;
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        const char* const exponentStart = p;
        while (p < end && IsDigit(*p)) ++p;
        if (p == exponentStart) return shape;
    }
    if (p != end) return shape;
    shape.digitsOnly = wholeOnly;
    if (!shape.exponent && digits <= 19 && fraction <= 22 && mantissa < (std::uint64_t{1} << 53)) {
        shape.isNumber = true;
        shape.parts = true;
        shape.negative = negative;
        shape.digits = mantissa;
        shape.decimals = static_cast<int>(fraction);
        return shape;
    }
    if (const auto value = ParseDecimalNumber(s)) {
        shape.isNumber = true;
        shape.value = *value;
    }
    return shape;
}

std::optional<double> ParseCellNumber(std::string_view text)
{
    // Cells rarely carry blanks; when they do, the general reader trims them.
    if (!text.empty() && static_cast<unsigned char>(text.front()) > 32 &&
        static_cast<unsigned char>(text.back()) > 32) {
        const CellNumberShape shape = ReadCellNumber(text);
        if (shape.isNumber) return shape.Value();
        return std::nullopt;
    }
    return ParseDecimalNumber(text);
}

}  // namespace vorlix
