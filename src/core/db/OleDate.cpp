// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/OleDate.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/util/Numbers.h"

namespace vorlix::db {
namespace {

// Days from 1970-01-01 to the given proleptic Gregorian date, and back (H. Hinnant's civil calendar algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is counted from March, so January and February belong to the previous year and the
    // leap day falls at that year's end.
    y -= m <= 2;
    // Flooring division keeps the 400-year era right for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Each era has 146097 days, and the offset makes 1970-01-01 come out as 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    // Shifting the count reverses the March-based origin that DaysFromCivil subtracted.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back into the following civil year.
    year = static_cast<int>(y + (month <= 2));
}

// Serial 0 falls 25569 days before 1970-01-01, so serial 25569 is 1970-01-01.
const std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);
constexpr double kFirstSerial = -657434.0;  // 0100-01-01
// The end serial is excluded, so the last valid date is 9999-12-31.
constexpr double kEndSerial = 2958466.0;    // 10000-01-01

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12 because it indexes kDays. February has 29 days only in Gregorian leap
    // years.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// A small cursor over the text being parsed.
struct Reader {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    void SkipBlanks()
    {
        while (!AtEnd() && static_cast<unsigned char>(text[pos]) <= 32) ++pos;
    }
    bool Accept(char c)
    {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    // Reads 1 to maxDigits decimal digits.
    std::optional<int> Digits(int maxDigits, int* count = nullptr)
    {
        // Reading stops at maxDigits even when more digits follow. For example, "19960" with a
        // limit of 4 reads 1996 and leaves "0" for the caller. count is set even when no digit was
        // read.
        int value = 0;
        int n = 0;
        while (n < maxDigits && Peek() >= '0' && Peek() <= '9') {
            value = value * 10 + (Peek() - '0');
            ++pos;
            ++n;
        }
        if (count) *count = n;
        if (n == 0) return std::nullopt;
        return value;
    }
};

// Reads an English month name or its first three letters at the cursor: 1 to 12, or nothing.
std::optional<int> ReadMonthName(Reader& r)
{
    static constexpr std::string_view kMonths[] = {"january",   "february", "march",    "april",
                                                   "may",       "june",     "july",     "august",
                                                   "september", "october",  "november", "december"};
    // The whole alphabetic word is taken, so "Junk" is not read as "Jun". The cursor moves only on
    // a match.
    std::size_t end = r.pos;
    while (end < r.text.size() && std::isalpha(static_cast<unsigned char>(r.text[end]))) ++end;
    std::string word(r.text.substr(r.pos, end - r.pos));
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A word of fewer than three letters is never a month.
    if (word.size() < 3) return std::nullopt;
    for (int m = 0; m < 12; ++m) {
        const std::string_view name = kMonths[m];
        // Index 8 is September, which also takes the four-letter "sept".
        if (word == name || word == name.substr(0, 3) || (m == 8 && word == "sept")) {
            r.pos = end;
            return m + 1;
        }
    }
    return std::nullopt;
}

bool IsDateSeparator(char c)
{
    return c == '-' || c == ' ' || c == '/';
}

int ExpandTwoDigitYear(int year, int digits)
{
    if (digits > 2) return year;
    // 29 becomes 2029 and 30 becomes 1930. Years of three or more digits are kept as written.
    return year < 30 ? 2000 + year : 1900 + year;
}

// Reads "H:MM[:SS[.fff]] [AM|PM]" at the cursor.
bool ReadTime(Reader& r, DateTimeParts& parts)
{
    const auto hour = r.Digits(2);
    // Hour and colon are both required, so "9" alone fails.
    if (!hour || !r.Accept(':')) return false;
    const auto minute = r.Digits(2);
    if (!minute) return false;
    int second = 0;
    if (r.Accept(':')) {
        const auto s = r.Digits(2);
        if (!s) return false;
        second = *s;
        if (r.Accept('.')) {
            while (r.Peek() >= '0' && r.Peek() <= '9') ++r.pos;
        }
    }
    int h = *hour;
    r.SkipBlanks();
    const std::string_view rest = r.text.substr(r.pos);
    auto startsWithNoCase = [&](std::string_view word) {
        if (rest.size() < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            // OR-ing with 0x20 lower-cases ASCII letters before they are compared with the
            // lowercase suffix.
            if ((rest[i] | 0x20) != word[i]) return false;
        }
        return true;
    };
    if (startsWithNoCase("am") || startsWithNoCase("pm")) {
        // On the 12-hour clock, 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. Hours 0 and
        // 13 with a suffix are rejected.
        if (h < 1 || h > 12) return false;
        const bool pm = (rest[0] | 0x20) == 'p';
        h = h % 12 + (pm ? 12 : 0);
        // Only the two suffix letters are consumed. Anything after them is left for the caller's
        // end check.
        r.pos += 2;
    }
    if (h > 23 || *minute > 59 || second > 59) return false;
    parts.hour = h;
    parts.minute = *minute;
    parts.second = second;
    return true;
}

}  // namespace

std::optional<DateTimeParts> OleDate::ToParts(double serial)
{
    // NaN, infinities and serials outside 0100-01-01 to 9999-12-31 give nothing.
    if (!std::isfinite(serial) || serial < kFirstSerial || serial >= kEndSerial) return std::nullopt;
    auto day = static_cast<std::int64_t>(serial);  // toward zero: the day part counts away from 1899-12-30
    // The time is the distance from the day whatever the sign. For example, -1.25 gives day -1,
    // which is 1899-12-29, at 06:00.
    const double fraction = std::fabs(serial - static_cast<double>(day));
    // The fraction is rounded to the nearest second. For example, 0.5 gives 43200, which is
    // 12:00:00.
    std::int64_t seconds = std::llround(fraction * 86400.0);
    // A fraction that rounds to a whole day carries into the next day at 00:00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    DateTimeParts parts;
    CivilFromDays(kEpochDays + day, parts.year, parts.month, parts.day);
    // This catches a carry that pushes 9999-12-31 into year 10000.
    if (parts.year < 100 || parts.year > 9999) return std::nullopt;
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    return parts;
}

std::optional<double> OleDate::FromParts(const DateTimeParts& p)
{
    // The month is checked before DaysInMonth indexes its table, so a bad month never reaches it.
    if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > DaysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 ||
        p.second < 0 || p.second > 59)
        return std::nullopt;
    const auto days = static_cast<double>(
        DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) - kEpochDays);
    const double time = (p.hour * 3600.0 + p.minute * 60.0 + p.second) / 86400.0;
    // Negative days subtract the time, which mirrors ToParts. For example, 1899-12-29 06:00 gives
    // -1.25, and 1900-01-01 12:00 gives 2.5.
    return days >= 0 ? days + time : days - time;
}

std::string OleDate::ToText(double serial)
{
    const auto parts = ToParts(serial);
    // A serial out of range gives an empty string.
    return parts ? ToText(*parts) : std::string();
}

std::string OleDate::ToText(const DateTimeParts& p)
{
    char buffer[32];
    // A value at exactly midnight prints as the date alone.
    if (p.hour == 0 && p.minute == 0 && p.second == 0) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", p.year, p.month, p.day);
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                      p.second);
    }
    return buffer;
}

std::optional<DateTimeParts> OleDate::ParseText(std::string_view text)
{
    // Positions count from the first non-blank character, which lets the time-only branch rewind
    // to 0.
    Reader r{TrimBlanks(text)};
    if (r.text.empty()) return std::nullopt;
    DateTimeParts parts;

    int firstDigits = 0;
    // Trace "Jun 5, 1996 3:04 PM": month 6, blanks skipped, an optional '-', day 5, an optional
    // comma, one separator, year 1996, then the time 15:04.
    if (std::isalpha(static_cast<unsigned char>(r.Peek()))) {  // "Jun 5, 1996", "June 5 1996"
        const auto month = ReadMonthName(r);
        if (!month || !IsDateSeparator(r.Peek())) return std::nullopt;
        r.SkipBlanks();
        r.Accept('-');
        const auto day = r.Digits(2);
        if (!day) return std::nullopt;
        r.Accept(',');
        // After the day, exactly one separator character must come before any further blanks.
        if (!IsDateSeparator(r.Peek()) && r.Peek() != ' ') return std::nullopt;
        ++r.pos;
        r.SkipBlanks();
        int yearDigits = 0;
        const auto year = r.Digits(4, &yearDigits);
        // Three-digit years are rejected. One or two digits are expanded; four are kept as
        // written.
        if (!year || yearDigits == 3) return std::nullopt;
        parts = DateTimeParts{ExpandTwoDigitYear(*year, yearDigits), *month, *day, 0, 0, 0};
        r.SkipBlanks();
        if (!r.AtEnd() && !ReadTime(r, parts)) return std::nullopt;
        r.SkipBlanks();
        // Trailing text is rejected, and FromParts rejects dates such as day 31 in a 30-day month.
        if (!r.AtEnd() || !FromParts(parts)) return std::nullopt;
        return parts;
    }
    // Up to four digits are read, and how many were read decides which form follows.
    const auto first = r.Digits(4, &firstDigits);
    if (!first) return std::nullopt;
    // "5-Jun-96" gives day 5, month 6 and year 1996. A letter must come right after the separator.
    if (firstDigits <= 2 && IsDateSeparator(r.Peek()) && r.pos + 1 < r.text.size() &&
        std::isalpha(static_cast<unsigned char>(r.text[r.pos + 1]))) {  // "5-Jun-96", "5 June 1996"
        ++r.pos;
        const auto month = ReadMonthName(r);
        // Only one separator character may come before the year, so "5 June  1996" with two spaces
        // fails.
        if (!month || !IsDateSeparator(r.Peek())) return std::nullopt;
        ++r.pos;
        int yearDigits = 0;
        const auto year = r.Digits(4, &yearDigits);
        if (!year || yearDigits == 3) return std::nullopt;
        parts = DateTimeParts{ExpandTwoDigitYear(*year, yearDigits), *month, *first, 0, 0, 0};
        r.SkipBlanks();
        if (!r.AtEnd() && !ReadTime(r, parts)) return std::nullopt;
    } else if (r.Peek() == ':') {  // a time alone
        r.pos = 0;
        if (!ReadTime(r, parts)) return std::nullopt;
    } else if (r.Accept('-')) {  // YYYY-MM-DD
        // This form needs a four-digit year. Month and day may each have one or two digits, as in
        // "1996-6-5".
        if (firstDigits != 4) return std::nullopt;
        const auto month = r.Digits(2);
        if (!month || !r.Accept('-')) return std::nullopt;
        const auto day = r.Digits(2);
        if (!day) return std::nullopt;
        parts.year = *first;
        parts.month = *month;
        parts.day = *day;
        // 'T' or a space introduces an optional time. Without one the value stays at midnight.
        if (r.Peek() == 'T' || r.Peek() == ' ') {
            ++r.pos;
            r.SkipBlanks();
            if (!r.AtEnd() && !ReadTime(r, parts)) return std::nullopt;
        }
    } else if (r.Accept('/')) {  // M/D/Y
        const auto day = r.Digits(2);
        if (!day || !r.Accept('/')) return std::nullopt;
        int yearDigits = 0;
        const auto year = r.Digits(4, &yearDigits);
        if (!year || yearDigits == 3) return std::nullopt;
        parts.month = *first;
        parts.day = *day;
        parts.year = ExpandTwoDigitYear(*year, yearDigits);
        r.SkipBlanks();
        if (!r.AtEnd() && !ReadTime(r, parts)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    r.SkipBlanks();
    if (!r.AtEnd()) return std::nullopt;
    // FromParts validates the numeric forms, so "2/30/2000" parses here but is rejected.
    if (!FromParts(parts)) return std::nullopt;
    return parts;
}

}  // namespace vorlix::db
