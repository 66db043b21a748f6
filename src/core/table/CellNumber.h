// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace vorlix {

/// Reads a cell as a "decimal number", exactly as ParseDecimalNumber does (same shapes, same correctly rounded
/// value), but without its general machinery for the common survey cell ("6431234.56", "-12", "0.0031"): those
/// are converted directly, which keeps statistics over millions of cells fast.
std::optional<double> ParseCellNumber(std::string_view text);

/// What one read of a trimmed cell text tells about it: whether it is a decimal number (and its value), where
/// its decimal point is, whether it has an exponent, and whether it is only a sign and digits.
struct CellNumberShape {
    bool isNumber = false;
    std::size_t point = std::string_view::npos;  ///< position of the ".", npos without one
    bool exponent = false;
    bool digitsOnly = false;  ///< an optional sign and digits, nothing else
    /// For the common numbers (no exponent, digits below 2^53) the value is kept as its parts, so that no
    /// division is paid for until the value is asked for: value = ±digits / 10^decimals.
    bool parts = false;
    bool negative = false;
    std::uint64_t digits = 0;
    int decimals = 0;
    double value = 0;  ///< the value when it is not kept as parts

    /// The value, correctly rounded to a double.
    double Value() const;
    /// The value rounded to a float (the same float as rounding Value()), mostly without a division.
    float FloatValue() const;
    /// The value is exactly `whole` (an integer).
    bool Equals(std::int64_t whole) const;
};

/// Reads `trimmed` (a text without surrounding blanks) once for all of the above.
CellNumberShape ReadCellNumber(std::string_view trimmed);

/// The same for a text that may be read up to TextBuffer::kReadAhead bytes past its end (a cell of a loaded
/// table): short numbers are then read eight digits at a time, without a branch per digit.
CellNumberShape ReadCellNumberReadingAhead(std::string_view trimmed);

namespace cell_number_detail {

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline constexpr std::array<std::uint64_t, 20> kIntegerPowersOfTen = {1ULL,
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

inline std::uint64_t LoadEightBytes(const char* p)
{
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;  // the first character in the lowest byte (little-endian machines only, see below)
}

// Number of leading decimal digits in eight bytes (0..8). A byte below '0' borrows only from the bytes after it,
// so the first byte that is no digit is always found correctly.
inline int LeadingDigits(std::uint64_t bytes)
{
    const std::uint64_t t = bytes - 0x3030303030303030ULL;
    const std::uint64_t notDigit = ((t + 0x7676767676767676ULL) | t) & 0x8080808080808080ULL;
    return notDigit == 0 ? 8 : __builtin_ctzll(notDigit) / 8;
}

// The value of the first `count` (1..8) digits of eight bytes.
inline std::uint64_t DigitsValue(std::uint64_t bytes, int count)
{
    std::uint64_t t = (bytes - 0x3030303030303030ULL) << (8 * (8 - count));  // leading zeros in front
    t = (t * 10) + (t >> 8);
    t = (((t & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
         (((t >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >>
        32;
    return t;
}

inline constexpr std::array<double, 23> kInversePowersOfTen = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                                               1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                                               1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

}  // namespace cell_number_detail

inline float CellNumberShape::FloatValue() const
{
    if (!parts) return static_cast<float>(value);
    if (digits == 0) return negative ? -0.0F : 0.0F;
    // digits * 10^-decimals by one multiplication is within 2 units in the last place of the true quotient.
    // Rounding to a float drops the low 29 bits of the double's significand; unless those bits are within 4
    // units of the half-way point, every double that close rounds to the same float, which is then the float
    // of the exactly rounded double as well. Otherwise (and for values too small for a normal float) divide.
    const double approx =
        static_cast<double>(digits) * cell_number_detail::kInversePowersOfTen[static_cast<std::size_t>(decimals)];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &approx, sizeof bits);
    const std::uint64_t dropped = bits & 0x1FFFFFFFULL;
    if (dropped - (0x10000000ULL - 4) < 8 || approx < 1.2e-38) return static_cast<float>(Value());
    const float magnitude = static_cast<float>(approx);
    return negative ? -magnitude : magnitude;
}

inline bool CellNumberShape::Equals(std::int64_t whole) const
{
    if (!parts) return value == static_cast<double>(whole);
    if (digits == 0) return whole == 0;
    if ((whole < 0) != negative && whole != 0) return false;
    const std::uint64_t magnitude =
        whole < 0 ? static_cast<std::uint64_t>(-(whole + 1)) + 1 : static_cast<std::uint64_t>(whole);
    // digits / 10^decimals == magnitude, without a division: digits == magnitude * 10^decimals.
    std::uint64_t scaled = 0;
    if (decimals > 19 ||
        __builtin_mul_overflow(magnitude, cell_number_detail::kIntegerPowersOfTen[static_cast<std::size_t>(decimals)],
                               &scaled))
        return false;
    return digits == scaled;
}

inline CellNumberShape ReadCellNumberReadingAhead(std::string_view s)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && defined(__GNUC__)
    const char* const begin = s.data();
    const char* const end = begin + s.size();
    const char* p = begin;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    if (end - p > 16 || p == end) return ReadCellNumber(s);
    const std::uint64_t whole = cell_number_detail::LoadEightBytes(p);
    const int wholeDigits = std::min<int>(cell_number_detail::LeadingDigits(whole), static_cast<int>(end - p));
    if (wholeDigits == 8 && p + 8 < end && cell_number_detail::IsDigit(p[8])) return ReadCellNumber(s);
    std::uint64_t mantissa = wholeDigits ? cell_number_detail::DigitsValue(whole, wholeDigits) : 0;
    const char* q = p + wholeDigits;
    int fraction = 0;
    CellNumberShape shape;
    if (q < end && *q == '.') {
        shape.point = static_cast<std::size_t>(q - begin);
        ++q;
        const std::uint64_t part = cell_number_detail::LoadEightBytes(q);
        fraction = std::min<int>(cell_number_detail::LeadingDigits(part), static_cast<int>(end - q));
        if (fraction == 8 && q + 8 < end && cell_number_detail::IsDigit(q[8])) return ReadCellNumber(s);
        if (fraction)
            mantissa = mantissa * cell_number_detail::kIntegerPowersOfTen[static_cast<std::size_t>(fraction)] +
                       cell_number_detail::DigitsValue(part, fraction);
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

}  // namespace vorlix
