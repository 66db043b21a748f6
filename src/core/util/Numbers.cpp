// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/util/Numbers.h"

#include <array>
#include <charconv>
#include <system_error>

namespace vorlix {
namespace {

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Checks the shape of a decimal number (after trimming) and reports where its parts are, so that the conversion
// itself can be left to std::from_chars, which accepts more shapes than we do.
struct NumberShape {
    bool valid = false;
    bool negativeExponent = false;
};

NumberShape CheckShape(std::string_view s, char separator)
{
    NumberShape shape;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == separator) {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return shape;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            shape.negativeExponent = s[i] == '-';
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return shape;
    }
    shape.valid = i == s.size();
    return shape;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::optional<double> ParseDecimalNumber(std::string_view text, char decimalSeparator)
{
    std::string_view s = TrimBlanks(text);
    const NumberShape shape = CheckShape(s, decimalSeparator);
    if (!shape.valid) return std::nullopt;

    const bool negative = s.front() == '-';
    if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);

    // from_chars wants "." as separator; numbers written with another separator are copied once, which only
    // happens when the user chose that separator.
    std::array<char, 128> buffer{};
    if (decimalSeparator != '.') {
        if (s.size() > buffer.size()) return std::nullopt;
        for (std::size_t i = 0; i < s.size(); ++i) buffer[i] = s[i] == decimalSeparator ? '.' : s[i];
        s = std::string_view(buffer.data(), s.size());
    }

    double value = 0.0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        if (!shape.negativeExponent) return std::nullopt;  // overflow
        value = 0.0;                                       // underflow reads as zero
    } else if (error != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

namespace {

template <class Int>
std::optional<Int> ParseInteger(std::string_view text)
{
    std::string_view s = TrimBlanks(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    Int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> ParseDecimalInteger(std::string_view text)
{
    return ParseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> ParseDecimalInteger64(std::string_view text)
{
    return ParseInteger<std::int64_t>(text);
}

}  // namespace vorlix
