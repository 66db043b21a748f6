// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "core/db/AccessSqlTranslator.h"
#include "core/db/SqlTokenizer.h"

namespace vorlix::db {
namespace {

struct TranslationCase {
    const char* access;
    const char* sqlite;
};

class Translation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(Translation, GivesTheSqliteText)
{
    // Comparison is exact text, so spacing matters: the double space before FROM in one case must
    // survive.
    const auto translated = AccessSqlTranslator::Translate(GetParam().access);
    ASSERT_TRUE(translated.ok()) << translated.message();
    EXPECT_EQ(*translated, GetParam().sqlite);
}

// Bracketed and backtick names become double-quoted names, and a double quote inside a name is
// doubled.
INSTANTIATE_TEST_SUITE_P(Names, Translation,
                         ::testing::Values(TranslationCase{"SELECT [ID], [Station Name] FROM [Stations Table]",
                                                           R"(SELECT "ID", "Station Name" FROM "Stations Table")"},
                                           TranslationCase{R"(SELECT [a"b] FROM t)", R"(SELECT "a""b" FROM t)"},
                                           TranslationCase{"SELECT `x` FROM t", R"(SELECT "x" FROM t)"},
                                           TranslationCase{"SELECT [T].* FROM [T]", R"(SELECT "T".* FROM "T")"}));

// Double-quoted text becomes single-quoted text, with any inner ' doubled. Date literals become
// ISO text, with a time only when one was written, on a 24-hour clock. True and Yes become -1,
// False and No become 0, except after a dot, where True is a column name. An unnamed computed
// column gets the alias "Expr1000".
INSTANTIATE_TEST_SUITE_P(
    Literals, Translation,
    ::testing::Values(TranslationCase{R"(SELECT * FROM t WHERE a = "it's")", "SELECT * FROM t WHERE a = 'it''s'"},
                      TranslationCase{R"(SELECT "say ""hi""")", R"(SELECT 'say "hi"' AS "Expr1000")"},
                      TranslationCase{"SELECT 'kept' AS k FROM t", "SELECT 'kept' AS k FROM t"},
                      TranslationCase{"SELECT * FROM t WHERE d = #1/15/2020#",
                                      "SELECT * FROM t WHERE d = '2020-01-15'"},
                      TranslationCase{"SELECT * FROM t WHERE d < #2020-01-15 13:05#",
                                      "SELECT * FROM t WHERE d < '2020-01-15 13:05:00'"},
                      TranslationCase{"SELECT * FROM t WHERE d BETWEEN #1/1/95# AND #12/31/95 11:59:59 PM#",
                                      "SELECT * FROM t WHERE d BETWEEN '1995-01-01' AND '1995-12-31 23:59:59'"},
                      TranslationCase{"SELECT * FROM t WHERE f = True OR g = False OR h = Yes OR i = No",
                                      "SELECT * FROM t WHERE f = -1 OR g = 0 OR h = -1 OR i = 0"},
                      TranslationCase{"SELECT t.True FROM t", "SELECT t.True FROM t"}));

// TOP n becomes LIMIT n at the end of the SELECT it belongs to, including inside a subquery. In a
// UNION, the first SELECT is wrapped so its LIMIT applies to that SELECT alone. DISTINCTROW
// becomes DISTINCT, and WITH OWNERACCESS OPTION is dropped while the ";" is kept.
INSTANTIATE_TEST_SUITE_P(
    Top, Translation,
    ::testing::Values(TranslationCase{"SELECT TOP 1000 [ID], [Name] FROM [Stations]",
                                      R"(SELECT "ID", "Name" FROM "Stations" LIMIT 1000)"},
                      TranslationCase{"SELECT DISTINCT TOP 5 a FROM t ORDER BY a;",
                                      "SELECT DISTINCT a FROM t ORDER BY a LIMIT 5;"},
                      TranslationCase{"SELECT * FROM t WHERE x IN (SELECT TOP 1 y FROM u ORDER BY y DESC)",
                                      "SELECT * FROM t WHERE x IN (SELECT y FROM u ORDER BY y DESC LIMIT 1)"},
                      TranslationCase{"SELECT TOP 2 a FROM t UNION SELECT b FROM u",
                                      "SELECT * FROM (SELECT a FROM t LIMIT 2) UNION SELECT b FROM u"},
                      TranslationCase{"SELECT DISTINCTROW a FROM t", "SELECT DISTINCT a FROM t"},
                      TranslationCase{"SELECT a FROM t WITH OWNERACCESS OPTION;", "SELECT a FROM t;"}));

INSTANTIATE_TEST_SUITE_P(
    Operators, Translation,
    ::testing::Values(
        TranslationCase{"SELECT [First] & ' ' & [Last] AS Full FROM t",
                        R"(SELECT access_concat(access_concat("First", ' '), "Last") AS Full FROM t)"},
        TranslationCase{"SELECT a & b + 1 AS x FROM t", "SELECT access_concat(a, access_add(b, 1)) AS x FROM t"},
        TranslationCase{"SELECT * FROM t WHERE a & 'x' = 'yx'", "SELECT * FROM t WHERE access_concat(a, 'x') = 'yx'"},
        TranslationCase{"SELECT Left(a, 2) & Mid(b, 3) AS x FROM t",
                        "SELECT access_concat(access_left(a, 2), access_mid(b, 3)) AS x FROM t"},
        TranslationCase{
            "SELECT 2 ^ 3 ^ 2, -2 ^ 2 FROM t",
            R"(SELECT access_pow(access_pow(2, 3), 2) AS "Expr1000", -access_pow(2, 2) AS "Expr1001" FROM t)"},
        TranslationCase{"SELECT a * b \\ c AS x FROM t", "SELECT access_intdiv(access_mul(a, b), c) AS x FROM t"},
        TranslationCase{"SELECT a - b \\ c AS x FROM t", "SELECT access_sub(a, access_intdiv(b, c)) AS x FROM t"},
        TranslationCase{"SELECT a Mod 3 + 1 AS x FROM t", "SELECT access_add(access_mod(a, 3), 1) AS x FROM t"},
        TranslationCase{"SELECT a * b / c AS x FROM t", "SELECT access_div(access_mul(a, b), c) AS x FROM t"},
        TranslationCase{"SELECT a / b * c AS x FROM t", "SELECT access_mul(access_div(a, b), c) AS x FROM t"},
        TranslationCase{"SELECT a - b + c AS x FROM t", "SELECT access_add(access_sub(a, b), c) AS x FROM t"},
        TranslationCase{"SELECT a + b * -c AS x FROM t", "SELECT access_add(a, access_mul(b, -c)) AS x FROM t"},
        TranslationCase{"SELECT -a / 2 AS x FROM t WHERE y = -1", "SELECT access_div(-a, 2) AS x FROM t WHERE y = -1"},
        TranslationCase{"SELECT TOP 5 * FROM t", "SELECT * FROM t LIMIT 5"},
        TranslationCase{"SELECT TOP 5 -a AS x FROM t", "SELECT -a AS x FROM t LIMIT 5"},
        TranslationCase{"SELECT t.*, Count(*) AS n FROM t", "SELECT t.*, Count(*) AS n FROM t"},
        TranslationCase{"SELECT Sum(p * q) AS s FROM t", "SELECT access_sum(access_mul(p, q)) AS s FROM t"},
        TranslationCase{"SELECT * FROM t WHERE d - 7 > e", "SELECT * FROM t WHERE access_sub(d, 7) > e"},
        TranslationCase{"SELECT (a & b) AS x FROM t", "SELECT (access_concat(a, b)) AS x FROM t"}));

// Known functions are renamed to lower-case access_ names, and a trailing $ is dropped. A
// bracketed [Left] and a bare Date without parentheses stay as names. Count and Max are not
// renamed. LIKE patterns and :name parameters pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Functions, Translation,
    ::testing::Values(
        TranslationCase{"SELECT IIf(Nz(a, 0) > 1, UCase(b), LCase$(c)) AS x FROM t",
                        "SELECT access_iif(access_nz(a, 0) > 1, access_ucase(b), access_lcase(c)) AS x FROM t"},
        TranslationCase{"SELECT Count(*) AS COUNT_EXPR  FROM [T]", R"(SELECT Count(*) AS COUNT_EXPR  FROM "T")"},
        TranslationCase{"SELECT Year(d) AS y, Format(x, '0.00') AS f, Now() AS n FROM t",
                        "SELECT access_year(d) AS y, access_format(x, '0.00') AS f, access_now() AS n FROM t"},
        TranslationCase{"SELECT [Left], Date FROM t", R"(SELECT "Left", Date FROM t)"},
        TranslationCase{"SELECT * FROM t WHERE n LIKE 'A*'", "SELECT * FROM t WHERE n LIKE 'A*'"},
        TranslationCase{"SELECT * FROM t WHERE id = :f_ID", "SELECT * FROM t WHERE id = :f_ID"}));

// Only unnamed computed columns get an alias; plain columns, * and t.* do not. Numbering counts up
// from 1000 within each SELECT, and a subquery starts again at Expr1000.
INSTANTIATE_TEST_SUITE_P(
    ExpressionNames, Translation,
    ::testing::Values(
        TranslationCase{
            "SELECT [T].[a], b, *, t.*, a + 1, Count(*), Max(b) AS m FROM t",
            R"(SELECT "T"."a", b, *, t.*, access_add(a, 1) AS "Expr1000", Count(*) AS "Expr1001", Max(b) AS m FROM t)"},
        TranslationCase{"SELECT DISTINCT TOP 3 a & b FROM t",
                        R"(SELECT DISTINCT access_concat(a, b) AS "Expr1000" FROM t LIMIT 3)"},
        TranslationCase{"SELECT x FROM t WHERE y IN (SELECT Max(z) FROM u)",
                        R"(SELECT x FROM t WHERE y IN (SELECT Max(z) AS "Expr1000" FROM u))"}));

INSTANTIATE_TEST_SUITE_P(
    Statements, Translation,
    ::testing::Values(
        TranslationCase{
            "UPDATE [Location Lookup Table] INNER JOIN [Station Inversions] ON [Location Lookup Table].ID = "
            "[Station Inversions].ID SET [Location Lookup Table].Elevation = "
            "[Station Inversions].[DTM]-[Station Inversions].[HeliZ]",
            R"(UPDATE "Location Lookup Table" SET Elevation = access_sub("Station Inversions"."DTM", "Station Inversions"."HeliZ"))"
            R"( FROM "Station Inversions" WHERE ("Location Lookup Table".ID = "Station Inversions".ID))"},
        TranslationCase{"UPDATE a INNER JOIN b ON a.id = b.id SET b.x = a.y WHERE a.z > 1",
                        "UPDATE b SET x = a.y FROM a WHERE (a.id = b.id) AND (a.z > 1)"},
        TranslationCase{"UPDATE (a INNER JOIN b ON a.id = b.id) INNER JOIN c ON c.k = b.k SET a.v = c.v",
                        "UPDATE a SET v = c.v FROM b, c WHERE (a.id = b.id) AND (c.k = b.k)"},
        TranslationCase{"UPDATE t AS s, u SET s.x = u.y WHERE s.id = u.id",
                        "UPDATE t AS s SET x = u.y FROM u WHERE (s.id = u.id)"},
        TranslationCase{"UPDATE [T] SET [T].[x] = 1, y = 2", R"(UPDATE "T" SET "x" = 1, y = 2)"},
        TranslationCase{"UPDATE t SET x = 1 WHERE y = 2", "UPDATE t SET x = 1 WHERE y = 2"},
        TranslationCase{"DELETE * FROM t WHERE x = 1", "DELETE FROM t WHERE x = 1"},
        TranslationCase{"DELETE t.col1, t.col2 FROM t WHERE x > 'a'", "DELETE FROM t WHERE x > 'a'"},
        TranslationCase{
            "DELETE a.* FROM a INNER JOIN b ON a.id = b.id WHERE b.gone = True",
            R"(DELETE FROM a WHERE rowid IN (SELECT "a".rowid FROM a INNER JOIN b ON a.id = b.id WHERE b.gone = -1))"},
        TranslationCase{"SELECT a, b INTO [New Table] FROM t WHERE c = 1",
                        R"(CREATE TABLE "New Table" AS SELECT a, b FROM t WHERE c = 1)"},
        TranslationCase{"INSERT INTO t (a) SELECT b FROM u", "INSERT INTO t (a) SELECT b FROM u"},
        TranslationCase{"SELECT a -- why\nFROM t", "SELECT a /* why*/\nFROM t"}));

struct RefusalCase {
    const char* access;
    const char* reason;
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheStatementAndTheReason)
{
    // Each refusal must carry the fixed opening phrase and a fragment that gives the reason; the
    // whole message is printed when the fragment is missing.
    const auto translated = AccessSqlTranslator::Translate(GetParam().access);
    ASSERT_FALSE(translated.ok()) << *translated;
    EXPECT_NE(translated.message().find("Cannot translate the SQL statement \""), std::string::npos);
    EXPECT_NE(translated.message().find(GetParam().reason), std::string::npos) << translated.message();
}

INSTANTIATE_TEST_SUITE_P(
    Untranslatable, Refusal,
    ::testing::Values(RefusalCase{"TRANSFORM Count(x) SELECT a FROM t GROUP BY a PIVOT b", "crosstab"},
                      RefusalCase{"PARAMETERS [Start] DateTime; SELECT * FROM t", "PARAMETERS"},
                      RefusalCase{"SELECT TOP 10 PERCENT * FROM t", "PERCENT"},
                      RefusalCase{"SELECT * FROM t IN 'c:\\other.mdb'", "another database file"},
                      RefusalCase{"SELECT * FROM t WHERE id = [Forms]![Orders]![ID]", "Forms!Name"},
                      RefusalCase{"UPDATE a LEFT JOIN b ON a.id = b.id SET a.x = b.x", "LEFT or RIGHT JOIN"},
                      RefusalCase{"UPDATE a INNER JOIN b ON a.id = b.id SET a.x = 1, b.y = 2", "only one table"},
                      RefusalCase{"SELECT 1; SELECT 2", "characters found after end of SQL statement"},
                      RefusalCase{"SELECT 'open", "unterminated text literal starting at character 8"},
                      RefusalCase{"SELECT [open FROM t", "unterminated quoted name"},
                      RefusalCase{"SELECT * FROM t WHERE d = #13/45/2020#", "is not a date"},
                      RefusalCase{"SELECT (a FROM t", "without a matching"},
                      RefusalCase{"SELECT a) FROM t", "without a matching"},
                      RefusalCase{"SELECT & b FROM t", "missing an operand"},
                      RefusalCase{"SELECT TOP x a FROM t", "TOP must be followed by a number"}));

// With the SqliteFile target, True becomes 1 instead of -1.
TEST(TranslationForSqliteFiles, KeepsTrueAsOne)
{
    const auto translated =
        AccessSqlTranslator::Translate("SELECT * FROM t WHERE f = True", AccessSqlTranslator::Target::SqliteFile);
    ASSERT_TRUE(translated.ok()) << translated.message();
    EXPECT_EQ(*translated, "SELECT * FROM t WHERE f = 1");
}

// Joining every token's text must give back the input exactly, so no character is lost.
// IsSignificant leaves out whitespace and both comment forms, which is why the expected list has
// twelve kinds. 'it''s' stays one Text token, and 1.5e3 stays one Number token.
TEST(SqlTokenizer, KeepsEveryCharacterAndMarksTheKinds)
{
    const std::string sql = "SELECT [a b], 'it''s', #1/2/20#, :p, 1.5e3 /* c */ -- d\nFROM t";
    auto tokens = TokenizeSql(sql);
    ASSERT_TRUE(tokens.ok());
    std::string joined;
    std::vector<SqlTokenKind> kinds;
    for (const SqlToken& t : *tokens) {
        joined += t.text;
        if (IsSignificant(t)) kinds.push_back(t.kind);
    }
    EXPECT_EQ(joined, sql);
    const std::vector<SqlTokenKind> expected = {
        SqlTokenKind::Word,   SqlTokenKind::QuotedName,  SqlTokenKind::Symbol, SqlTokenKind::Text,
        SqlTokenKind::Symbol, SqlTokenKind::DateLiteral, SqlTokenKind::Symbol, SqlTokenKind::Parameter,
        SqlTokenKind::Symbol, SqlTokenKind::Number,      SqlTokenKind::Word,   SqlTokenKind::Word};
    EXPECT_EQ(kinds, expected);
}

}  // namespace
}  // namespace vorlix::db
