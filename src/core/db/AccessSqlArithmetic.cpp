// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The arithmetic operators as Access evaluates them. SQLite's own operators differ in ways that change answers:
// "/" on two integers truncates, "+" on texts adds them as numbers, dates (texts here) turn into their year, and
// money kept in binary floating point drifts by a cent over a sum. So the translator turns + - * / into these
// functions:
// - Null on either side gives Null;
// - "+" on two texts concatenates; a text that is a number counts as that number, any other text is a mismatch;
// - a date (a date text, as the tables give Date/Time values) plus or minus a number is a date; a date minus a
//   date is the number of days between them;
// - "/" always divides in floating point; a zero divisor is "Division by zero";
// - whole numbers stay whole (going over to floating point past 64 bits); when both sides have at most four
//   decimals, as every Currency value has, the result is computed exactly in ten-thousandths, so sums and
//   products of money come out to the cent.
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/db/AccessSqlValues.h"

namespace vorlix::db::accesssql {
namespace {

enum class Kind { Number, Date, Text };

struct Operand {
    Kind kind = Kind::Number;
    double number = 0;  // the value, or a date's serial
};

// Classifies a non-Null operand; a text that is neither a number nor a date is Kind::Text.
Operand Classify(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        if (const auto serial = DateTextSerial(v)) return {Kind::Date, *serial};
        if (const auto number = NumberOf(v)) return {Kind::Number, *number};
        return {Kind::Text, 0};
    }
    if (sqlite3_value_type(v) == SQLITE_BLOB) return {Kind::Text, 0};
    return {Kind::Number, sqlite3_value_double(v)};
}

// Ten-thousandths as a double: whole part and fraction separately, so that it is the double nearest to the exact
// decimal.
void ResultScaled(sqlite3_context* ctx, std::int64_t scaled)
{
    sqlite3_result_double(ctx, static_cast<double>(scaled / 10000) + static_cast<double>(scaled % 10000) / 10000.0);
}

bool BothIntegers(sqlite3_value** argv)
{
    return sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER;
}

// Whole numbers and numbers of at most four decimals, exactly; false when neither applies and the caller
// should compute in floating point.
enum class Op { Add, Subtract, Multiply };

bool ExactResult(sqlite3_context* ctx, sqlite3_value** argv, Op op)
{
    if (BothIntegers(argv)) {
        const std::int64_t a = sqlite3_value_int64(argv[0]);
        const std::int64_t b = sqlite3_value_int64(argv[1]);
        std::int64_t r = 0;
        const bool overflow = op == Op::Add        ? __builtin_add_overflow(a, b, &r)
                              : op == Op::Subtract ? __builtin_sub_overflow(a, b, &r)
                                                   : __builtin_mul_overflow(a, b, &r);
        if (overflow) return false;
        sqlite3_result_int64(ctx, r);
        return true;
    }
    const auto a = ScaledCurrency(argv[0]);
    const auto b = ScaledCurrency(argv[1]);
    if (!a || !b) return false;
    __int128 scaled = 0;
    switch (op) {
        case Op::Add:
            scaled = static_cast<__int128>(*a) + *b;
            break;
        case Op::Subtract:
            scaled = static_cast<__int128>(*a) - *b;
            break;
        case Op::Multiply: {
            const __int128 product = static_cast<__int128>(*a) * *b;
            if (product % 10000 != 0) return false;  // more than four decimals: a Double result
            scaled = product / 10000;
            break;
        }
    }
    constexpr __int128 kLimit = static_cast<__int128>(1) << 62;
    if (scaled > kLimit || scaled < -kLimit) return false;
    ResultScaled(ctx, static_cast<std::int64_t>(scaled));
    return true;
}

void Add(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        std::string joined(TextOf(argv[0]));
        joined += TextOf(argv[1]);
        return ResultText(ctx, joined);
    }
    const Operand a = Classify(argv[0]);
    const Operand b = Classify(argv[1]);
    if (a.kind == Kind::Text || b.kind == Kind::Text) return sqlite3_result_error(ctx, kTypeMismatch, -1);
    if (a.kind == Kind::Date || b.kind == Kind::Date) return ResultDate(ctx, a.number + b.number);
    if (ExactResult(ctx, argv, Op::Add)) return;
    sqlite3_result_double(ctx, a.number + b.number);
}

void Subtract(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
    const Operand a = Classify(argv[0]);
    const Operand b = Classify(argv[1]);
    if (a.kind == Kind::Text || b.kind == Kind::Text) return sqlite3_result_error(ctx, kTypeMismatch, -1);
    if (a.kind == Kind::Date && b.kind == Kind::Date) return ResultNumber(ctx, a.number - b.number);
    if (a.kind == Kind::Date || b.kind == Kind::Date) return ResultDate(ctx, a.number - b.number);
    if (ExactResult(ctx, argv, Op::Subtract)) return;
    sqlite3_result_double(ctx, a.number - b.number);
}

void Multiply(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
    const Operand a = Classify(argv[0]);
    const Operand b = Classify(argv[1]);
    if (a.kind == Kind::Text || b.kind == Kind::Text) return sqlite3_result_error(ctx, kTypeMismatch, -1);
    if (a.kind == Kind::Number && b.kind == Kind::Number && ExactResult(ctx, argv, Op::Multiply)) return;
    sqlite3_result_double(ctx, a.number * b.number);
}

void Divide(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) return sqlite3_result_null(ctx);
    const Operand a = Classify(argv[0]);
    const Operand b = Classify(argv[1]);
    if (a.kind == Kind::Text || b.kind == Kind::Text) return sqlite3_result_error(ctx, kTypeMismatch, -1);
    if (b.number == 0) return sqlite3_result_error(ctx, a.number == 0 ? "Overflow" : "Division by zero", -1);
    sqlite3_result_double(ctx, a.number / b.number);
}

// Sum: exact over whole numbers and over numbers of at most four decimals; otherwise a compensated floating point
// sum. Null values are skipped; no values give Null.
struct SumState {
    bool any;
    bool allIntegers;
    bool allScaled;
    bool integerOverflow;
    std::int64_t integer;
    std::int64_t scaled;  // ten-thousandths (SQLite's aggregate memory is not aligned for wider integers)
    double sum;
    double compensation;
};

void SumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) return;
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!s) return sqlite3_result_error_nomem(ctx);
    const auto number = NumberOf(argv[0]);
    if (!number) return sqlite3_result_error(ctx, kTypeMismatch, -1);
    if (!s->any) {
        s->any = true;
        s->allIntegers = true;
        s->allScaled = true;
    }
    if (s->allIntegers && sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        if (__builtin_add_overflow(s->integer, sqlite3_value_int64(argv[0]), &s->integer)) s->integerOverflow = true;
    } else {
        s->allIntegers = false;
    }
    if (s->allScaled) {
        const auto scaled = ScaledCurrency(argv[0]);
        if (!scaled || __builtin_add_overflow(s->scaled, *scaled, &s->scaled)) {
            s->allScaled = false;
        }
    }
    // Neumaier's compensated sum.
    const double t = s->sum + *number;
    s->compensation += std::fabs(s->sum) >= std::fabs(*number) ? (s->sum - t) + *number : (*number - t) + s->sum;
    s->sum = t;
}

void SumFinal(sqlite3_context* ctx)
{
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->any) return sqlite3_result_null(ctx);
    if (s->allIntegers && !s->integerOverflow) return sqlite3_result_int64(ctx, s->integer);
    if (s->allScaled) return ResultScaled(ctx, s->scaled);
    sqlite3_result_double(ctx, s->sum + s->compensation);
}

}  // namespace

bool RegisterArithmetic(sqlite3* db)
{
    struct Operator {
        const char* name;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
    };
    constexpr Operator kOperators[] = {
        {"access_add", Add}, {"access_sub", Subtract}, {"access_mul", Multiply}, {"access_div", Divide}};
    for (const Operator& op : kOperators) {
        if (sqlite3_create_function(db, op.name, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, op.function, nullptr,
                                    nullptr) != SQLITE_OK)
            return false;
    }
    return sqlite3_create_function(db, "access_sum", 1, SQLITE_UTF8, nullptr, nullptr, SumStep, SumFinal) == SQLITE_OK;
}

}  // namespace vorlix::db::accesssql
