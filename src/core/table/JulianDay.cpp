// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/JulianDay.h"

namespace vorlix {

long JulianDayNumber(const CalendarDate& date)
{
    // a is 1 for January and February and 0 otherwise, so years count from March and the leap day
    // falls last; m runs from 0 for March to 11 for February.
    const long a = (14 - date.month) / 12;
    const long y = date.year + 4800L - a;
    const long m = date.month + 12 * a - 3;
    const bool gregorian =
        date.year > 1582 || (date.year == 1582 && (date.month > 10 || (date.month == 10 && date.day >= 15)));
    const long common = date.day + (153 * m + 2) / 5 + 365 * y + y / 4;
    // For 1 January 2000: a=1, y=6799, m=10, common=1+306+2481635+1699=2483641, then -67+16-32045
    // gives 2451545.
    return gregorian ? common - y / 100 + y / 400 - 32045 : common - 32083;
}

CalendarDate DateOfJulianDay(long number)
{
    long l = number + 68569;
    // n counts 400-year cycles of 146097 days, i the years within one, j the month from March; l =
    // j / 11 moves January and February into the next year.
    const long n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const long i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const long j = 80 * l / 2447;
    const long day = l - 2447 * j / 80;
    l = j / 11;
    const long month = j + 2 - 12 * l;
    const long year = 100 * (n - 49) + i + l;
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

int DayOfYear(const CalendarDate& date)
{
    // For 1 March this gives 61 in a leap year and 60 otherwise.
    return static_cast<int>(JulianDayNumber(date) - JulianDayNumber({date.year, 1, 1}) + 1);
}

}  // namespace vorlix
