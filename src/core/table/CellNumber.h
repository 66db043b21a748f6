// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <cstdint>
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

}  // namespace vorlix
