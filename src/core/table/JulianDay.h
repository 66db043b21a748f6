// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

namespace vorlix {

/// A calendar date: year, month 1-12, day 1-31.
struct CalendarDate {
    int year = 0;
    int month = 1;
    int day = 1;
    bool operator==(const CalendarDate&) const = default;
};

/// The Julian day number of a date: Gregorian from 15 October 1582 on, Julian calendar before (so 4 October 1582
/// and 15 October 1582 are consecutive days).
long JulianDayNumber(const CalendarDate& date);

/// The Gregorian date of a Julian day number (the Gregorian rule for every number).
CalendarDate DateOfJulianDay(long number);

/// The day of the year of a date: 1 for 1 January.
int DayOfYear(const CalendarDate& date);

}  // namespace vorlix
