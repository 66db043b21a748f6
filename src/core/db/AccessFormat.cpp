// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/AccessFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/util/NumberText.h"

namespace vorlix::db {
namespace {

// Round half to even, as Access rounds the mantissa of a scientific pattern.
double RoundHalfEven(double x, int decimals)
{
    // Relies on std::nearbyint under the default round-to-nearest-even mode, so 2.25 at 1 decimal
    // becomes 22.5, then 22, then 2.2, where std::round would give 2.3.
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(x * scale) / scale;
}

// The parsed form of one format section. Literal text before the first placeholder is the prefix
// and the rest is the suffix. integerZeros is the minimum number of integer digits. decimalDigits
// is the number of fraction places. decimalZeros is the position of the last '0' after the point,
// which is how many fraction digits are always kept.
struct NumberPattern {
    std::string prefix;
    std::string suffix;
    int integerZeros = 0;
    int integerDigits = 0;
    int decimalZeros = 0;
    int decimalDigits = 0;
    bool decimalPoint = false;
    bool thousands = false;
    bool percent = false;
    bool exponent = false;
    bool exponentPlus = false;
    int exponentDigits = 0;
};

// Example: "#,##0.00" gives integerDigits 4, integerZeros 1, thousands, decimalDigits 2 and
// decimalZeros 2. The '.' counts as a placeholder, so "0.00 kg" puts " kg" in the suffix.
NumberPattern ParsePattern(std::string_view section)
{
    NumberPattern p;
    bool seenPlaceholder = false;
    bool afterPoint = false;
    bool inExponent = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        std::string literal;
        if (c == '"') {
            // An unterminated quote takes the rest of the section as literal text and ends the
            // loop.
            const std::size_t close = section.find('"', i + 1);
            literal = std::string(
                section.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
            i = close == std::string_view::npos ? section.size() : close;
        } else if (c == '\\' && i + 1 < section.size()) {
            literal = std::string(1, section[++i]);
        } else if (c == '0' || c == '#') {
            seenPlaceholder = true;
            if (inExponent) {
                ++p.exponentDigits;
            } else if (afterPoint) {
                ++p.decimalDigits;
                // The last '0' sets the count and a later '#' does not lower it: "0.0#" gives
                // decimalDigits 2 and decimalZeros 1.
                if (c == '0') p.decimalZeros = p.decimalDigits;
            } else {
                ++p.integerDigits;
                if (c == '0') ++p.integerZeros;
            }
            continue;
        } else if (c == '.' && !afterPoint && !inExponent) {
            afterPoint = true;
            p.decimalPoint = true;
            seenPlaceholder = true;
            continue;
        } else if (c == ',' && seenPlaceholder && !afterPoint) {
            p.thousands = true;
            continue;
        } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
                   (section[i + 1] == '+' || section[i + 1] == '-')) {
            p.exponent = true;
            p.exponentPlus = section[i + 1] == '+';
            inExponent = true;
            ++i;
            continue;
        } else {
            if (c == '%') p.percent = true;
            literal = std::string(1, c);
        }
        (seenPlaceholder ? p.suffix : p.prefix) += literal;
    }
    return p;
}

// Inserts a comma after a digit when the number of digits left after it is a positive multiple of
// three: "1234567" gives "1,234,567". The input must be digits only; the sign is added by the
// caller.
std::string GroupThousands(const std::string& digits)
{
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[i];
        if ((n - i - 1) % 3 == 0 && i + 1 < n) out += ',';
    }
    return out;
}

// Formats the magnitude only; Number adds any minus sign. For an exponent, e is chosen so the
// mantissa has max(1, integerDigits) integer digits. 12345 with "0.00E+00" gives e = 4, a mantissa
// of 1.2345 and the text "1.23E+04".
std::string FormatWithPattern(double x, const NumberPattern& p)
{
    if (p.percent) x *= 100;
    std::string exponentText;
    if (p.exponent) {
        const int integerPlaces = std::max(1, p.integerDigits);
        int e = 0;
        if (x != 0) {
            e = static_cast<int>(std::floor(std::log10(std::fabs(x)))) - (integerPlaces - 1);
            double m = x / std::pow(10.0, e);
            const double rounded = RoundHalfEven(m, p.decimalDigits);
            // Rounding can carry the mantissa into an extra digit. 9.996 at 2 places rounds to
            // 10.00, so e is raised and x becomes 0.9996, which prints as 1.00.
            if (std::fabs(rounded) >= std::pow(10.0, integerPlaces)) ++e;
            x /= std::pow(10.0, e);
        }
        exponentText = "E";
        // The exponent sign is written only when it is negative or the pattern used "E+"; zero
        // prints as "E+00" or "E00".
        if (e < 0) {
            exponentText += '-';
        } else if (p.exponentPlus) {
            exponentText += '+';
        }
        std::string digits = std::to_string(std::abs(e));
        while (static_cast<int>(digits.size()) < p.exponentDigits) digits.insert(digits.begin(), '0');
        exponentText += digits;
    }
    // Format rounds half away from zero (3.25 with "0.0" is 3.3), unlike printf.
    const double scale = std::pow(10.0, p.decimalDigits);
    // The magnitude is rounded half away from zero before printf sees it. If scaling overflows to
    // infinity, the unrounded magnitude is printed instead.
    const double rounded = std::round(std::fabs(x) * scale) / scale;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", p.decimalDigits, std::isfinite(rounded) ? rounded : std::fabs(x));
    std::string fixed(buffer);
    const std::size_t point = fixed.find('.');
    std::string integer = fixed.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : fixed.substr(point + 1);
    // Trailing zeros are trimmed only down to decimalZeros: 3.5 with "0.0#" prints "3.50" and
    // trims to "3.5".
    while (static_cast<int>(fraction.size()) > p.decimalZeros && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // With no integer '0', a zero integer part disappears: 0.5 with "#.00" gives ".50". Padding
    // then widens the integer: 7 with "000" gives "007".
    if (integer == "0" && p.integerZeros == 0) integer.clear();
    while (static_cast<int>(integer.size()) < p.integerZeros) integer.insert(integer.begin(), '0');
    if (p.thousands) integer = GroupThousands(integer);
    std::string out = p.prefix + integer;
    // The point is written even when the fraction is empty, so 3 with "#." gives "3.".
    if (p.decimalPoint) out += "." + fraction;
    return out + exponentText + p.suffix;
}

// Splits on ';' outside double quotes, and a backslash skips the character after it. The result
// always has at least one section, possibly empty.
std::vector<std::string_view> SplitSections(std::string_view pattern)
{
    std::vector<std::string_view> sections;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '"') quoted = !quoted;
        if (pattern[i] == '\\') ++i;
        // The bound check is needed because the backslash skip can step past the end.
        if (!quoted && i < pattern.size() && pattern[i] == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

}  // namespace

// Matches the whole pattern against the named formats, ignoring case.
bool AccessFormat::IsNamedNumberFormat(std::string_view pattern)
{
    static constexpr std::string_view kNames[] = {"general number", "currency", "fixed",      "standard", "percent",
                                                  "scientific",     "yes/no",   "true/false", "on/off"};
    std::string lower;
    for (char c : pattern) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view name : kNames) {
        if (lower == name) return true;
    }
    return false;
}

// Named formats are either answered directly or replaced by their fixed pattern. The section is
// then chosen: the third section for zero, the second for a negative value, or else the first.
std::string AccessFormat::Number(double value, std::string_view pattern)
{
    std::string lower;
    for (char c : pattern) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "general number") return GeneralNumberText(value);
    if (lower == "yes/no") return value != 0 ? "Yes" : "No";
    if (lower == "true/false") return value != 0 ? "True" : "False";
    if (lower == "on/off") return value != 0 ? "On" : "Off";
    if (lower == "fixed") pattern = "0.00";
    if (lower == "standard") pattern = "#,##0.00";
    if (lower == "percent") pattern = "0.00%";
    if (lower == "scientific") pattern = "0.00E+00";
    if (lower == "currency") pattern = "$#,##0.00;($#,##0.00)";

    const std::vector<std::string_view> sections = SplitSections(pattern);
    // An empty zero or negative section falls back to the first section, as if it were absent.
    if (value == 0 && sections.size() >= 3 && !sections[2].empty())
        return FormatWithPattern(0, ParsePattern(sections[2]));
    if (value < 0 && sections.size() >= 2 && !sections[1].empty())
        return FormatWithPattern(-value, ParsePattern(sections[1]));
    const NumberPattern p = ParsePattern(sections[0]);
    std::string out = FormatWithPattern(value, p);
    if (value < 0) {
        // A negative value that rounds to zero shows without its sign.
        const bool nonZero = std::any_of(out.begin(), out.end(), [](char c) { return c >= '1' && c <= '9'; });
        // The minus goes after the prefix: -5 with "$0.00" gives "$-5.00". -0.004 with "0.00"
        // gives "0.00" with no sign.
        if (nonZero) out.insert(p.prefix.size(), "-");
    }
    return out;
}

namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Serial day 0 maps to index 6 (Saturday), day 1 to 0 (Sunday) and day -1 to 5 (Friday); adding 7
// keeps the C++ remainder of negative serials non-negative. When the date cannot be converted, the
// result is 0.
int DayOfWeek(const DateTimeParts& p)
{
    const auto serial = OleDate::FromParts(DateTimeParts{p.year, p.month, p.day, 0, 0, 0});
    if (!serial) return 0;
    // 1899-12-30 was a Saturday.
    const long long day = static_cast<long long>(*serial);
    return static_cast<int>(((day % 7) + 7 + 6) % 7);
}

// Maps the case-insensitive named date and time formats to fixed patterns, returning any other
// pattern unchanged.
std::string NamedDatePattern(std::string_view pattern)
{
    std::string lower;
    for (char c : pattern) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "long date") return "dddd, mmmm d, yyyy";
    if (lower == "medium date") return "dd-mmm-yy";
    if (lower == "short date") return "yyyy-mm-dd";
    if (lower == "long time") return "h:nn:ss AM/PM";
    if (lower == "medium time") return "h:nn AM/PM";
    if (lower == "short time") return "hh:nn";
    return std::string(pattern);
}

}  // namespace

bool AccessFormat::IsDatePattern(std::string_view pattern)
{
    std::string lower;
    for (char c : pattern) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A named pattern is detected by NamedDatePattern returning something different from its
    // input.
    if (lower == "general date" || NamedDatePattern(pattern) != pattern) return true;
    bool quoted = false;
    for (char c : lower) {
        if (c == '"') quoted = !quoted;
        // Any date or time letter outside double quotes makes the pattern a date pattern.
        if (!quoted && (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 'n' || c == 's' || c == 'q')) return true;
    }
    return false;
}

// Walks the pattern in runs of one letter, ignoring case, and expands each run. An 'm' run of one
// or two means minutes when it follows an hour with only ':' or ' ' between them: "h:mm" shows
// minutes, and "mm" alone shows the month.
std::string AccessFormat::Date(const DateTimeParts& date, std::string_view pattern)
{
    std::string lowerPattern;
    for (char c : pattern) lowerPattern += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowerPattern == "general date") return OleDate::ToText(date);
    const std::string p = NamedDatePattern(pattern);
    std::string out;
    bool afterHour = false;
    // Keeps the last two digits, so the year 2024 gives "24" and 5 gives "05".
    auto two = [](int v) {
        char b[16];
        std::snprintf(b, sizeof b, "%02d", v % 100);
        return std::string(b);
    };
    for (std::size_t i = 0; i < p.size();) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(p[i])));
        std::size_t run = 1;
        while (i + run < p.size() && std::tolower(static_cast<unsigned char>(p[i + run])) == c) ++run;
        if (c == '"') {
            const std::size_t close = p.find('"', i + 1);
            out += p.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            // An unterminated quote copies the rest of the pattern and ends the loop.
            i = close == std::string::npos ? p.size() : close + 1;
            continue;
        }
        if (c == '\\' && i + 1 < p.size()) {
            out += p[i + 1];
            i += 2;
            continue;
        }
        // Only the exact forms "AM/PM" and "am/pm" are recognised, and the case of the 'A' chooses
        // the case of the output.
        if (p.compare(i, 5, "AM/PM") == 0 || p.compare(i, 5, "am/pm") == 0) {
            const bool upper = p[i] == 'A';
            out += date.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            i += 5;
            continue;
        }
        // Twelve-hour clock applies if AM/PM appears anywhere in the pattern: hour 0 shows as 12
        // and hour 13 as 1.
        const bool twelveHour = p.find("AM/PM") != std::string::npos || p.find("am/pm") != std::string::npos;
        const int hour = twelveHour ? (date.hour % 12 == 0 ? 12 : date.hour % 12) : date.hour;
        switch (c) {
            case 'y':
                // A run of three or more prints the full year; one or two print its last two
                // digits.
                out += run >= 3 ? std::to_string(date.year) : two(date.year);
                break;
            case 'q':
                // Quarter of the year: May (month 5) gives 4 / 3 + 1 = 2.
                out += std::to_string((date.month - 1) / 3 + 1);
                break;
            case 'm':
                if (afterHour && run <= 2) {
                    out += run == 2 ? two(date.minute) : std::to_string(date.minute);
                } else if (run >= 4) {
                    out += kMonthNames[date.month - 1];
                } else if (run == 3) {
                    out += std::string(kMonthNames[date.month - 1]).substr(0, 3);
                } else {
                    out += run == 2 ? two(date.month) : std::to_string(date.month);
                }
                break;
            case 'd':
                if (run >= 4) {
                    out += kDayNames[DayOfWeek(date)];
                } else if (run == 3) {
                    out += std::string(kDayNames[DayOfWeek(date)]).substr(0, 3);
                } else {
                    out += run == 2 ? two(date.day) : std::to_string(date.day);
                }
                break;
            case 'h':
                out += run >= 2 ? two(hour) : std::to_string(hour);
                break;
            case 'n':
                out += run >= 2 ? two(date.minute) : std::to_string(date.minute);
                break;
            case 's':
                out += run >= 2 ? two(date.second) : std::to_string(date.second);
                break;
            default:
                // Any other run is copied as it stands, separators and unknown letters alike.
                out.append(p, i, run);
                break;
        }
        if (c == 'h') {
            afterHour = true;
        } else if (c != ':' && c != ' ') {
            afterHour = false;
        }
        i += run;
    }
    return out;
}

}  // namespace vorlix::db
