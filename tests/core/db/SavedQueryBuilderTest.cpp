// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "core/db/SavedQueryBuilder.h"

namespace vorlix::db {
namespace {

// Fills the row fields in order (attribute, expression, flag, first name, second name); the
// defaults let each case give only what its attribute uses.
SavedQueryRow Row(int attribute, std::string expression = {}, std::optional<int> flag = {}, std::string name1 = {},
                  std::string name2 = {})
{
    return {attribute, std::move(expression), flag, std::move(name1), std::move(name2)};
}

TEST(SavedQueryBuilder, RebuildsASelectWithNestedJoins)
{
    // Attribute 5 lists the tables, 6 the columns (a first name adds an alias), 7 the joins with
    // their two table names, 8 the WHERE text and 11 the ORDER BY items, where the name "D" means
    // DESC; with flag 3, attribute 3 gives DISTINCT plus a trailing "*".
    const std::vector<SavedQueryRow> rows = {
        Row(1, {}, 1),
        Row(3, {}, 3),
        Row(5, {}, {}, "Table1"),
        Row(5, {}, {}, "Table2"),
        Row(5, {}, {}, "Table3"),
        Row(6, "Table2.col1"),
        Row(6, "Table3.col3", {}, "Third"),
        Row(7, "Table1.col1 = Table3.col1", 2, "Table1", "Table3"),
        Row(7, "Table3.col1 = Table2.col1", 1, "Table3", "Table2"),
        Row(7, "Table3.col1 = Table2.col2", 1, "Table3", "Table2"),
        Row(8, "((Table2.col2)=\"foo\")"),
        Row(11, "Table2.col1"),
        Row(11, "Table3.col3", {}, "D"),
    };
    const SavedQuery query = SavedQueryBuilder::Build("SelectQuery", rows);
    EXPECT_EQ(query.kind, SavedQuery::Kind::Select);
    EXPECT_TRUE(query.IsView());
    EXPECT_TRUE(query.problem.empty()) << query.problem;
    // Join flag 2 gives LEFT JOIN and flag 1 gives INNER JOIN; the FROM clause follows the join
    // chain, not the table order, bracketing the earlier join, and two joins between the same pair
    // are put in brackets and combined with AND.
    EXPECT_EQ(query.sql,
              "SELECT DISTINCT Table2.col1, Table3.col3 AS [Third], * FROM ([Table1] LEFT JOIN [Table3] ON "
              "Table1.col1 = Table3.col1) INNER JOIN [Table2] ON (Table3.col1 = Table2.col1) AND "
              "(Table3.col1 = Table2.col2) WHERE ((Table2.col2)=\"foo\") ORDER BY Table2.col1, Table3.col3 DESC");
}

TEST(SavedQueryBuilder, KeepsUnjoinedTablesAndAliasesAndTop)
{
    // Table3 takes part in no join, so it comes first in a comma list; a second name on a table
    // row becomes an AS alias that the join uses, and attribute 3 with flag 16 turns the name "10"
    // into TOP 10.
    const std::vector<SavedQueryRow> rows = {
        Row(1, {}, 1),
        Row(3, {}, 16, "10"),
        Row(5, {}, {}, "Table3"),
        Row(5, {}, {}, "Table1"),
        Row(5, {}, {}, "Table2", "T2"),
        Row(6, "Max(T2.v)", {}, "MaxV"),
        Row(7, "Table1.k = T2.k", 1, "Table1", "T2"),
        Row(9, "Table1.g"),
        Row(10, "Max(T2.v) > 1"),
    };
    const SavedQuery query = SavedQueryBuilder::Build("q", rows);
    EXPECT_EQ(query.sql,
              "SELECT TOP 10 Max(T2.v) AS [MaxV] FROM [Table3], [Table1] INNER JOIN [Table2] AS [T2] ON "
              "Table1.k = T2.k GROUP BY Table1.g HAVING Max(T2.v) > 1");
}

TEST(SavedQueryBuilder, JoinsUnionPartsAndKeepsTheirOrderBy)
{
    // Kind 9 makes a union whose parts are the SQL texts of the attribute 5 rows; attribute 3 with
    // flag 3 gives UNION and with flag 1 gives UNION ALL, and ORDER BY goes at the end.
    const std::vector<SavedQueryRow> rows = {
        Row(1, {}, 9),
        Row(3, {}, 3),
        Row(5, "SELECT a FROM t", {}, {}, "X7YZ_____1"),
        Row(5, "SELECT b FROM u", {}, {}, "X7YZ_____2"),
        Row(11, "a"),
    };
    const SavedQuery query = SavedQueryBuilder::Build("u", rows);
    EXPECT_EQ(query.kind, SavedQuery::Kind::Union);
    EXPECT_EQ(query.sql, "SELECT a FROM t UNION SELECT b FROM u ORDER BY a");
    std::vector<SavedQueryRow> all = rows;
    all[1] = Row(3, {}, 1);
    EXPECT_EQ(SavedQueryBuilder::Build("u", all).sql, "SELECT a FROM t UNION ALL SELECT b FROM u ORDER BY a");
}

TEST(SavedQueryBuilder, SaysWhyOtherQueriesDoNotRunAsViews)
{
    struct Case {
        std::vector<SavedQueryRow> rows;
        SavedQuery::Kind kind;
        const char* problem;
    };
    // Action kinds 4 and 5, crosstab 6 and pass-through 8 are named by kind, while parameter rows
    // (attribute 2), a source in another database (attribute 4) and a join to a table that is not
    // listed all leave the kind at Select; an unknown flag or no rows at all gives Unknown.
    const std::vector<Case> cases = {
        {{Row(1, {}, 4), Row(5, {}, {}, "t")}, SavedQuery::Kind::Update, "action query"},
        {{Row(1, {}, 5)}, SavedQuery::Kind::Delete, "action query"},
        {{Row(1, {}, 6)}, SavedQuery::Kind::Crosstab, "crosstab"},
        {{Row(1, {}, 8)}, SavedQuery::Kind::PassThrough, "ODBC server"},
        {{Row(1, {}, 1), Row(2, {}, 4, "Start"), Row(5, {}, {}, "t")}, SavedQuery::Kind::Select, "parameters"},
        {{Row(1, {}, 1), Row(4, {}, 2, "other.mdb"), Row(5, {}, {}, "t")},
         SavedQuery::Kind::Select,
         "another database"},
        {{Row(1, {}, 1), Row(5, {}, {}, "t"), Row(7, "x", 1, "t", "missing")},
         SavedQuery::Kind::Select,
         "joins do not match"},
        {{Row(1, {}, 42)}, SavedQuery::Kind::Unknown, "does not know"},
        {{}, SavedQuery::Kind::Unknown, "does not know"},
    };
    for (const Case& c : cases) {
        const SavedQuery query = SavedQueryBuilder::Build("q", c.rows);
        EXPECT_EQ(query.kind, c.kind);
        // Only a phrase has to appear, so the text around it can change without breaking the test.
        EXPECT_NE(query.problem.find(c.problem), std::string::npos) << query.problem;
    }
}

}  // namespace
}  // namespace vorlix::db
