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

constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr std::array<std::uint64_t, 20> kIntegerPowersOfTen = {1ULL,
                                                               10ULL,
                                                               100ULL,
                                                               1000ULL,
                                                               10000ULL,
                                                               100000ULL,
                                                               1000000ULL,
                                                               10000000ULL,
                                                               100000000ULL,
                                                               1000000000ULL,
                                                               10000000000ULL,
                                                               100000000000ULL,
                                                               1000000000000ULL,
                                                               10000000000000ULL,
                                                               100000000000000ULL,
                                                               1000000000000000ULL,
                                                               10000000000000000ULL,
                                                               100000000000000000ULL,
                                                               1000000000000000000ULL,
                                                               10000000000000000000ULL};

std::uint64_t LoadEightBytes(const char* p)
{
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;  // the first character in the lowest byte (little-endian machines only, see below)
}

// Number of leading decimal digits in eight bytes (0..8). A byte below '0' borrows only from the bytes after it,
// so the first byte that is no digit is always found correctly.
int LeadingDigits(std::uint64_t bytes)
{
    const std::uint64_t t = bytes - 0x3030303030303030ULL;
    const std::uint64_t notDigit = ((t + 0x7676767676767676ULL) | t) & 0x8080808080808080ULL;
    return notDigit == 0 ? 8 : __builtin_ctzll(notDigit) / 8;
}

// The value of the first `count` (1..8) digits of eight bytes.
std::uint64_t DigitsValue(std::uint64_t bytes, int count)
{
    std::uint64_t t = (bytes - 0x3030303030303030ULL) << (8 * (8 - count));  // leading zeros in front
    t = (t * 10) + (t >> 8);
    t = (((t & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
         (((t >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >>
        32;
    return t;
}

constexpr std::array<double, 23> kInversePowersOfTen = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                                        1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                                        1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

}  // namespace

double CellNumberShape::Value() const
{
    if (!parts) return value;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[static_cast<std::size_t>(decimals)];
    return negative ? -magnitude : magnitude;
}

float CellNumberShape::FloatValue() const
{
    if (!parts) return static_cast<float>(value);
    if (digits == 0) return negative ? -0.0F : 0.0F;
    // digits * 10^-decimals by one multiplication is within 2 units in the last place of the true quotient.
    // When everything within 4 units rounds to one float, that float is the rounding of the exact double too.
    const double approx = static_cast<double>(digits) * kInversePowersOfTen[static_cast<std::size_t>(decimals)];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &approx, sizeof bits);
    const std::uint64_t lowBits = bits - 4;
    const std::uint64_t highBits = bits + 4;
    double low = 0;
    double high = 0;
    std::memcpy(&low, &lowBits, sizeof low);
    std::memcpy(&high, &highBits, sizeof high);
    const float candidate = static_cast<float>(approx);
    if (static_cast<float>(low) != candidate || static_cast<float>(high) != candidate)
        return static_cast<float>(Value());
    return negative ? -candidate : candidate;
}

bool CellNumberShape::Equals(std::int64_t whole) const
{
    if (!parts) return value == static_cast<double>(whole);
    if ((whole < 0) != negative && whole != 0) return false;
    const std::uint64_t magnitude =
        whole < 0 ? static_cast<std::uint64_t>(-(whole + 1)) + 1 : static_cast<std::uint64_t>(whole);
    const std::uint64_t scale = decimals <= 19 ? kIntegerPowersOfTen[static_cast<std::size_t>(decimals)] : 0;
    if (scale == 0) return magnitude == 0 && digits == 0;
    return digits % scale == 0 && digits / scale == magnitude;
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

CellNumberShape ReadCellNumberReadingAhead(std::string_view s)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && defined(__GNUC__)
    const char* const begin = s.data();
    const char* const end = begin + s.size();
    const char* p = begin;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    if (end - p > 16 || p == end) return ReadCellNumber(s);
    const std::uint64_t whole = LoadEightBytes(p);
    const int wholeDigits = std::min<int>(LeadingDigits(whole), static_cast<int>(end - p));
    if (wholeDigits == 8 && p + 8 < end && IsDigit(p[8])) return ReadCellNumber(s);
    std::uint64_t mantissa = wholeDigits ? DigitsValue(whole, wholeDigits) : 0;
    const char* q = p + wholeDigits;
    int fraction = 0;
    CellNumberShape shape;
    if (q < end && *q == '.') {
        shape.point = static_cast<std::size_t>(q - begin);
        ++q;
        const std::uint64_t part = LoadEightBytes(q);
        fraction = std::min<int>(LeadingDigits(part), static_cast<int>(end - q));
        if (fraction == 8 && q + 8 < end && IsDigit(q[8])) return ReadCellNumber(s);
        if (fraction)
            mantissa = mantissa * kIntegerPowersOfTen[static_cast<std::size_t>(fraction)] + DigitsValue(part, fraction);
        q += fraction;
    }
    if (q != end || wholeDigits + fraction == 0 || mantissa >= (std::uint64_t{1} << 53)) return ReadCellNumber(s);
    shape.digitsOnly = shape.point == std::string_view::npos;
    shape.isNumber = true;
    shape.parts = true;
    shape.negative = negative;
    shape.digits = mantissa;
    shape.decimals = fraction;
    return shape;
#else
    return ReadCellNumber(s);
#endif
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
