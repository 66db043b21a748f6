// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The Access date functions. Dates arrive as date texts ("YYYY-MM-DD[ HH:MM:SS]", as the tables give them, or any
// form OleDate reads) or as serial day counts, and leave as date texts. A time without a date (TimeSerial,
// TimeValue) leaves as "HH:MM:SS", as Time() gives it.
//
// The calculations work on a linear count of seconds since 1899-12-30 00:00: the serial day count of Access runs
// backwards before that day while its time of day runs forwards, which no calculation can use directly.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/db/AccessSqlValues.h"
#include "core/db/NameCase.h"

namespace vorlix::db::accesssql {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds towards negative infinity, unlike "/". For example, FloorDiv(-7, 2): -7 / 2 is -3 and the
// remainder -1 is non-zero with the signs differing, so the result is -4.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b)
{
    // Always in [0, b) for positive b. For example, FloorMod(-64800, 86400) is -64800 - (-1 ×
    // 86400) = 21600.
    return a - FloorDiv(a, b) * b;
}

// The whole part counts days and the fraction's absolute value is the time of day forward from
// midnight. For example, serial -1.25 gives -86400 + 21600 = -64800, which is 06:00 on 1899-12-29.
std::int64_t SecondsFromSerial(double serial)
{
    const double day = std::trunc(serial);
    const double fraction = std::fabs(serial - day);
    return static_cast<std::int64_t>(day) * kSecondsPerDay + std::llround(fraction * kSecondsPerDay);
}

double SerialFromSeconds(std::int64_t seconds)
{
    // Dividing with floor division maps negative seconds onto the correct earlier day. For a day
    // below zero, the time fraction is subtracted to rebuild the Access form. For example, -64800
    // gives day -1 and fraction 0.25, so -1.25.
    const std::int64_t day = FloorDiv(seconds, kSecondsPerDay);
    const double fraction = static_cast<double>(FloorMod(seconds, kSecondsPerDay)) / kSecondsPerDay;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

// The day number (days since 1899-12-30) of the first of a month; months beyond 12 or below 1 carry into the
// year. Nothing outside the years 100 to 9999.
std::optional<std::int64_t> FirstOfMonth(std::int64_t year, std::int64_t month)
{
    // Months carry into the year. For example, (2024, 14) becomes February 2025, and (2024, 0)
    // becomes December 2023.
    year += FloorDiv(month - 1, 12);
    month = FloorMod(month - 1, 12) + 1;
    if (year < 100 || year > 9999) return std::nullopt;
    const auto serial = OleDate::FromParts(DateTimeParts{static_cast<int>(year), static_cast<int>(month), 1, 0, 0, 0});
    if (!serial) return std::nullopt;
    return static_cast<std::int64_t>(*serial);
}

int DaysInMonth(int year, int month)
{
    const auto first = FirstOfMonth(year, month);
    const auto next = FirstOfMonth(year, month + 1);
    // Counts the days from this month's first to the next month's first. If either falls outside
    // the years 100 to 9999, the result is 31.
    return first && next ? static_cast<int>(*next - *first) : 31;
}

// A date argument as linear seconds; reports the error when it is not a date.
std::optional<std::int64_t> SecondsArgument(sqlite3_context* ctx, sqlite3_value* v)
{
    // The error is reported on ctx before returning nullopt, so callers only have to return.
    const auto parts = DateArgument(v);
    if (!parts) {
        sqlite3_result_error(ctx, kTypeMismatch, -1);
        return std::nullopt;
    }
    return SecondsFromSerial(*OleDate::FromParts(*parts));
}

struct Calendar {
    DateTimeParts parts;
    std::int64_t day = 0;  // days since 1899-12-30
};

Calendar CalendarOf(std::int64_t seconds)
{
    Calendar c;
    // The day comes from floor division, so times before 1899-12-30 still land on their own
    // calendar day. The time of day comes from FloorMod and is never negative. For example, -64800
    // gives day -1 at 06:00:00.
    c.day = FloorDiv(seconds, kSecondsPerDay);
    c.parts = *OleDate::ToParts(static_cast<double>(c.day));
    const std::int64_t time = FloorMod(seconds, kSecondsPerDay);
    c.parts.hour = static_cast<int>(time / 3600);
    c.parts.minute = static_cast<int>(time / 60 % 60);
    c.parts.second = static_cast<int>(time % 60);
    return c;
}

void ResultSeconds(sqlite3_context* ctx, std::int64_t seconds)
{
    ResultDate(ctx, SerialFromSeconds(seconds));
}

// The interval names of DateAdd, DateDiff and DatePart.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

std::optional<Interval> IntervalArgument(sqlite3_context* ctx, sqlite3_value* v)
{
    static constexpr std::array<std::pair<std::string_view, Interval>, 10> kNames{{{"yyyy", Interval::Year},
                                                                                   {"q", Interval::Quarter},
                                                                                   {"m", Interval::Month},
                                                                                   {"y", Interval::DayOfYear},
                                                                                   {"d", Interval::Day},
                                                                                   {"w", Interval::Weekday},
                                                                                   {"ww", Interval::Week},
                                                                                   {"h", Interval::Hour},
                                                                                   {"n", Interval::Minute},
                                                                                   {"s", Interval::Second}}};
    // Matching ignores case but is otherwise exact, so "w" and "ww" stay distinct intervals. An
    // unknown name reports an invalid argument.
    const std::string_view text = TextOf(v);
    for (const auto& [name, interval] : kNames) {
        if (EqualNoCase(text, name)) return interval;
    }
    sqlite3_result_error(ctx, kInvalidArgument, -1);
    return std::nullopt;
}

// The optional first-day-of-week argument: 1 Sunday ... 7 Saturday; 0 (the system's) is Sunday.
std::optional<int> FirstDayArgument(sqlite3_context* ctx, int argc, sqlite3_value** argv, int index)
{
    // A missing or Null argument means Sunday. Values outside 0 to 7 are invalid.
    if (argc <= index || IsNull(argv[index])) return 1;
    const auto n = NumberArgument(ctx, argv[index]);
    if (!n) return std::nullopt;
    if (*n < 0 || *n > 7) {
        sqlite3_result_error(ctx, kInvalidArgument, -1);
        return std::nullopt;
    }
    return *n == 0 ? 1 : static_cast<int>(*n);
}

// 0 for the first day of the week, ... 6 for the last.
int WeekdayIndex(std::int64_t day, int firstDay)
{
    // Day 0 gives (0 + 6) mod 7 = 6, Saturday in Sunday-0 numbering. With firstDay 2 (Monday),
    // FloorMod(6 - 1, 7) = 5, so Saturday is the sixth day of the week.
    const std::int64_t sunday0 = FloorMod(day + 6, 7);  // 1899-12-30 was a Saturday
    return static_cast<int>(FloorMod(sunday0 - (firstDay - 1), 7));
}

// The day number on which week 1 of `year` starts: 1 the week of 1 January, 2 the first week of at least four
// days, 3 the first full week.
std::int64_t FirstWeekStart(int year, int firstDay, int firstWeek)
{
    // start is the first day of the week that holds 1 January.
    const std::int64_t jan1 = *FirstOfMonth(year, 1);
    const int index = WeekdayIndex(jan1, firstDay);
    std::int64_t start = jan1 - index;
    // With firstWeek 2, an index above 3 leaves at most three days of that week in January, so
    // week 1 begins a week later. For example, 1 January on a Friday with Monday first has index
    // 4, so start becomes 4 January. With firstWeek 3, any index above 0 moves the start to the
    // next week.
    if ((firstWeek == 2 && index > 3) || (firstWeek == 3 && index > 0)) start += 7;
    return start;
}

int WeekOfYear(const Calendar& c, int firstDay, int firstWeek)
{
    std::int64_t start = FirstWeekStart(c.parts.year, firstDay, firstWeek);
    // A day before week 1 belongs to the last week of the year before. The year must be above 100
    // because FirstOfMonth rejects years below 100.
    if (c.day < start && c.parts.year > 100) start = FirstWeekStart(c.parts.year - 1, firstDay, firstWeek);
    return static_cast<int>(FloorDiv(c.day - start, 7) + 1);
}

void DateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]) || IsNull(argv[2])) return sqlite3_result_null(ctx);
    const auto interval = IntervalArgument(ctx, argv[0]);
    if (!interval) return;
    const auto number = NumberArgument(ctx, argv[1]);
    if (!number) return;
    const auto seconds = SecondsArgument(ctx, argv[2]);
    if (!seconds) return;
    // The 1e12 cap keeps n × 7 × 86400 within 64 bits: about 6.05e17.
    if (std::fabs(*number) > 1.0e12) return sqlite3_result_error(ctx, "Overflow", -1);
    // RoundHalfEven sends 2.5 to 2 and 3.5 to 4.
    const auto n = static_cast<std::int64_t>(RoundHalfEven(*number));
    std::int64_t months = 0;
    std::int64_t add = 0;
    switch (*interval) {
        case Interval::Year:
            months = 12 * n;
            break;
        case Interval::Quarter:
            months = 3 * n;
            break;
        case Interval::Month:
            months = n;
            break;
        case Interval::DayOfYear:
        case Interval::Day:
        case Interval::Weekday:
            // Day, day-of-year and weekday intervals all add whole days.
            add = n * kSecondsPerDay;
            break;
        case Interval::Week:
            add = 7 * n * kSecondsPerDay;
            break;
        case Interval::Hour:
            add = 3600 * n;
            break;
        case Interval::Minute:
            add = 60 * n;
            break;
        case Interval::Second:
            add = n;
            break;
    }
    // Intervals other than months add elapsed seconds directly. A month count of zero also takes
    // this path and adds nothing.
    if (months == 0) return ResultSeconds(ctx, *seconds + add);
    // Adding months keeps the day of the month where the new month has it, else takes the month's last day.
    const Calendar c = CalendarOf(*seconds);
    const auto first = FirstOfMonth(c.parts.year, c.parts.month + months);
    if (!first) return sqlite3_result_error(ctx, "Overflow", -1);
    const Calendar target = CalendarOf(*first * kSecondsPerDay);
    // For example, 31 January 2024 plus one month: February 2024 has 29 days, so the day becomes
    // 29. The original time of day is carried over by FloorMod.
    const int day = std::min(c.parts.day, DaysInMonth(target.parts.year, target.parts.month));
    ResultSeconds(ctx, (*first + day - 1) * kSecondsPerDay + FloorMod(*seconds, kSecondsPerDay));
}

void DateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]) || IsNull(argv[2])) return sqlite3_result_null(ctx);
    const auto interval = IntervalArgument(ctx, argv[0]);
    if (!interval) return;
    const auto from = SecondsArgument(ctx, argv[1]);
    if (!from) return;
    const auto to = SecondsArgument(ctx, argv[2]);
    if (!to) return;
    const auto firstDay = FirstDayArgument(ctx, argc, argv, 3);
    if (!firstDay) return;
    const Calendar a = CalendarOf(*from);
    const Calendar b = CalendarOf(*to);
    std::int64_t r = 0;
    switch (*interval) {
        case Interval::Year:
            // Years, quarters and months count calendar boundaries crossed, not elapsed time. For
            // example, 2024-01-31 to 2024-02-01 is one month.
            r = b.parts.year - a.parts.year;
            break;
        case Interval::Quarter:
            r = (b.parts.year * 4 + (b.parts.month - 1) / 3) - (a.parts.year * 4 + (a.parts.month - 1) / 3);
            break;
        case Interval::Month:
            r = (b.parts.year * 12 + b.parts.month) - (a.parts.year * 12 + a.parts.month);
            break;
        case Interval::DayOfYear:
        case Interval::Day:
            r = b.day - a.day;
            break;
        case Interval::Weekday:  // whole weeks between the two days
            // Integer division truncates toward zero, so 10 days back gives -1, not -2.
            r = (b.day - a.day) / 7;
            break;
        case Interval::Week:  // first days of the week crossed
            // Subtracting each day's weekday index gives the first day of its week. The difference
            // of the weeks counts the week starts crossed.
            r = FloorDiv(b.day - WeekdayIndex(b.day, *firstDay), 7) -
                FloorDiv(a.day - WeekdayIndex(a.day, *firstDay), 7);
            break;
        case Interval::Hour:
            // Hours and minutes count boundaries crossed on the linear time scale. Floor division
            // keeps this right before 1899-12-30.
            r = FloorDiv(*to, 3600) - FloorDiv(*from, 3600);
            break;
        case Interval::Minute:
            r = FloorDiv(*to, 60) - FloorDiv(*from, 60);
            break;
        case Interval::Second:
            r = *to - *from;
            break;
    }
    sqlite3_result_int64(ctx, r);
}

void DatePart(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
    const auto interval = IntervalArgument(ctx, argv[0]);
    if (!interval) return;
    const auto seconds = SecondsArgument(ctx, argv[1]);
    if (!seconds) return;
    const auto firstDay = FirstDayArgument(ctx, argc, argv, 2);
    if (!firstDay) return;
    int firstWeek = 1;
    if (argc > 3 && !IsNull(argv[3])) {
        const auto n = NumberArgument(ctx, argv[3]);
        if (!n) return;
        if (*n < 0 || *n > 3) return sqlite3_result_error(ctx, kInvalidArgument, -1);
        // firstWeek 0, like a missing argument, means the week of 1 January.
        firstWeek = *n == 0 ? 1 : static_cast<int>(*n);
    }
    const Calendar c = CalendarOf(*seconds);
    int r = 0;
    switch (*interval) {
        case Interval::Year:
            r = c.parts.year;
            break;
        case Interval::Quarter:
            r = (c.parts.month - 1) / 3 + 1;
            break;
        case Interval::Month:
            r = c.parts.month;
            break;
        case Interval::DayOfYear:
            // Counts 1 January as day 1.
            r = static_cast<int>(c.day - *FirstOfMonth(c.parts.year, 1) + 1);
            break;
        case Interval::Day:
            r = c.parts.day;
            break;
        case Interval::Weekday:
            r = WeekdayIndex(c.day, *firstDay) + 1;
            break;
        case Interval::Week:
            r = WeekOfYear(c, *firstDay, firstWeek);
            break;
        case Interval::Hour:
            r = c.parts.hour;
            break;
        case Interval::Minute:
            r = c.parts.minute;
            break;
        case Interval::Second:
            r = c.parts.second;
            break;
    }
    sqlite3_result_int(ctx, r);
}

// Whole-number arguments of DateSerial and TimeSerial; reports the error when one is not a number.
bool WholeArguments(sqlite3_context* ctx, sqlite3_value** argv, std::int64_t (&out)[3])
{
    for (int i = 0; i < 3; ++i) {
        const auto n = NumberArgument(ctx, argv[i]);
        if (!n) return false;
        // The 1e9 cap keeps hour × 3600 and the month and day sums inside 64 bits.
        if (std::fabs(*n) > 1.0e9) {
            sqlite3_result_error(ctx, "Overflow", -1);
            return false;
        }
        out[i] = static_cast<std::int64_t>(RoundHalfEven(*n));
    }
    return true;
}

// DateSerial(year, month, day): months and days out of range carry over (month 13 is January of the next year,
// day 0 the last day of the month before); years 0 to 29 mean 2000 to 2029, 30 to 99 mean 1930 to 1999.
void DateSerial(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]) || IsNull(argv[2])) return sqlite3_result_null(ctx);
    std::int64_t v[3];
    if (!WholeArguments(ctx, argv, v)) return;
    std::int64_t year = v[0];
    // A negative year is left as it is and then fails in FirstOfMonth, giving an invalid argument.
    if (year >= 0 && year < 30) year += 2000;
    if (year >= 30 && year < 100) year += 1900;
    const auto first = FirstOfMonth(year, v[1]);
    if (!first) return sqlite3_result_error(ctx, kInvalidArgument, -1);
    // The day carries past the month's ends. Day 0 is the day before the first, and day 32 of
    // January is 1 February.
    ResultSeconds(ctx, (*first + v[2] - 1) * kSecondsPerDay);
}

std::string TimeText(std::int64_t seconds)
{
    char buffer[16];
    // Hours are not wrapped, so callers pass a time within one day.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return buffer;
}

// TimeSerial(hour, minute, second), values out of range carrying over; a time before midnight or past the end of
// the day is a date and time.
void TimeSerial(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1]) || IsNull(argv[2])) return sqlite3_result_null(ctx);
    std::int64_t v[3];
    if (!WholeArguments(ctx, argv, v)) return;
    const std::int64_t seconds = v[0] * 3600 + v[1] * 60 + v[2];
    // For example, TimeSerial(25, 0, 0) is 90000 seconds, past one day, so it leaves as 1899-12-31
    // 01:00:00 instead of a time text.
    if (seconds >= 0 && seconds < kSecondsPerDay) return ResultText(ctx, TimeText(seconds));
    ResultSeconds(ctx, seconds);
}

void DateValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    const auto seconds = SecondsArgument(ctx, argv[0]);
    if (!seconds) return;
    // Floors to midnight of the same day, which also holds for dates before 1899-12-30.
    ResultSeconds(ctx, FloorDiv(*seconds, kSecondsPerDay) * kSecondsPerDay);
}

void TimeValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    const auto seconds = SecondsArgument(ctx, argv[0]);
    if (!seconds) return;
    // FloorMod keeps the time of day forward from midnight. For example, -64800 seconds gives
    // "06:00:00".
    ResultText(ctx, TimeText(FloorMod(*seconds, kSecondsPerDay)));
}

void Weekday(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    const auto seconds = SecondsArgument(ctx, argv[0]);
    if (!seconds) return;
    const auto firstDay = FirstDayArgument(ctx, argc, argv, 1);
    if (!firstDay) return;
    sqlite3_result_int(ctx, WeekdayIndex(FloorDiv(*seconds, kSecondsPerDay), *firstDay) + 1);
}

constexpr std::array<const char*, 7> kDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};

// A name, or its first three letters when the optional argument at `abbreviateIndex` is true.
void ResultName(sqlite3_context* ctx, int argc, sqlite3_value** argv, int abbreviateIndex, const char* name)
{
    bool abbreviate = false;
    if (argc > abbreviateIndex && !IsNull(argv[abbreviateIndex])) {
        // A non-numeric flag has already had its error reported by NumberArgument, so the function
        // returns without a result.
        const auto n = NumberArgument(ctx, argv[abbreviateIndex]);
        if (!n) return;
        abbreviate = *n != 0;
    }
    const std::string_view text(name);
    // For example, "Wednesday" becomes "Wed".
    ResultText(ctx, abbreviate ? text.substr(0, 3) : text);
}

// WeekdayName(day, abbreviate, firstdayofweek): day 1 is the first day of the week (Sunday unless given).
void WeekdayName(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_error(ctx, "Invalid use of Null", -1);
    const auto n = NumberArgument(ctx, argv[0]);
    if (!n) return;
    const auto firstDay = FirstDayArgument(ctx, argc, argv, 2);
    if (!firstDay) return;
    // Only the range 1 to 7 after rounding is accepted. Null is an error here, not a Null result.
    const double day = RoundHalfEven(*n);
    if (day < 1 || day > 7) return sqlite3_result_error(ctx, kInvalidArgument, -1);
    ResultName(ctx, argc, argv, 1,
               kDayNames[static_cast<std::size_t>((static_cast<int>(day) - 1 + *firstDay - 1) % 7)]);
}

void MonthName(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_error(ctx, "Invalid use of Null", -1);
    const auto n = NumberArgument(ctx, argv[0]);
    if (!n) return;
    const double month = RoundHalfEven(*n);
    if (month < 1 || month > 12) return sqlite3_result_error(ctx, kInvalidArgument, -1);
    ResultName(ctx, argc, argv, 1, kMonthNames[static_cast<std::size_t>(month) - 1]);
}

}  // namespace

bool RegisterDates(sqlite3* db)
{
    struct Function {
        const char* name;
        int arguments;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
    };
    // sqlite3_create_function binds one argument count per registration, so each accepted arity is
    // listed on its own. argc then tells the function which optional arguments were given.
    constexpr Function kFunctions[] = {
        {"access_dateadd", 3, DateAdd},         {"access_datediff", 3, DateDiff},
        {"access_datediff", 4, DateDiff},       {"access_datediff", 5, DateDiff},
        {"access_datepart", 2, DatePart},       {"access_datepart", 3, DatePart},
        {"access_datepart", 4, DatePart},       {"access_dateserial", 3, DateSerial},
        {"access_timeserial", 3, TimeSerial},   {"access_datevalue", 1, DateValue},
        {"access_timevalue", 1, TimeValue},     {"access_weekday", 1, Weekday},
        {"access_weekday", 2, Weekday},         {"access_weekdayname", 1, WeekdayName},
        {"access_weekdayname", 2, WeekdayName}, {"access_weekdayname", 3, WeekdayName},
        {"access_monthname", 1, MonthName},     {"access_monthname", 2, MonthName},
    };
    for (const Function& f : kFunctions) {
        // Registration stops at the first failure and returns false. Functions registered before
        // it stay registered.
        if (sqlite3_create_function(db, f.name, f.arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.function,
                                    nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

}  // namespace vorlix::db::accesssql
