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

/// A short plain decimal: ±digits / 10^decimals.
struct ShortDecimal {
    std::uint64_t digits = 0;  ///< below 2^53
    int decimals = 0;          ///< digits after the "." (0 without one)
    bool negative = false;
    bool point = false;  ///< the text has a "."
};

/// Reads the commonest cell, a sign, at most eight digits and optionally "." and at most eight more digits (at
/// least one digit in all, nothing else: no blanks, no exponent), from a text that may be read up to
/// TextBuffer::kReadAhead bytes past its end, eight digits at a time. False for any other text, which
/// ReadCellNumber then reads.
bool ReadShortDecimal(std::string_view text, ShortDecimal& out);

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

// Eight characters less '0' each, the first in the lowest byte. A byte below '0' borrows only from the bytes after
// it, so everything up to the first character that is no digit is right.
inline std::uint64_t LessZeros(const char* p)
{
    return LoadEightBytes(p) - 0x3030303030303030ULL;
}

// Number of leading decimal digits (0..8) of eight characters given by LessZeros.
inline int LeadingDigits(std::uint64_t lessZeros)
{
    const std::uint64_t notDigit = ((lessZeros + 0x7676767676767676ULL) | lessZeros) & 0x8080808080808080ULL;
    return notDigit == 0 ? 8 : __builtin_ctzll(notDigit) / 8;
}

// The value of the first `count` (0..8) digits of eight characters given by LessZeros.
inline std::uint64_t DigitsValue(std::uint64_t lessZeros, int count)
{
    // Leading zeros in front: the digits move to the top bytes (two shifts, so that a count of 0 gives 0).
    const int half = 4 * (8 - count);
    std::uint64_t t = (lessZeros << half) << half;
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

/// ±digits / 10^decimals (digits below 2^53, decimals at most 22) correctly rounded to a double, then to a float:
/// the float of the exact double, mostly without a division.
[[gnu::always_inline]] inline float DecimalToFloat(bool negative, std::uint64_t digits, int decimals)
{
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
    if (dropped - (0x10000000ULL - 4) < 8 || approx < 1.2e-38) [[unlikely]] {
        const double exact =
            static_cast<double>(digits) / cell_number_detail::kPowersOfTen[static_cast<std::size_t>(decimals)];
        return static_cast<float>(negative ? -exact : exact);
    }
    const float magnitude = static_cast<float>(approx);
    return negative ? -magnitude : magnitude;
}

inline float CellNumberShape::FloatValue() const
{
    return parts ? DecimalToFloat(negative, digits, decimals) : static_cast<float>(value);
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

[[gnu::always_inline]] inline bool ReadShortDecimal(std::string_view s, ShortDecimal& out)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && defined(__GNUC__)
    using namespace cell_number_detail;
    const char* p = s.data();
    std::size_t n = s.size();
    if (n - 1 > 16) return false;  // empty, or longer than a sign and sixteen digits with a point
    const bool negative = *p == '-';
    const bool sign = negative || *p == '+';
    p += sign;
    n -= sign;
    // Up to eight whole digits, then either the end or "." and as many digits as are left (at most eight). A
    // ninth whole digit stands where only "." may, so such a text goes to the general reader.
    const std::uint64_t whole = LessZeros(p);
    const int wholeDigits = std::min(LeadingDigits(whole), static_cast<int>(n));  // digits may follow the text
    const bool point = static_cast<std::size_t>(wholeDigits) < n;
    if (point && p[wholeDigits] != '.') return false;
    const int fraction = point ? static_cast<int>(n) - wholeDigits - 1 : 0;
    const std::uint64_t part = LessZeros(p + wholeDigits + 1);
    if (LeadingDigits(part) < fraction || wholeDigits + fraction == 0) return false;
    const std::uint64_t digits =
        DigitsValue(whole, wholeDigits) * kIntegerPowersOfTen[static_cast<std::size_t>(fraction)] +
        DigitsValue(part, fraction);
    if (digits >= (std::uint64_t{1} << 53)) return false;
    out.digits = digits;
    out.decimals = fraction;
    out.negative = negative;
    out.point = point;
    return true;
#else
    (void)s;
    (void)out;
    return false;
#endif
}

inline CellNumberShape ReadCellNumberReadingAhead(std::string_view s)
{
    ShortDecimal number;
    if (!ReadShortDecimal(s, number)) return ReadCellNumber(s);
    CellNumberShape shape;
    if (number.point) shape.point = static_cast<std::size_t>(s.size()) - static_cast<std::size_t>(number.decimals) - 1;
    shape.digitsOnly = !number.point;
    shape.isNumber = true;
    shape.parts = true;
    shape.negative = number.negative;
    shape.digits = number.digits;
    shape.decimals = number.decimals;
    return shape;
}

}  // namespace vorlix
