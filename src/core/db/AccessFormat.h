// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>

#include "core/db/OleDate.h"

namespace vorlix::db {

/// Access's Format function, as access_format runs it.
class AccessFormat {
public:
    /// Numbers: the named formats "General Number", "Currency", "Fixed", "Standard", "Percent", "Scientific",
    /// "Yes/No", "True/False", "On/Off", and patterns of 0, #, ".", ",", "%", E+/E- and literal text, with up to
    /// three sections (positive;negative;zero). Rounds half away from zero.
    static std::string Number(double value, std::string_view pattern);

    /// Dates: "General Date", "Long Date", "Medium Date", "Short Date" (as yyyy-mm-dd), "Long Time", "Medium Time",
    /// "Short Time" and patterns of yyyy, yy, q, m, mm, mmm, mmmm, d, dd, ddd, dddd, h, hh, n, nn, s, ss, AM/PM
    /// (m after h is minutes), "quoted" and backslash-escaped literals.
    static std::string Date(const DateTimeParts& date, std::string_view pattern);

    /// True for the names of the number formats ("Percent", "Yes/No", ...), in any case: they name formats and are
    /// not patterns, whatever letters they contain.
    static bool IsNamedNumberFormat(std::string_view pattern);

    /// True when a pattern formats dates rather than numbers.
    static bool IsDatePattern(std::string_view pattern);
};

}  // namespace vorlix::db
