// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/db/OleDate.h"

namespace vorlix::db::accesssql {

/// Helpers shared by the SQLite implementations of the Access functions: reading arguments the way Access
/// converts them and giving results.

constexpr const char* kInvalidArgument = "Invalid procedure call or argument";
constexpr const char* kTypeMismatch = "Data type mismatch";

std::string_view TextOf(sqlite3_value* v);
bool IsNull(sqlite3_value* v);
/// The value as Access shows it in text: numbers in their general form.
std::string DisplayText(sqlite3_value* v);
/// A number, a numeric text or a date text (as its serial day count); nothing otherwise.
std::optional<double> NumberOf(sqlite3_value* v);
/// Reads a numeric argument; on failure reports "Data type mismatch" and gives nothing.
std::optional<double> NumberArgument(sqlite3_context* ctx, sqlite3_value* v);
/// A date from a date text or a serial number.
std::optional<DateTimeParts> DateArgument(sqlite3_value* v);
/// A text that is a date (and not a number): the form the Access tables give their Date/Time values in.
std::optional<double> DateTextSerial(sqlite3_value* v);

/// Whole values as integers, others as doubles.
void ResultNumber(sqlite3_context* ctx, double value);
void ResultText(sqlite3_context* ctx, std::string_view text);
/// A serial date as its date text; "Overflow" outside the years 100 to 9999.
void ResultDate(sqlite3_context* ctx, double serial);

/// Round half to even, as Access rounds in CInt, CLng, CCur, Round and the integer operators. A double that is the
/// nearest one to a decimal half (9.21375 to four places) counts as that half.
double RoundHalfEven(double x, int decimals = 0);

/// The value in ten-thousandths when it has at most four decimals (as every Currency value has) and fits a
/// Currency; nothing otherwise. A double counts when it is the double nearest to such a decimal.
std::optional<std::int64_t> ScaledCurrency(sqlite3_value* v);
std::optional<std::int64_t> ScaledCurrency(double x);

/// Registers access_add, access_sub, access_mul, access_div and the aggregate access_sum.
bool RegisterArithmetic(sqlite3* db);
/// Registers access_dateadd, access_datediff, access_datepart, access_dateserial, access_timeserial,
/// access_datevalue, access_timevalue, access_weekday, access_weekdayname and access_monthname.
bool RegisterDates(sqlite3* db);

}  // namespace vorlix::db::accesssql
