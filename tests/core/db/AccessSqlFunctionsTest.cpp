// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

#include "core/db/AccessFormat.h"
#include "core/db/AccessSqlFunctions.h"
#include "core/db/AccessSqlTranslator.h"
#include "core/util/NumberText.h"

namespace vorlix::db {
namespace {

// Evaluates an Access expression the way a query would: translated, then run by SQLite with the functions
// registered. Gives the value as text ("NULL" for Null) or "ERROR: message".
class Evaluator {
public:
    // Each Evaluator has its own in-memory database, and the access functions are registered only
    // on that connection.
    Evaluator()
    {
        sqlite3_open(":memory:", &db_);
        AccessSqlFunctions::Register(db_);
    }
    ~Evaluator() { sqlite3_close(db_); }

    // Mirrors a query: translate, prepare, step once, and then turn the first column into text.
    std::string operator()(const std::string& expression)
    {
        // The expression is placed after "SELECT " and translated as a select list; a refusal is
        // returned as "ERROR: " plus the translator's message, which is why the bad date literal
        // cases expect the whole "Cannot translate…" text.
        auto sql = AccessSqlTranslator::Translate("SELECT " + expression);
        if (!sql) return "ERROR: " + sql.message();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql->c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return std::string("ERROR: ") + sqlite3_errmsg(db_);
        std::string out;
        // Only one step is taken. An error raised inside a registered function, such as "Overflow"
        // from CInt(40000), makes the step fail, and sqlite3_errmsg supplies the expected message
        // text.
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW) {
            out = std::string("ERROR: ") + sqlite3_errmsg(db_);
        } else if (sqlite3_column_type(statement, 0) == SQLITE_NULL) {
            out = "NULL";
        } else if (sqlite3_column_type(statement, 0) == SQLITE_FLOAT) {
            out = GeneralNumberText(sqlite3_column_double(statement, 0));
        } else {
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // The statement is finalized on both the error path and the value path before returning.
        sqlite3_finalize(statement);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// value is the expected result in the Evaluator's text form: "NULL" for Null, or "ERROR: " plus a
// message.
struct ExpressionCase {
    const char* expression;
    const char* value;
};

class Expression : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(Expression, EvaluatesAsAccessDoes)
{
    // A new Evaluator for each case, so no case shares a connection with another.
    Evaluator evaluate;
    EXPECT_EQ(evaluate(GetParam().expression), GetParam().value) << GetParam().expression;
}

// Lengths and positions count characters, not UTF-8 bytes: Left('Ärzte', 2) is "Är" and Len('Мир')
// is 3. InStr ignores case by default, so 'dh' is found at 6, but with compare mode 0 'b' does not
// match 'B'. & treats a single Null as empty, but Null & Null stays Null.
INSTANTIATE_TEST_SUITE_P(
    Text, Expression,
    ::testing::Values(ExpressionCase{"Mid('Kalgoorlie', 3, 4)", "lgoo"}, ExpressionCase{"Mid('Kalgoorlie', 8)", "lie"},
                      ExpressionCase{"Mid('abc', 9)", ""}, ExpressionCase{"Left('Ärzte', 2)", "Är"},
                      ExpressionCase{"Right('Ärzte', 3)", "zte"}, ExpressionCase{"Right('ab', 5)", "ab"},
                      ExpressionCase{"Len('Мир')", "3"}, ExpressionCase{"Len(12.5)", "4"},
                      ExpressionCase{"Len(Null)", "NULL"}, ExpressionCase{"UCase('straße ä')", "STRAßE Ä"},
                      ExpressionCase{"LCase('ÀB')", "àb"}, ExpressionCase{"Trim('  a b  ') & '|'", "a b|"},
                      ExpressionCase{"LTrim('  a ') & '|'", "a |"}, ExpressionCase{"RTrim('  a ') & '|'", "  a|"},
                      ExpressionCase{"InStr('Hole DH001', 'dh')", "6"},
                      ExpressionCase{"InStr(7, 'abcabcabc', 'c')", "9"}, ExpressionCase{"InStr(1, 'ABC', 'b', 0)", "0"},
                      ExpressionCase{"InStr('abc', 'z')", "0"}, ExpressionCase{"'a' & Null & 'b'", "ab"},
                      ExpressionCase{"Null & Null", "NULL"}, ExpressionCase{"1.5 & ''", "1.5"},
                      ExpressionCase{"CStr(0.1)", "0.1"}));

// Several conversions round halves to even: CLng(2.5) is 2, CLng(3.5) is 4, Round(2.5) is 2. CCur
// keeps four decimals the same way: 9.21375 gives 9.2138 and 9.21365 gives 9.2136. 5.5 Mod 2 is 0,
// matching 5.5 rounded to 6 first. Int rounds down (-3) while Fix cuts toward zero (-2).
INSTANTIATE_TEST_SUITE_P(
    Numbers, Expression,
    ::testing::Values(ExpressionCase{"Val(' 12 34abc')", "1234"}, ExpressionCase{"Val('-1.5e2x')", "-150"},
                      ExpressionCase{"Val('abc')", "0"}, ExpressionCase{"Int(-2.5)", "-3"},
                      ExpressionCase{"Fix(-2.5)", "-2"}, ExpressionCase{"CLng(2.5)", "2"},
                      ExpressionCase{"CLng(3.5)", "4"}, ExpressionCase{"CInt(40000)", "ERROR: Overflow"},
                      ExpressionCase{"CDbl('1.25')", "1.25"}, ExpressionCase{"CDbl('x')", "ERROR: Data type mismatch"},
                      ExpressionCase{"CSng(0.1)", "0.100000001490116"}, ExpressionCase{"CCur(1.23456)", "1.2346"},
                      ExpressionCase{"CCur(921.375 / 100)", "9.2138"}, ExpressionCase{"CCur(9.21365)", "9.2136"},
                      ExpressionCase{"Round(2.675, 2)", "2.68"}, ExpressionCase{"Round(2.5)", "2"},
                      ExpressionCase{"Round(1.235, 2)", "1.24"}, ExpressionCase{"Sqr(16)", "4"},
                      ExpressionCase{"2 ^ 10", "1024"}, ExpressionCase{"7 \\ 2", "3"}, ExpressionCase{"-7 \\ 2", "-3"},
                      ExpressionCase{"7 Mod 3", "1"}, ExpressionCase{"5.5 Mod 2", "0"},
                      ExpressionCase{"1 \\ 0", "ERROR: Division by zero"}, ExpressionCase{"IIf(1 > 2, 'a', 'b')", "b"},
                      ExpressionCase{"IIf(Null, 'a', 'b')", "b"}, ExpressionCase{"IIf('True', 'a', 'b')", "a"},
                      ExpressionCase{"Nz(Null, 7)", "7"}, ExpressionCase{"Nz(Null)", ""},
                      ExpressionCase{"Nz(3, 7)", "3"}, ExpressionCase{"IsNull(Null)", "1"},
                      ExpressionCase{"CBool('no')", "0"}));

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Expression,
    ::testing::Values(ExpressionCase{"7 / 2", "3.5"}, ExpressionCase{"12 / 7 > 1.7", "1"}, ExpressionCase{"4 / 2", "2"},
                      ExpressionCase{"1 / 0", "ERROR: Division by zero"}, ExpressionCase{"0 / 0", "ERROR: Overflow"},
                      ExpressionCase{"Null / 2", "NULL"}, ExpressionCase{"'Perth' + ', ' + 'WA'", "Perth, WA"},
                      ExpressionCase{"'Perth' + Null", "NULL"}, ExpressionCase{"'1' + '2'", "12"},
                      ExpressionCase{"'1' + 2", "3"}, ExpressionCase{"'a' + 2", "ERROR: Data type mismatch"},
                      ExpressionCase{"2 + 3 * 4", "14"}, ExpressionCase{"10 - 2 - 3", "5"},
                      ExpressionCase{"9223372036854775807 + 1", "9.22337203685478E18"},
                      ExpressionCase{"0.1 + 0.2 = 0.3", "1"}, ExpressionCase{"14.4 * 12", "172.8"},
                      ExpressionCase{"14.4 * 12 = 172.8", "1"}, ExpressionCase{"1441.3725 + 0.0075", "1441.38"},
                      ExpressionCase{"1.5 * 0.25", "0.375"}, ExpressionCase{"3 * 0.1", "0.3"},
                      ExpressionCase{"#1996-07-04# + 7", "1996-07-11"},
                      ExpressionCase{"7 + #1996-07-04#", "1996-07-11"},
                      ExpressionCase{"#1996-07-04# - 1.5", "1996-07-02 12:00:00"},
                      ExpressionCase{"#1996-07-16# - #1996-07-04#", "12"},
                      ExpressionCase{"#1996-07-05 06:00# - #1996-07-04#", "1.25"},
                      ExpressionCase{"#9999-12-31# + 1", "ERROR: Overflow"}));

// Month-first text such as '3/4/2021' is read as March 4. A bare number is a day count, and day 2
// falls in 1900. Format spells out weekday, month and quarter names, and AM/PM switches to a
// 12-hour clock.
INSTANTIATE_TEST_SUITE_P(
    Dates, Expression,
    ::testing::Values(ExpressionCase{"Year(#3/4/2021#)", "2021"}, ExpressionCase{"Month('2021-03-04 10:20:30')", "3"},
                      ExpressionCase{"Day('3/4/2021')", "4"}, ExpressionCase{"Hour('2021-03-04 10:20:30')", "10"},
                      ExpressionCase{"Minute('10:20:30')", "20"}, ExpressionCase{"Year(2)", "1900"},
                      ExpressionCase{"Year('soon')", "ERROR: Data type mismatch"},
                      ExpressionCase{"CDate('1/2/1999')", "1999-01-02"}, ExpressionCase{"Len(Date())", "10"},
                      ExpressionCase{"Len(Now()) >= 10", "1"},
                      ExpressionCase{"Format(#2021-03-04 13:05:09#, 'yyyy')", "2021"},
                      ExpressionCase{"Format('2021-03-04 13:05:09', 'dd/mm/yy hh:nn:ss')", "04/03/21 13:05:09"},
                      ExpressionCase{"Format('2021-03-04', 'dddd d mmmm yyyy, q')", "Thursday 4 March 2021, 1"},
                      ExpressionCase{"Format('2021-03-04 13:05:00', 'h:nn AM/PM')", "1:05 PM"}));

// DateAdd clamps to the end of the month: January 31 plus one month is February 28. DateDiff
// counts boundaries crossed, not whole units: 23:59 to 00:01 is 1 hour, and Saturday to Sunday is
// 1 week when weeks start on Sunday. DateSerial carries over: month 14 becomes February of the
// next year, and day 0 becomes the last day of the month before. Two-digit years 96 and 5 become
// 1996 and 2005. TimeSerial past 24 hours or below zero moves into a day before or after.
INSTANTIATE_TEST_SUITE_P(
    DateFunctions, Expression,
    ::testing::Values(
        ExpressionCase{"DateAdd('m', 1, #1/31/2021#)", "2021-02-28"},
        ExpressionCase{"DateAdd('yyyy', 1, #2/29/2020#)", "2021-02-28"},
        ExpressionCase{"DateAdd('q', 2, '2021-11-30')", "2022-05-30"},
        ExpressionCase{"DateAdd('d', 10, #12/25/1999#)", "2000-01-04"},
        ExpressionCase{"DateAdd('ww', -1, #2021-03-04#)", "2021-02-25"},
        ExpressionCase{"DateAdd('h', 36, #2021-03-04 13:00#)", "2021-03-06 01:00:00"},
        ExpressionCase{"DateAdd('n', -90, '2021-03-04')", "2021-03-03 22:30:00"},
        ExpressionCase{"DateAdd('d', 1, #1899-12-29 06:00#)", "1899-12-30 06:00:00"},
        ExpressionCase{"DateAdd('x', 1, #2021-03-04#)", "ERROR: Invalid procedure call or argument"},
        ExpressionCase{"DateAdd('d', 1, Null)", "NULL"},
        ExpressionCase{"DateDiff('d', #1996-07-04#, #1996-07-16#)", "12"},
        ExpressionCase{"DateDiff('d', #2021-03-05#, #2021-03-04 23:00#)", "-1"},
        ExpressionCase{"DateDiff('d', #1899-12-29 18:00#, #1899-12-30 06:00#)", "1"},
        ExpressionCase{"DateDiff('yyyy', #12/31/1999#, #1/1/2000#)", "1"},
        ExpressionCase{"DateDiff('m', #1/31/2021#, #2/1/2021#)", "1"},
        ExpressionCase{"DateDiff('q', #2020-12-31#, #2021-04-01#)", "2"},
        ExpressionCase{"DateDiff('w', #2021-03-04#, #2021-03-17#)", "1"},
        ExpressionCase{"DateDiff('ww', #2021-03-06#, #2021-03-07#)", "1"},
        ExpressionCase{"DateDiff('ww', #2021-03-07#, #2021-03-08#, 2)", "1"},
        ExpressionCase{"DateDiff('h', #2021-03-04 23:59#, #2021-03-05 00:01#)", "1"},
        ExpressionCase{"DateDiff('s', #2021-03-04#, #2021-03-04 00:01:05#)", "65"},
        ExpressionCase{"DatePart('q', #2021-08-15#)", "3"}, ExpressionCase{"DatePart('y', #2020-03-01#)", "61"},
        ExpressionCase{"DatePart('w', #2021-03-04#)", "5"}, ExpressionCase{"DatePart('w', #2021-03-04#, 2)", "4"},
        ExpressionCase{"DatePart('ww', #2021-01-01#)", "1"}, ExpressionCase{"DatePart('ww', #2021-01-03#)", "2"},
        ExpressionCase{"DatePart('ww', #2021-01-01#, 2, 2)", "53"},
        ExpressionCase{"DatePart('ww', #2021-01-04#, 2, 2)", "1"},
        ExpressionCase{"DatePart('n', '2021-03-04 10:20:30')", "20"},
        ExpressionCase{"DateSerial(2021, 14, 1)", "2022-02-01"}, ExpressionCase{"DateSerial(2021, 3, 0)", "2021-02-28"},
        ExpressionCase{"DateSerial(96, 6, 5)", "1996-06-05"}, ExpressionCase{"DateSerial(5, 1, 1)", "2005-01-01"},
        ExpressionCase{"DateSerial(2021, 1, 1) - DateSerial(2020, 1, 1)", "366"},
        ExpressionCase{"TimeSerial(10, 30, 0)", "10:30:00"},
        ExpressionCase{"TimeSerial(25, 0, 0)", "1899-12-31 01:00:00"},
        ExpressionCase{"TimeSerial(0, -30, 0)", "1899-12-29 23:30:00"},
        ExpressionCase{"DateValue('1996-06-05 10:30:00')", "1996-06-05"},
        ExpressionCase{"TimeValue('1996-06-05 10:30:00')", "10:30:00"}, ExpressionCase{"Weekday(#2021-03-04#)", "5"},
        ExpressionCase{"Weekday(#1899-12-30#)", "7"}, ExpressionCase{"Weekday(#1899-12-29#)", "6"},
        ExpressionCase{"Weekday(#2021-03-04#, 5)", "1"}, ExpressionCase{"WeekdayName(1)", "Sunday"},
        ExpressionCase{"WeekdayName(1, True, 2)", "Mon"},
        ExpressionCase{"WeekdayName(8)", "ERROR: Invalid procedure call or argument"},
        ExpressionCase{"MonthName(2)", "February"}, ExpressionCase{"MonthName(12, True)", "Dec"},
        ExpressionCase{"Len(Time())", "8"}));

// The same date is accepted in many written forms, including "Sept". An impossible day (31 June)
// or an unknown month name is refused when translating, and the message quotes both the statement
// and the literal.
INSTANTIATE_TEST_SUITE_P(
    DateLiterals, Expression,
    ::testing::Values(ExpressionCase{"#5-Jun-96#", "1996-06-05"}, ExpressionCase{"#6/5/1996#", "1996-06-05"},
                      ExpressionCase{"#1996-06-05 10:30#", "1996-06-05 10:30:00"},
                      ExpressionCase{"#5 June 1996#", "1996-06-05"}, ExpressionCase{"#June 5, 1996#", "1996-06-05"},
                      ExpressionCase{"#jun-5-1996 2:15 PM#", "1996-06-05 14:15:00"},
                      ExpressionCase{"#5-Sept-2001#", "2001-09-05"},
                      ExpressionCase{"#31-Jun-96#",
                                     "ERROR: Cannot translate the SQL statement \"SELECT #31-Jun-96#\": the "
                                     "date literal #31-Jun-96# is not a date."},
                      ExpressionCase{"#5-Juno-96#",
                                     "ERROR: Cannot translate the SQL statement \"SELECT #5-Juno-96#\": "
                                     "the date literal #5-Juno-96# is not a date."}));

struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

class NumberFormat : public ::testing::TestWithParam<FormatCase> {};

// Calls AccessFormat::Number directly, without SQLite or the translator.
TEST_P(NumberFormat, FollowsThePattern)
{
    EXPECT_EQ(AccessFormat::Number(GetParam().value, GetParam().pattern), GetParam().text)
        << GetParam().value << " with " << GetParam().pattern;
}

// "#" drops zeros that are not needed on both sides of the point (0.5 gives ".5", 5 gives "5.").
// -0.01 rounded to one decimal loses its sign. Sections after ";" format negative and zero values,
// and the negative section shows the magnitude without a minus sign. Named formats such as
// Standard add fixed decimals, and text in double quotes is copied as it is.
INSTANTIATE_TEST_SUITE_P(
    Patterns, NumberFormat,
    ::testing::Values(FormatCase{1234.5678, "0.00", "1234.57"}, FormatCase{1234.5678, "#,##0.0", "1,234.6"},
                      FormatCase{0.5, "#.##", ".5"}, FormatCase{5, "#.##", "5."}, FormatCase{7, "000", "007"},
                      FormatCase{0.256, "0.0%", "25.6%"}, FormatCase{-3.25, "0.0", "-3.3"},
                      FormatCase{-0.01, "0.0", "0.0"}, FormatCase{-3.25, "0.0;(0.0)", "(3.3)"},
                      FormatCase{0, "0.0;(0.0);\"zero\"", "zero"}, FormatCase{12345.678, "0.00E+00", "1.23E+04"},
                      FormatCase{0.00012, "0.0E-0", "1.2E-4"}, FormatCase{1234.5, "Standard", "1,234.50"},
                      FormatCase{1234.5, "Fixed", "1234.50"}, FormatCase{0.5, "Percent", "50.00%"},
                      FormatCase{3, "Yes/No", "Yes"}, FormatCase{0.1, "General Number", "0.1"},
                      FormatCase{42, "\"ID \"0", "ID 42"}));

struct LikeCase {
    const char* pattern;
    const char* text;
    bool matches;
};

class Like : public ::testing::TestWithParam<LikeCase> {};

TEST_P(Like, MatchesAsAccessDoes)
{
    // Calls LikeMatch directly, so only pattern matching is tested, not translation.
    EXPECT_EQ(AccessSqlFunctions::LikeMatch(GetParam().pattern, GetParam().text), GetParam().matches)
        << GetParam().text << " LIKE " << GetParam().pattern;
}

// Both the * ? # and % _ wildcard sets are expected to work. Matching ignores case, including
// accented letters ("Océ*" matches "OCÉANO"). "[*]" is a literal star, and an unclosed "[" matches
// itself. The pattern must cover the whole text, so "*ise" does not match "Paris".
INSTANTIATE_TEST_SUITE_P(Wildcards, Like,
                         ::testing::Values(LikeCase{"DH*", "dh001", true}, LikeCase{"DH%", "DH001", true},
                                           LikeCase{"D?0*", "DH001", true}, LikeCase{"D_0%", "DH001", true},
                                           LikeCase{"DH###", "DH001", true}, LikeCase{"DH###", "DH0A1", false},
                                           LikeCase{"[A-C]*", "bravo", true}, LikeCase{"[!A-C]*", "bravo", false},
                                           LikeCase{"*[*]*", "a*b", true}, LikeCase{"a[", "a[", true},
                                           LikeCase{"*ise", "Océ Paris", false}, LikeCase{"Océ*", "OCÉANO", true},
                                           LikeCase{"*a*b*c*", "xaybzc", true}, LikeCase{"a*", "", false},
                                           LikeCase{"*", "", true}, LikeCase{"abc", "ab", false}));

// Goes through translation and SQLite's LIKE: with ESCAPE '!', "!%" is a literal percent sign, so
// '500' fails, and a Null operand gives Null.
TEST(LikeOperator, RunsThroughSqliteWithEscapes)
{
    Evaluator evaluate;
    EXPECT_EQ(evaluate("'DH001' LIKE 'dh*'"), "1");
    EXPECT_EQ(evaluate("'50%' LIKE '50!%' ESCAPE '!'"), "1");
    EXPECT_EQ(evaluate("'500' LIKE '50!%' ESCAPE '!'"), "0");
    EXPECT_EQ(evaluate("Null LIKE 'a'"), "NULL");
}

// The values 2, 4, 4, 4, 5, 5, 7, 9 have mean 5 and squared deviations summing to 32, so the
// sample variance over n-1 is 32/7. First and Last are expected to follow the insertion order,
// giving 2 and 9.
TEST(Aggregates, FirstLastStdevVar)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    ASSERT_TRUE(AccessSqlFunctions::Register(db));
    sqlite3_exec(db, "CREATE TABLE t(v); INSERT INTO t VALUES (2), (4), (4), (4), (5), (5), (7), (9);", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT access_first(v), access_last(v), access_var(v), access_stdev(v) FROM t",
                                 -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 2);
    EXPECT_EQ(sqlite3_column_int(s, 1), 9);
    EXPECT_NEAR(sqlite3_column_double(s, 2), 32.0 / 7.0, 1e-12);
    EXPECT_NEAR(sqlite3_column_double(s, 3), std::sqrt(32.0 / 7.0), 1e-12);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

struct SumCase {
    const char* rows;  // the VALUES list of one column
    const char* sum;   // access_sum as text ("NULL" for Null)
};

class ExactSum : public ::testing::TestWithParam<SumCase> {};

TEST_P(ExactSum, AddsAsAccessDoes)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    ASSERT_TRUE(AccessSqlFunctions::Register(db));
    // rows is pasted as-is after VALUES, so each case supplies the whole value list.
    const std::string setup = std::string("CREATE TABLE t(v); INSERT INTO t VALUES ") + GetParam().rows;
    ASSERT_EQ(sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT access_sum(v) FROM t", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // Stays "NULL" unless SQLite reports a non-Null result; floats are formatted as the Evaluator
    // formats them.
    std::string sum = "NULL";
    if (sqlite3_column_type(s, 0) == SQLITE_FLOAT) {
        sum = GeneralNumberText(sqlite3_column_double(s, 0));
    } else if (sqlite3_column_type(s, 0) != SQLITE_NULL) {
        sum = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    EXPECT_EQ(sum, GetParam().sum) << GetParam().rows;
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// Null rows are skipped, and only an all-Null column sums to Null. Text that looks like a number
// ('2.5') is added as a number. An integer total past the 64-bit limit becomes floating point.
INSTANTIATE_TEST_SUITE_P(Values, ExactSum,
                         ::testing::Values(
                             // Ten times 0.1 is 0.9999999999999999 in plain floating point; money must come out exact.
                             SumCase{"(0.1), (0.1), (0.1), (0.1), (0.1), (0.1), (0.1), (0.1), (0.1), (0.1)", "1"},
                             SumCase{"(1441.3725), (0.0025), (0.005)", "1441.38"},
                             SumCase{"(-1), (-1), (0), (-1), (NULL)", "-3"}, SumCase{"(NULL), (NULL)", "NULL"},
                             SumCase{"(9223372036854775807), (1)", "9.22337203685478E18"},
                             SumCase{"(0.123456), (1)", "1.123456"}, SumCase{"('2.5'), (1)", "3.5"}));

}  // namespace
}  // namespace vorlix::db
