// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorlix {

/// The separator between whole and fractional digits used when reading numbers from text. The C locale's "." is
/// the default; a setting may choose another (",").
inline constexpr char kDefaultDecimalSeparator = '.';

/// Reads a "decimal number": surrounding blanks (codes 1 to 32) allowed, an optional sign, digits with at most
/// one decimal separator (at least one digit in all), and an optional exponent ("e" or "E", optional sign,
/// digits). Nothing else is accepted: no hexadecimal, no "inf" or "nan", no thousands separators. A value too
/// large for a double is not a number; one too small reads as zero. Never depends on the process locale.
std::optional<double> ParseDecimalNumber(std::string_view text, char decimalSeparator = kDefaultDecimalSeparator);

/// Reads a "decimal integer": surrounding blanks allowed, an optional sign and decimal digits that fit in 32 bits.
std::optional<std::int32_t> ParseDecimalInteger(std::string_view text);

/// The same for 64-bit integers.
std::optional<std::int64_t> ParseDecimalInteger64(std::string_view text);

/// `text` without the leading and trailing characters with codes 0 to 32.
std::string_view TrimBlanks(std::string_view text);

}  // namespace vorlix
