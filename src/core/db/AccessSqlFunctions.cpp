// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/AccessSqlFunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "core/db/AccessFormat.h"
#include "core/db/AccessSqlValues.h"
#include "core/db/NameCase.h"
#include "core/db/OleDate.h"
#include "core/db/Utf8.h"
#include "core/util/LocalTime.h"
#include "core/util/NumberText.h"
#include "core/util/Numbers.h"
#include "core/util/TextEncoding.h"

namespace vorlix::db {
namespace {

using namespace accesssql;

// ---- UTF-8 characters ----

// Lower case for the Latin, Greek and Cyrillic letters; enough for matching without regard to case.
char32_t LowerChar(char32_t c)
{
    // Each range maps by a fixed distance. Capitals sit 32 below their small letters, so 0x41
    // becomes 0x61 and 0x410 becomes 0x430, while 0x400–0x40F moves 80 up onto 0x450–0x45F. 0xD7
    // and 0x3A2 inside the ranges are left unchanged, as is every code point outside them.
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// Inverse of LowerChar over the same ranges, so raising a letter that LowerChar produced gives
// back the original; 0xF7 and 0x3C2 are left as they are.
char32_t UpperChar(char32_t c)
{
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

// Decodes every character up front so callers can index and compare code points. Reserving the
// byte count is an upper bound because each character takes at least one byte.
std::vector<char32_t> Chars(std::string_view s)
{
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(NextUtf8Char(s, i));
    return out;
}

// Byte offset of character number `index` (0-based), or the length when the text is shorter.
std::size_t ByteOffset(std::string_view s, std::int64_t index)
{
    // A zero or negative index gives 0. Because the loop stops at the end, callers can pass huge
    // counts such as INT64_MAX and slice with substr without going out of range.
    std::size_t i = 0;
    for (std::int64_t k = 0; k < index && i < s.size(); ++k) NextUtf8Char(s, i);
    return i;
}

std::int64_t CharCount(std::string_view s)
{
    // Counts characters, not bytes: "héllo" is six bytes but five characters.
    std::int64_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) NextUtf8Char(s, i);
    return n;
}

bool Truthy(sqlite3_value* v)
{
    // Null is false. Text is first checked for true/yes/on and false/no/off in any case. Other
    // text, and all non-text values, go through NumberOf: any nonzero number is true and a value
    // with no number is false.
    if (IsNull(v)) return false;
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const std::string_view text = TextOf(v);
        const auto is = [&](std::string_view word) { return EqualNoCase(text, word); };
        if (is("true") || is("yes") || is("on")) return true;
        if (is("false") || is("no") || is("off")) return false;
    }
    const auto number = NumberOf(v);
    return number && *number != 0;
}

// ---- scalar functions ----

void Iif(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Both branches arrive already evaluated as arguments; only the chosen one becomes the result,
    // keeping its SQLite type.
    sqlite3_result_value(ctx, Truthy(argv[0]) ? argv[1] : argv[2]);
}

void Nz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Without a second argument a Null becomes empty text rather than 0.
    if (!IsNull(argv[0])) {
        sqlite3_result_value(ctx, argv[0]);
    } else if (argc > 1) {
        sqlite3_result_value(ctx, argv[1]);
    } else {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
    }
}

void Mid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Null text gives Null. A start below 1 or a negative length is an error, checked before
    // rounding, so a start of 0.6 fails while 1.4 rounds to 1.
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    const std::string text = DisplayText(argv[0]);
    const auto start = NumberArgument(ctx, argv[1]);
    if (!start) return;
    if (*start < 1) return sqlite3_result_error(ctx, kInvalidArgument, -1);
    // No length, or a Null length, means the rest of the text.
    std::int64_t length = std::numeric_limits<std::int64_t>::max();
    if (argc > 2 && !IsNull(argv[2])) {
        const auto n = NumberArgument(ctx, argv[2]);
        if (!n) return;
        if (*n < 0) return sqlite3_result_error(ctx, kInvalidArgument, -1);
        length = static_cast<std::int64_t>(RoundHalfEven(*n));
    }
    // Offsets are counted in characters: Mid("héllo", 2, 3) skips one character (one byte) and
    // keeps the next three (four bytes), giving "éll". A start past the end gives empty text.
    const std::size_t from = ByteOffset(text, static_cast<std::int64_t>(RoundHalfEven(*start)) - 1);
    const std::string_view rest = std::string_view(text).substr(from);
    ResultText(ctx, rest.substr(0, ByteOffset(rest, length)));
}

void LeftOrRight(sqlite3_context* ctx, sqlite3_value** argv, bool left)
{
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    const std::string text = DisplayText(argv[0]);
    const auto n = NumberArgument(ctx, argv[1]);
    if (!n) return;
    if (*n < 0) return sqlite3_result_error(ctx, kInvalidArgument, -1);
    // Counts round half to even, so 2.5 takes two characters and 3.5 takes four.
    const auto count = static_cast<std::int64_t>(RoundHalfEven(*n));
    if (left) return ResultText(ctx, std::string_view(text).substr(0, ByteOffset(text, count)));
    // Right skips total minus count characters, clamped at 0. For "abcde" and 2 it skips 3 and
    // returns "de"; a count of 9 returns the whole text.
    const std::int64_t total = CharCount(text);
    ResultText(ctx, std::string_view(text).substr(ByteOffset(text, std::max<std::int64_t>(0, total - count))));
}

void Left(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    LeftOrRight(ctx, argv, true);
}
void Right(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    LeftOrRight(ctx, argv, false);
}

void Len(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    // Measures the value's display text, so a number is measured as the text it shows as.
    sqlite3_result_int64(ctx, CharCount(DisplayText(argv[0])));
}

void ChangeCase(sqlite3_context* ctx, sqlite3_value** argv, char32_t (*change)(char32_t))
{
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    const std::string text = DisplayText(argv[0]);
    std::string out;
    out.reserve(text.size());
    // Each character is decoded, mapped and re-encoded, so Greek and Cyrillic multi-byte letters
    // change case too; reserve is only a size hint.
    for (std::size_t i = 0; i < text.size();) AppendUtf8(out, change(NextUtf8Char(text, i)));
    ResultText(ctx, out);
}

void UCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    ChangeCase(ctx, argv, UpperChar);
}
void LCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    ChangeCase(ctx, argv, LowerChar);
}

void TrimSpaces(sqlite3_context* ctx, sqlite3_value** argv, bool front, bool back)
{
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    const std::string text = DisplayText(argv[0]);
    std::size_t b = 0;
    std::size_t e = text.size();
    // Only the plain space is stripped; tabs and line breaks stay. The e > b guard stops an
    // all-space text from being scanned twice, leaving an empty result.
    if (front)
        while (b < e && text[b] == ' ') ++b;
    if (back)
        while (e > b && text[e - 1] == ' ') --e;
    ResultText(ctx, std::string_view(text).substr(b, e - b));
}

void Trim(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    TrimSpaces(ctx, argv, true, true);
}
void LTrim(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    TrimSpaces(ctx, argv, true, false);
}
void RTrim(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    TrimSpaces(ctx, argv, false, true);
}

// InStr([start,] text, search[, compare]): 1-based character position of `search`, 0 when absent. Compare 0 is
// binary; the default, as in an Access database, ignores case.
void InStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // With two arguments the text and search come first. With three or four, a start position
    // leads and shifts them by one, which `first` records.
    std::int64_t start = 1;
    int first = 0;
    if (argc >= 3) {
        // A Null start gives Null, like a Null text or search below.
        if (IsNull(argv[0])) return sqlite3_result_null(ctx);
        const auto s = NumberArgument(ctx, argv[0]);
        if (!s) return;
        if (*s < 1) return sqlite3_result_error(ctx, kInvalidArgument, -1);
        start = static_cast<std::int64_t>(RoundHalfEven(*s));
        first = 1;
    }
    bool ignoreCase = true;
    // Only a numeric 0 in the fourth argument selects a case-sensitive compare; any other value,
    // including non-numeric text, keeps ignoring case.
    if (argc == 4 && !IsNull(argv[3])) {
        const auto mode = NumberOf(argv[3]);
        ignoreCase = !(mode && *mode == 0);
    }
    if (IsNull(argv[first]) || IsNull(argv[first + 1])) return sqlite3_result_null(ctx);
    std::vector<char32_t> text = Chars(DisplayText(argv[first]));
    std::vector<char32_t> search = Chars(DisplayText(argv[first + 1]));
    if (ignoreCase) {
        for (char32_t& c : text) c = LowerChar(c);
        for (char32_t& c : search) c = LowerChar(c);
    }
    // A start past the last character gives 0 even for an empty search; otherwise an empty search
    // is found at the start itself.
    if (start > static_cast<std::int64_t>(text.size())) return sqlite3_result_int(ctx, 0);
    if (search.empty()) return sqlite3_result_int64(ctx, start);
    // Example: InStr(2, "abcabc", "C") lowers both sides, searches from index 1 and finds "c" at
    // index 2, returning 3.
    const auto found = std::search(text.begin() + (start - 1), text.end(), search.begin(), search.end());
    sqlite3_result_int64(ctx, found == text.end() ? 0 : (found - text.begin()) + 1);
}

// Val: the number at the start of the text, blanks anywhere ignored; 0 when there is none.
void Val(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    // Non-text values pass through unchanged.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, argv[0]);
    std::string compact;
    // Blanks are removed everywhere, not just at the start, so " 1 2.5" reads as 12.5.
    for (char c : TextOf(argv[0])) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
    }
    std::size_t end = 0;
    // Takes the longest prefix shaped like an optional sign, digits, an optional fraction and an
    // exponent. The exponent counts only when at least one digit follows it, so "1e" and "2e+x"
    // stop before the e.
    if (end < compact.size() && (compact[end] == '+' || compact[end] == '-')) ++end;
    while (end < compact.size() && std::isdigit(static_cast<unsigned char>(compact[end]))) ++end;
    if (end < compact.size() && compact[end] == '.') {
        ++end;
        while (end < compact.size() && std::isdigit(static_cast<unsigned char>(compact[end]))) ++end;
    }
    if (end < compact.size() && (compact[end] == 'e' || compact[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < compact.size() && (compact[e] == '+' || compact[e] == '-')) ++e;
        if (e < compact.size() && std::isdigit(static_cast<unsigned char>(compact[e]))) {
            while (e < compact.size() && std::isdigit(static_cast<unsigned char>(compact[e]))) ++e;
            end = e;
        }
    }
    // Example: "12.5e3abc" keeps "12.5e3" and gives 12500. When ParseDecimalNumber yields no
    // number, the result is 0.
    const auto number = ParseDecimalNumber(std::string_view(compact).substr(0, end));
    ResultNumber(ctx, number ? *number : 0.0);
}

void RoundWith(sqlite3_context* ctx, sqlite3_value** argv, double (*round)(double))
{
    // Null passes through as Null; when NumberArgument yields nothing, no result is set here.
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    const auto x = NumberArgument(ctx, argv[0]);
    if (x) ResultNumber(ctx, round(*x));
}

void Int(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Int rounds toward minus infinity and Fix toward zero. For -2.5, Int gives -3 and Fix gives
    // -2; for 2.5 both give 2.
    RoundWith(ctx, argv, [](double x) { return std::floor(x); });
}
void Fix(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    RoundWith(ctx, argv, [](double x) { return std::trunc(x); });
}

void CStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Unlike most functions here, the conversions treat Null as an error rather than passing it
    // through.
    if (IsNull(argv[0])) return sqlite3_result_error(ctx, "Invalid use of Null", -1);
    ResultText(ctx, DisplayText(argv[0]));
}

void CDbl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_error(ctx, "Invalid use of Null", -1);
    if (const auto x = NumberArgument(ctx, argv[0])) sqlite3_result_double(ctx, *x);
}

void CSng(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_error(ctx, "Invalid use of Null", -1);
    // Narrowing to float and back stores the single-precision value, so 0.1 comes back as about
    // 0.100000001.
    if (const auto x = NumberArgument(ctx, argv[0])) sqlite3_result_double(ctx, static_cast<float>(*x));
}

void ToInteger(sqlite3_context* ctx, sqlite3_value** argv, double low, double high)
{
    if (IsNull(argv[0])) return sqlite3_result_error(ctx, "Invalid use of Null", -1);
    const auto x = NumberArgument(ctx, argv[0]);
    if (!x) return;
    // Rounding comes before the range check. 32767.4 becomes 32767 and converts, 32767.5 rounds to
    // 32768 and overflows, and 2.5 rounds to 2.
    const double r = RoundHalfEven(*x);
    if (r < low || r > high) return sqlite3_result_error(ctx, "Overflow", -1);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
}

void CCur(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_error(ctx, "Invalid use of Null", -1);
    const auto x = NumberArgument(ctx, argv[0]);
    if (!x) return;
    if (std::fabs(*x) > 922337203685477.0) return sqlite3_result_error(ctx, "Overflow", -1);
    // Rounds half to even at four decimal places; the result stays a double.
    sqlite3_result_double(ctx, RoundHalfEven(*x, 4));
}

void CDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_error(ctx, "Invalid use of Null", -1);
    std::optional<DateTimeParts> parts;
    // Text is first read as a date. If that fails, or the value is not text, NumberOf is tried and
    // the number is read as a date serial through OleDate::ToParts.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) parts = OleDate::ParseText(TextOf(argv[0]));
    if (!parts) {
        if (const auto x = NumberOf(argv[0])) parts = OleDate::ToParts(*x);
    }
    if (!parts) return sqlite3_result_error(ctx, kTypeMismatch, -1);
    // The result is text in OleDate::ToText form, not a number.
    ResultText(ctx, OleDate::ToText(*parts));
}

void CBool(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_error(ctx, "Invalid use of Null", -1);
    // Uses the same rules as Iif's condition, so "Yes" gives 1 and "off" gives 0.
    sqlite3_result_int(ctx, Truthy(argv[0]));
}

void CLng(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    ToInteger(ctx, argv, -2147483648.0, 2147483647.0);
}
void CInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    ToInteger(ctx, argv, -32768.0, 32767.0);
}

void Format(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // A Null value formats as empty text, not Null.
    if (IsNull(argv[0])) return sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
    const std::string pattern = argc > 1 ? DisplayText(argv[1]) : std::string();
    const int type = sqlite3_value_type(argv[0]);
    std::optional<double> number;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        number = sqlite3_value_double(argv[0]);
    } else if (type == SQLITE_TEXT) {
        // Numeric text counts as a number, so Format("3.5", pattern) formats 3.5 just as a stored
        // 3.5 would.
        number = ParseDecimalNumber(TextOf(argv[0]));
    }
    // Without a pattern the value is shown as is, before any date handling.
    if (pattern.empty()) return ResultText(ctx, DisplayText(argv[0]));
    // Text that is not a number is tried as a date; text that is neither is returned unchanged
    // whatever the pattern.
    if (type == SQLITE_TEXT && !number) {
        const auto date = OleDate::ParseText(TextOf(argv[0]));
        if (date) return ResultText(ctx, AccessFormat::Date(*date, pattern));
        return ResultText(ctx, DisplayText(argv[0]));
    }
    // A number meets a date pattern as a date serial. If OleDate::ToParts refuses it, it falls
    // through to number formatting with the same pattern.
    if (number && AccessFormat::IsDatePattern(pattern)) {
        if (const auto date = OleDate::ToParts(*number)) return ResultText(ctx, AccessFormat::Date(*date, pattern));
    }
    // Only blobs reach here without a number; they are shown as display text.
    if (!number) return ResultText(ctx, DisplayText(argv[0]));
    ResultText(ctx, AccessFormat::Number(*number, pattern));
}

void Now(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Seconds are clamped to 59 because std::tm allows a leap second of 60.
    const std::tm t = LocalTimeNow();
    ResultText(ctx, OleDate::ToText(DateTimeParts{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                                                  std::min(t.tm_sec, 59)}));
}

void Date(sqlite3_context* ctx, int, sqlite3_value**)
{
    const std::tm t = LocalTimeNow();
    // Today at midnight, in the same text form as Now.
    ResultText(ctx, OleDate::ToText(DateTimeParts{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, 0, 0, 0}));
}

void Time(sqlite3_context* ctx, int, sqlite3_value**)
{
    const std::tm t = LocalTimeNow();
    char buffer[40];
    // Always hh:mm:ss, eight characters, since the remainders keep each field to two digits.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.tm_hour % 24, t.tm_min % 60, std::min(t.tm_sec, 59) % 60);
    ResultText(ctx, buffer);
}

// One instantiation per field through a pointer to member, so each of year through second is its
// own registered function.
template <int DateTimeParts::*Field>
void DatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    const auto parts = DateArgument(argv[0]);
    // Null gives Null, but a non-null value that DateArgument cannot read as a date is a type
    // mismatch.
    if (!parts) return sqlite3_result_error(ctx, kTypeMismatch, -1);
    sqlite3_result_int(ctx, (*parts).*Field);
}

void Sqr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    const auto x = NumberArgument(ctx, argv[0]);
    if (!x) return;
    // A negative argument is an error instead of the NaN std::sqrt would give.
    if (*x < 0) return sqlite3_result_error(ctx, kInvalidArgument, -1);
    sqlite3_result_double(ctx, std::sqrt(*x));
}

void Round(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return sqlite3_result_null(ctx);
    const auto x = NumberArgument(ctx, argv[0]);
    if (!x) return;
    int decimals = 0;
    if (argc > 1 && !IsNull(argv[1])) {
        const auto d = NumberArgument(ctx, argv[1]);
        if (!d) return;
        // Decimals must lie in 0 through 15 and are truncated, so 2.7 means two places.
        if (*d < 0 || *d > 15) return sqlite3_result_error(ctx, kInvalidArgument, -1);
        decimals = static_cast<int>(*d);
    }
    const double r = RoundHalfEven(*x, decimals);
    // Rounding to whole numbers goes through ResultNumber, like Int and Fix, while rounding to
    // places always returns a double.
    if (decimals == 0) return ResultNumber(ctx, r);
    sqlite3_result_double(ctx, r);
}

void IsNullFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, IsNull(argv[0]));
}

// a & b: text concatenation where Null counts as "" unless both sides are Null.
void Concat(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) && IsNull(argv[1])) return sqlite3_result_null(ctx);
    ResultText(ctx, DisplayText(argv[0]) + DisplayText(argv[1]));
}

void Power(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
    const auto a = NumberArgument(ctx, argv[0]);
    if (!a) return;
    const auto b = NumberArgument(ctx, argv[1]);
    if (!b) return;
    // Infinities from overflow pass through. Only NaN is an error, as for a negative base with a
    // fractional exponent such as (-8)^0.5.
    const double r = std::pow(*a, *b);
    if (std::isnan(r)) return sqlite3_result_error(ctx, kInvalidArgument, -1);
    sqlite3_result_double(ctx, r);
}

// a \ b and a Mod b: both operands are first rounded to whole numbers.
void IntegerOperation(sqlite3_context* ctx, sqlite3_value** argv, bool remainder)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
    const auto a = NumberArgument(ctx, argv[0]);
    if (!a) return;
    const auto b = NumberArgument(ctx, argv[1]);
    if (!b) return;
    const double x = RoundHalfEven(*a);
    const double y = RoundHalfEven(*b);
    // The zero check follows rounding, so a divisor of 0.4 rounds to 0 and is a division by zero.
    if (y == 0) return sqlite3_result_error(ctx, "Division by zero", -1);
    // Beyond 9e18 the cast to std::int64_t could not hold the value, so larger operands are an
    // overflow.
    if (std::fabs(x) > 9.0e18 || std::fabs(y) > 9.0e18) return sqlite3_result_error(ctx, "Overflow", -1);
    const auto xi = static_cast<std::int64_t>(x);
    const auto yi = static_cast<std::int64_t>(y);
    // A divisor of -1 is answered directly: the quotient is -x and the remainder 0.
    if (yi == -1) return sqlite3_result_int64(ctx, remainder ? 0 : -xi);
    sqlite3_result_int64(ctx, remainder ? xi % yi : xi / yi);
}

void IntDiv(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    IntegerOperation(ctx, argv, false);
}
void Mod(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    IntegerOperation(ctx, argv, true);
}

void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // like(pattern, text[, escape]) is how SQLite calls the LIKE operator: text LIKE pattern.
    if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
    // Without ESCAPE there is no escape character at all.
    std::optional<char32_t> escape;
    if (argc == 3) {
        const std::string e = DisplayText(argv[2]);
        std::size_t i = 0;
        // Decodes one character and requires it to consume the whole text, so an empty or
        // multi-character escape is an error.
        if (e.empty() || (NextUtf8Char(e, i), i != e.size()))
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        i = 0;
        escape = NextUtf8Char(e, i);
    }
    // Both sides go through display text, so numbers are matched as the text they show as.
    sqlite3_result_int(ctx, AccessSqlFunctions::LikeMatch(DisplayText(argv[0]), DisplayText(argv[1]), escape));
}

// ---- aggregates ----

struct FirstLastState {
    // Owned copy made by sqlite3_value_dup. It is released by the final call, or replaced by the
    // next row for Last.
    sqlite3_value* value;
    // Set once any row has been stored, including a Null row, so First keeps a leading Null.
    bool seen;
};

template <bool Last>
void FirstLastStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // sqlite3_aggregate_context zeroes the state on first allocation, so value starts null and
    // seen false.
    auto* state = static_cast<FirstLastState*>(sqlite3_aggregate_context(ctx, sizeof(FirstLastState)));
    if (!state) return sqlite3_result_error_nomem(ctx);
    // First keeps only the first row. Last frees the previous copy and stores each new row, so it
    // ends with the last row in SQLite's visiting order.
    if (state->seen && !Last) return;
    sqlite3_value_free(state->value);
    state->value = sqlite3_value_dup(argv[0]);
    state->seen = true;
}

void FirstLastFinal(sqlite3_context* ctx)
{
    auto* state = static_cast<FirstLastState*>(sqlite3_aggregate_context(ctx, 0));
    // A group with no rows never allocated the state and gives Null.
    if (!state || !state->value) return sqlite3_result_null(ctx);
    // sqlite3_result_value copies the value, so the stored copy can be freed right after.
    sqlite3_result_value(ctx, state->value);
    sqlite3_value_free(state->value);
    state->value = nullptr;
}

struct VarianceState {
    // Number of numeric values seen; Null and non-numeric rows are skipped and not counted.
    std::int64_t count;
    // Running mean and sum of squared deviations (m2), updated by Welford's online method.
    double mean;
    double m2;
};

void VarianceStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Null rows return before the state is allocated, so an all-Null group reaches the final call
    // with no state.
    if (IsNull(argv[0])) return;
    auto* state = static_cast<VarianceState*>(sqlite3_aggregate_context(ctx, sizeof(VarianceState)));
    if (!state) return sqlite3_result_error_nomem(ctx);
    const auto x = NumberOf(argv[0]);
    if (!x) return;
    ++state->count;
    const double delta = *x - state->mean;
    state->mean += delta / static_cast<double>(state->count);
    // Uses the old delta with the updated mean. Example for 2, 4, 6: m2 goes 0, 2, 8 and the mean
    // goes 2, 3, 4.
    state->m2 += delta * (*x - state->mean);
}

template <bool Root>
void VarianceFinal(sqlite3_context* ctx)
{
    auto* state = static_cast<VarianceState*>(sqlite3_aggregate_context(ctx, 0));
    // Sample variance divides by n - 1, so fewer than two values give Null. For 2, 4, 6 it is 8 /
    // 2 = 4, and the standard deviation is 2.
    if (!state || state->count < 2) return sqlite3_result_null(ctx);
    const double variance = state->m2 / static_cast<double>(state->count - 1);
    sqlite3_result_double(ctx, Root ? std::sqrt(variance) : variance);
}

struct Registration {
    const char* name;
    int arguments;  // -1: any number
    void (*function)(sqlite3_context*, int, sqlite3_value**);
    // False only for the clock functions, which must be evaluated on each call rather than treated
    // as fixed for given arguments.
    bool deterministic;
};

// Each row registers one name at one argument count, so a name listed several times, like
// access_instr, accepts each of those arities. The like rows replace SQLite's own LIKE, both with
// and without ESCAPE.
constexpr Registration kScalars[] = {
    {"access_iif", 3, Iif, true},
    {"access_nz", 1, Nz, true},
    {"access_nz", 2, Nz, true},
    {"access_mid", 2, Mid, true},
    {"access_mid", 3, Mid, true},
    {"access_left", 2, Left, true},
    {"access_right", 2, Right, true},
    {"access_len", 1, Len, true},
    {"access_ucase", 1, UCase, true},
    {"access_lcase", 1, LCase, true},
    {"access_trim", 1, Trim, true},
    {"access_ltrim", 1, LTrim, true},
    {"access_rtrim", 1, RTrim, true},
    {"access_instr", 2, InStr, true},
    {"access_instr", 3, InStr, true},
    {"access_instr", 4, InStr, true},
    {"access_val", 1, Val, true},
    {"access_int", 1, Int, true},
    {"access_fix", 1, Fix, true},
    {"access_cstr", 1, CStr, true},
    {"access_cdbl", 1, CDbl, true},
    {"access_csng", 1, CSng, true},
    {"access_clng", 1, CLng, true},
    {"access_ccur", 1, CCur, true},
    {"access_cdate", 1, CDate, true},
    {"access_cbool", 1, CBool, true},
    {"access_cint", 1, CInt, true},
    {"access_format", 1, Format, true},
    {"access_format", 2, Format, true},
    {"access_now", 0, Now, false},
    {"access_date", 0, Date, false},
    {"access_time", 0, Time, false},
    {"access_year", 1, DatePart<&DateTimeParts::year>, true},
    {"access_month", 1, DatePart<&DateTimeParts::month>, true},
    {"access_day", 1, DatePart<&DateTimeParts::day>, true},
    {"access_hour", 1, DatePart<&DateTimeParts::hour>, true},
    {"access_minute", 1, DatePart<&DateTimeParts::minute>, true},
    {"access_second", 1, DatePart<&DateTimeParts::second>, true},
    {"access_sqr", 1, Sqr, true},
    {"access_round", 1, Round, true},
    {"access_round", 2, Round, true},
    {"access_isnull", 1, IsNullFunction, true},
    {"access_concat", 2, Concat, true},
    {"access_pow", 2, Power, true},
    {"access_intdiv", 2, IntDiv, true},
    {"access_mod", 2, Mod, true},
    {"like", 2, Like, true},
    {"like", 3, Like, true},
};

}  // namespace

bool AccessSqlFunctions::Register(sqlite3* db)
{
    // RegisterArithmetic and RegisterDates run first. On any failure the function returns false at
    // once, leaving what was already registered in place.
    if (!RegisterArithmetic(db) || !RegisterDates(db)) return false;
    for (const Registration& r : kScalars) {
        // SQLITE_UTF8 hands every function UTF-8 text, which the character helpers above decode.
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function(db, r.name, r.arguments, flags, nullptr, r.function, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    struct Aggregate {
        const char* name;
        void (*step)(sqlite3_context*, int, sqlite3_value**);
        void (*final)(sqlite3_context*);
    };
    // Aggregates take exactly one argument and carry no deterministic flag.
    constexpr Aggregate kAggregates[] = {
        {"access_first", FirstLastStep<false>, FirstLastFinal},
        {"access_last", FirstLastStep<true>, FirstLastFinal},
        {"access_stdev", VarianceStep, VarianceFinal<true>},
        {"access_var", VarianceStep, VarianceFinal<false>},
    };
    for (const Aggregate& a : kAggregates) {
        // Passing step and final functions with no scalar function makes each registration an
        // aggregate.
        if (sqlite3_create_function(db, a.name, 1, SQLITE_UTF8, nullptr, nullptr, a.step, a.final) != SQLITE_OK)
            return false;
    }
    return true;
}

bool AccessSqlFunctions::LikeMatch(std::string_view pattern, std::string_view text, std::optional<char32_t> escape)
{
    const std::vector<char32_t> p = Chars(pattern);
    std::vector<char32_t> t = Chars(text);
    // The text is lowered once here, and pattern characters are lowered at each comparison, so
    // matching ignores case within the ranges LowerChar covers.
    for (char32_t& c : t) c = LowerChar(c);

    // Matches one pattern element at p[pi] against c; sets `next` to the element after it. Returns false for a
    // malformed character list, which then matches nothing.
    auto matchOne = [&](std::size_t pi, char32_t c, std::size_t& next) -> bool {
        const char32_t pc = p[pi];
        // An escape followed by another character matches that character literally, even a
        // wildcard; an escape at the very end falls through to the ordinary rules.
        if (escape && pc == *escape && pi + 1 < p.size()) {
            next = pi + 2;
            return LowerChar(p[pi + 1]) == c;
        }
        // ? and _ match any single character; # matches any ASCII digit.
        if (pc == '?' || pc == '_') {
            next = pi + 1;
            return true;
        }
        if (pc == '#') {
            next = pi + 1;
            return c >= '0' && c <= '9';
        }
        // A list such as [!a-c] matches one character. A ] right after [ or [! is a member, and a
        // - just before the closing ] is an ordinary member.
        if (pc == '[') {
            std::size_t k = pi + 1;
            bool negate = false;
            if (k < p.size() && p[k] == '!') {
                negate = true;
                ++k;
            }
            bool found = false;
            const std::size_t first = k;
            while (k < p.size() && (p[k] != ']' || k == first)) {
                char32_t low = LowerChar(p[k]);
                char32_t high = low;
                // Range ends are lowered too, so [A-C] matches "b".
                if (k + 2 < p.size() && p[k + 1] == '-' && p[k + 2] != ']') {
                    high = LowerChar(p[k + 2]);
                    k += 2;
                }
                if (c >= low && c <= high) found = true;
                ++k;
            }
            if (k >= p.size()) {  // no closing "]": the "[" is an ordinary character
                next = pi + 1;
                return c == '[';
            }
            next = k + 1;
            // Matches when membership and negation differ: found and not negated, or negated and
            // not found.
            return found != negate;
        }
        next = pi + 1;
        // Any other pattern character must equal the text character once lowered.
        return LowerChar(pc) == c;
    };

    // The classic single-backtrack wildcard match: linear in practice, quadratic at worst.
    std::size_t pi = 0;
    std::size_t ti = 0;
    // starP is the pattern index just after the last star, and starT is the last text index the
    // star was tried from; npos means no star has been seen.
    std::size_t starP = std::string_view::npos;
    std::size_t starT = 0;
    while (ti < t.size()) {
        // A star that is the escape character is not a wildcard here.
        const bool isStar = pi < p.size() && (p[pi] == '*' || p[pi] == '%') && !(escape && p[pi] == *escape);
        if (isStar) {
            starP = ++pi;
            starT = ti;
            continue;
        }
        std::size_t next = 0;
        if (pi < p.size() && matchOne(pi, t[ti], next)) {
            pi = next;
            ++ti;
            continue;
        }
        // On a mismatch, the last star absorbs one more text character and matching resumes after
        // it; with no star the match fails. Example: "*b" against "ab" first fails b against a,
        // then retries with the star taking "a" and matches.
        if (starP == std::string_view::npos) return false;
        pi = starP;
        ti = ++starT;
    }
    while (pi < p.size() && (p[pi] == '*' || p[pi] == '%')) ++pi;
    return pi == p.size();
}

}  // namespace vorlix::db
