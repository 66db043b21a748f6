// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "core/db/AccessSqlFunctions.h"
#include "core/db/AccessTextOrder.h"

namespace vorlix::db {
namespace {

struct OrderCase {
    const char* a;
    const char* b;
    int sign;  // -1: a first, 0: equal, 1: b first
};

class TextOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TextOrder, ComparesAsAccessDoes)
{
    const int r = AccessTextOrder::Compare(GetParam().a, GetParam().b);
    // `(r > 0) - (r < 0)` reduces any result of Compare to -1, 0 or 1, so the cases hold for any
    // magnitude Compare returns; for example r = 37 gives 1 - 0 = 1 and r = -5 gives 0 - 1 = -1.
    EXPECT_EQ((r > 0) - (r < 0), GetParam().sign) << GetParam().a << " / " << GetParam().b;
    // The reverse call must give the opposite sign, so every case also checks that the order is
    // antisymmetric; for equal pairs the negated 0 stays 0.
    const int back = AccessTextOrder::Compare(GetParam().b, GetParam().a);
    EXPECT_EQ((back > 0) - (back < 0), -GetParam().sign) << "the other way round";
}

// Case and accents are ignored, but the base letter still counts. "Århus" equals "Arhus", so it
// sorts after "Aachen" (r > a) and before "Barcelona". "Þór" sorts after "Zeta", and "ÿ" before
// "Z". Greek and Cyrillic fold case as well. The empty string sorts first, and a prefix sorts
// before any longer text that starts with it.
INSTANTIATE_TEST_SUITE_P(CaseAndAccents, TextOrder,
                         ::testing::Values(OrderCase{"München", "MÜNCHEN", 0}, OrderCase{"munchen", "München", 0},
                                           OrderCase{"Århus", "Aachen", 1}, OrderCase{"Århus", "Barcelona", -1},
                                           OrderCase{"Århus", "Arhus", 0}, OrderCase{"Łódź", "LODZ", 0},
                                           OrderCase{"Ça", "cb", -1}, OrderCase{"ÿ", "Z", -1},
                                           OrderCase{"Þór", "Zeta", 1}, OrderCase{"ΑΒΓ", "αβγ", 0},
                                           OrderCase{"Москва", "МОСКВА", 0}, OrderCase{"", "a", -1},
                                           OrderCase{"abc", "ab", 1}));

// Ligatures equal their two-letter spellings. A hyphen or apostrophe is passed over for the main
// comparison and only breaks a tie: "co-op" falls between "coop" and "coor", and "O'Neil" between
// "Oneil" and "Onf". Among symbols, a blank sorts before '.', '.' before a digit, and a digit
// before a letter.
INSTANTIATE_TEST_SUITE_P(LigaturesAndPunctuation, TextOrder,
                         ::testing::Values(OrderCase{"Æble", "aeble", 0}, OrderCase{"Straße", "STRASSE", 0},
                                           OrderCase{"Œuvre", "oeuvre", 0}, OrderCase{"Ĳssel", "ijssel", 0},
                                           OrderCase{"coop", "co-op", -1}, OrderCase{"co-op", "coor", -1},
                                           OrderCase{"O'Neil", "Oneil", 1}, OrderCase{"O'Neil", "Onf", -1},
                                           OrderCase{"a b", "a.b", -1}, OrderCase{"a.b", "a1", -1},
                                           OrderCase{"a1", "aa", -1}, OrderCase{"x×", "x÷", -1}));

// The collation on real columns: comparisons, DISTINCT, GROUP BY, UNION, joins and ORDER BY all follow it.
class CollatedTable : public ::testing::Test {
protected:
    // The tables declare COLLATE access_text, so the collation must be registered before the
    // CREATE TABLE statements run.
    void SetUp() override
    {
        // Each test gets its own in-memory database, which is discarded by TearDown.
        sqlite3_open(":memory:", &db_);
        ASSERT_TRUE(AccessSqlFunctions::Register(db_));
        ASSERT_EQ(sqlite3_exec(db_,
                               "CREATE TABLE c(city TEXT COLLATE access_text);"
                               "INSERT INTO c VALUES ('München'), ('MÜNCHEN'), ('Barcelona'), ('Århus'), ('Aachen');"
                               "CREATE TABLE d(city TEXT COLLATE access_text);"
                               "INSERT INTO d VALUES ('munchen'), ('AARHUS');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(db_); }

    // Joins the first column of every result row with "|". If preparing fails it returns SQLite's
    // error text instead, so a bad statement shows up in the failing EXPECT_EQ.
    std::string Column(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
        std::string out;
        while (sqlite3_step(s) == SQLITE_ROW) {
            if (!out.empty()) out += "|";
            out += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
        return out;
    }

    sqlite3* db_ = nullptr;
};

TEST_F(CollatedTable, EveryTextOperationFollowsTheOrder)
{
    // 'munchen' equals both "München" and "MÜNCHEN" under the collation, so two rows match.
    EXPECT_EQ(Column("SELECT count(*) FROM c WHERE city = 'munchen'"), "2");
    // Under the collation "Århus" lands between "Aachen" and "Barcelona", and the two München
    // spellings are adjacent.
    EXPECT_EQ(Column("SELECT city FROM c ORDER BY city"), "Aachen|Århus|Barcelona|München|MÜNCHEN");
    // Five rows, but the two München spellings count as one value, which leaves 4.
    EXPECT_EQ(Column("SELECT count(*) FROM (SELECT DISTINCT city FROM c)"), "4");
    // Groups come out in collation order, and only the München group has two rows.
    EXPECT_EQ(Column("SELECT count(*) FROM c GROUP BY city ORDER BY city"), "1|1|1|2");
    // d adds "AARHUS", which is not "Århus" (that is "Arhus").
    EXPECT_EQ(Column("SELECT count(*) FROM (SELECT city FROM c UNION SELECT city FROM d)"), "5");
    // Only "munchen" in d finds a partner, and it matches both München rows in c, so the join has
    // 2 rows.
    EXPECT_EQ(Column("SELECT count(*) FROM c JOIN d ON c.city = d.city"), "2");
}

}  // namespace
}  // namespace vorlix::db
