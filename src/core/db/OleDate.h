// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorlix::db {

/// The calendar fields of one date and time.
struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// Dates as Access stores them: a double counting days since 1899-12-30 (the "OLE automation date"), the
/// fraction being the time of day. Before that day the whole part counts backwards while the fraction still
/// counts forwards (-1.25 is 1899-12-29 06:00). The calendar is the proleptic Gregorian one for every year from
/// 100 to 9999, the range Access accepts.
///
/// As text, dates are written "YYYY-MM-DD" when the time is midnight and "YYYY-MM-DD HH:MM:SS" otherwise: that
/// sorts and compares correctly as text, which is how SQLite sees them.
class OleDate {
public:
    /// The fields of a serial date; nothing for NaN, infinities and dates outside the years 100 to 9999.
    static std::optional<DateTimeParts> ToParts(double serial);
    /// The serial date of the given fields; nothing when they do not form a valid date and time.
    static std::optional<double> FromParts(const DateTimeParts& parts);

    /// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; "" when the serial is outside the supported range.
    static std::string ToText(double serial);
    static std::string ToText(const DateTimeParts& parts);

    /// Reads a date the way users write them in Access SQL and in cells: "2020-01-15", "2020-01-15 13:05:00"
    /// (also with "T"), "1/15/2020", "1/15/20 1:05 PM", "13:05", "15-Jan-20", "15 January 2020", "Jan 15, 2020"
    /// (English month names or their first three letters, any case). Two-digit years 00 to 29 mean 2000 to 2029, 30
    /// to 99 mean 1930 to 1999. A text without a date part is a time on 1899-12-30.
    static std::optional<DateTimeParts> ParseText(std::string_view text);
};

}  // namespace vorlix::db
