// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/AccessSqlValues.h"

#include <cmath>

#include "core/util/NumberText.h"
#include "core/util/Numbers.h"

namespace vorlix::db::accesssql {

// Gives an empty view for a value with no text. Otherwise the view covers the UTF-8 bytes that
// sqlite3_value_text just produced. The byte count is read after the text call, so it measures
// that text form and not an earlier one.
std::string_view TextOf(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

bool IsNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// NULL gives an empty text, integers print in decimal, and doubles go through GeneralNumberText.
// Text and blob values come out as their bytes.
std::string DisplayText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return GeneralNumberText(sqlite3_value_double(v));
        default:
            return std::string(TextOf(v));
    }
}

// Numeric text is tried before date text, so "12" is the number 12 and not a date. A date text
// gives its serial day count. Blobs and NULL give nothing.
std::optional<double> NumberOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT: {
            const std::string_view text = TextOf(v);
            if (auto number = ParseDecimalNumber(text)) return number;
            if (auto date = OleDate::ParseText(text)) return OleDate::FromParts(*date);
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// After a failure the context already holds the error, so the caller must return without setting a
// result.
std::optional<double> NumberArgument(sqlite3_context* ctx, sqlite3_value* v)
{
    auto number = NumberOf(v);
    if (!number) sqlite3_result_error(ctx, kTypeMismatch, -1);
    return number;
}

// A text that is not a date falls through to NumberOf, so a numeric text is read as a serial day
// count.
std::optional<DateTimeParts> DateArgument(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        if (auto parts = OleDate::ParseText(TextOf(v))) return parts;
    }
    const auto number = NumberOf(v);
    return number ? OleDate::ToParts(*number) : std::nullopt;
}

// A text that parses as a decimal number is refused here even if it could also be read as a date.
std::optional<double> DateTextSerial(sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    const std::string_view text = TextOf(v);
    if (ParseDecimalNumber(text)) return std::nullopt;
    const auto parts = OleDate::ParseText(text);
    return parts ? OleDate::FromParts(*parts) : std::nullopt;
}

// Whole values smaller than 9e15 in size, where every double is an exact integer, become integers:
// 3.0 gives 3, while 2.5 stays a double. NaN fails the floor test and infinity fails the bound, so
// both stay doubles.
void ResultNumber(sqlite3_context* ctx, double value)
{
    if (std::floor(value) == value && std::fabs(value) < 9.0e15) {
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
    } else {
        sqlite3_result_double(ctx, value);
    }
}

void ResultText(sqlite3_context* ctx, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the text may be a temporary.
    sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void ResultDate(sqlite3_context* ctx, double serial)
{
    const std::string text = OleDate::ToText(serial);
    if (text.empty()) return sqlite3_result_error(ctx, "Overflow", -1);
    ResultText(ctx, text);
}

double RoundHalfEven(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    const double below = std::floor(scaled);
    // A value whose decimal form ends in 5 at the rounding place rarely is exactly half in binary (9.21375 is
    // 9.2137499999999992...); within the last bits of the double it counts as the half it was written as.
    if (std::fabs(scaled - below - 0.5) <= std::fabs(scaled) * 8.0e-16) {
        // Works for negatives too: for -2.5, below is -3 and fmod(-3, 2) is -1, so the result is
        // -2. For 3.5, below is 3, which is odd, so the result is 4.
        const double even = std::fmod(below, 2.0) == 0 ? below : below + 1;
        return even / scale;
    }
    return std::nearbyint(scaled) / scale;  // the default rounding mode rounds half to even
}

std::optional<std::int64_t> ScaledCurrency(double x)
{
    // The Currency range: 922,337,203,685,477.5807 either way.
    if (!(std::fabs(x) < 922337203685477.0)) return std::nullopt;
    // The check is written negated so that NaN is refused as well.
    const double scaled = std::nearbyint(x * 10000.0);
    // The round trip refuses more than four decimals. For 12.3456 it gives 123456. For 1.23456 the
    // scaled value rounds to 12346, and 1.2346 is not equal to 1.23456, so nothing is given.
    if (scaled / 10000.0 != x) return std::nullopt;
    return static_cast<std::int64_t>(scaled);
}

std::optional<std::int64_t> ScaledCurrency(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: {
            const std::int64_t i = sqlite3_value_int64(v);
            // Beyond this bound, i * 10000 would leave the Currency range and come close to
            // overflowing int64.
            if (i > 922337203685477 || i < -922337203685477) return std::nullopt;
            return i * 10000;
        }
        case SQLITE_FLOAT:
            return ScaledCurrency(sqlite3_value_double(v));
        case SQLITE_TEXT:
            // Unlike NumberOf, a date text is not accepted here; only numeric text is.
            if (const auto number = ParseDecimalNumber(TextOf(v))) return ScaledCurrency(*number);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace vorlix::db::accesssql
