// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "core/db/QueryHistory.h"
#include "core/db/QueryText.h"

namespace vorlix::db {
namespace {

// The cases pin the rule down: the keyword matches without regard to case when it starts at one of
// the first five positions, so four leading spaces or one bracket still count, while five spaces,
// a leading comment or a keyword later in the text do not.
TEST(SelectTest, LooksForSelectInTheFirstFiveCharacters)
{
    struct Case {
        const char* sql;
        bool select;
    };
    const Case cases[] = {
        {"SELECT * FROM t", true},
        {"select * from t", true},
        {"  SELECT 1", true},
        {"    SELECT 1", true},
        {"     SELECT 1", false},
        {"(SELECT 1)", true},
        {"/* c */ SELECT 1", false},
        {"INSERT INTO t SELECT 1", false},
        {"UPDATE t SET a = 'SELECT'", false},
        {"", false},
        {"SELEC", false},
    };
    // The quoted text goes into the failure message so that the blank and padded cases can be told
    // apart.
    for (const Case& c : cases) EXPECT_EQ(IsSelectStatement(c.sql), c.select) << '"' << c.sql << '"';
}

// Only exact lower-case spellings are dropped ("S_GUID" survives beside "s_GUID"), the rest keep
// their order, and an empty list stays empty.
TEST(ReplicationFields, AreDroppedOnlyWhenExactlyNamed)
{
    const std::vector<std::string> names = {"ID",           "s_GUID",     "Name",
                                            "s_Lineage",    "S_GUID",     "s_ColLineage",
                                            "s_Generation", "UniqRID_ts", "msrepl_tran_version"};
    EXPECT_EQ(FilterReplicationFields(names), (std::vector<std::string>{"ID", "Name", "S_GUID"}));
    EXPECT_TRUE(FilterReplicationFields({}).empty());
}

TEST(DefaultSelect, BracketsTheNamesAndAddsTopOnlyForAUsableLimit)
{
    const std::vector<std::string> columns = {"ID", "Name"};
    // A true flag with a numeric limit adds TOP; a false flag, text such as "abc" or a negative
    // number leaves it out.
    EXPECT_EQ(BuildDefaultSelect("Stations", columns, true, "1000"), "SELECT TOP 1000 [ID], [Name] FROM [Stations]");
    EXPECT_EQ(BuildDefaultSelect("Stations", columns, false, "1000"), "SELECT [ID], [Name] FROM [Stations]");
    EXPECT_EQ(BuildDefaultSelect("Stations", columns, true, "abc"), "SELECT [ID], [Name] FROM [Stations]");
    EXPECT_EQ(BuildDefaultSelect("Stations", columns, true, "-1"), "SELECT [ID], [Name] FROM [Stations]");
    // The limit text is copied as written, so " 10" gives two spaces after TOP.
    EXPECT_EQ(BuildDefaultSelect("Stations", columns, true, " 10"), "SELECT TOP  10 [ID], [Name] FROM [Stations]");
    EXPECT_EQ(BuildDefaultSelect("My Table", {"A B"}, false, ""), "SELECT [A B] FROM [My Table]");
}

// With the limit on, the result is the smaller of rows and limit (500 gives 10, 5 gives 5); an
// unreadable limit such as "x" falls back to 1000.
TEST(DisplayedRows, FollowTheLimitAndDefaultToAThousand)
{
    EXPECT_EQ(DisplayedRowCount(500, false, "10"), 500);
    EXPECT_EQ(DisplayedRowCount(500, true, "10"), 10);
    EXPECT_EQ(DisplayedRowCount(5, true, "10"), 5);
    EXPECT_EQ(DisplayedRowCount(5000, true, "x"), 1000);
}

TEST(TopStrip, FormatsRecordsAndTime)
{
    EXPECT_EQ(RecordsText(12), "RECORDS: 12");
    // Both lines have the same length because the value is right-aligned with three decimals, so
    // 0.0125 shows as 0.013.
    EXPECT_EQ(ExecTimeText(0.0125), "EXEC TIME (sec):      0.013");
    EXPECT_EQ(ExecTimeText(1234.5), "EXEC TIME (sec):   1234.500");
}

TEST(SqlTemplates, HoldTheControlAndModelQueryWithItsSpacing)
{
    ASSERT_EQ(SqlTemplates().size(), 1u);
    EXPECT_EQ(SqlTemplates()[0].name, "Control ID and Model ID");
    const std::string& sql = SqlTemplates()[0].sql;
    // rfind with position 0 only matches at the start, and the runs of spaces inside the template
    // must be kept exactly as stored.
    EXPECT_EQ(sql.rfind("SELECT [Inversion Control].[ID],      [Inversion Control].[Name],", 0), 0u);
    EXPECT_NE(sql.find("[Initial Inversion Models].[LayerDefs]       FROM [Inversion Control],       "),
              std::string::npos);
    EXPECT_TRUE(sql.ends_with("WHERE       [Inversion Control].[ModelID] =       [Initial Inversion Models].[ID]"));
}

// Each test gets a fresh, empty history.
class HistoryTest : public ::testing::Test {
protected:
    QueryHistory history;
};

// Re-adding a text that differs only in case removes the older entry and keeps the newest spelling
// at the end; after Add, Index points at that newest entry (1 of 2).
TEST_F(HistoryTest, KeepsOneEntryPerTextWithoutRegardToCase)
{
    history.Add("SELECT * FROM T");
    history.Add("UPDATE t SET a = 1");
    history.Add("select * from t");
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"UPDATE t SET a = 1", "select * from t"}));
    EXPECT_EQ(history.Index(), 1);
}

TEST_F(HistoryTest, LoadsStoredValuesAndPointsPastTheNewest)
{
    // Load drops empty values and, for case duplicates, keeps the later one ("a" goes, "A" stays);
    // unlike Add, it leaves Index one past the newest, so the first step back lands on the newest.
    history.Load({"a", "", "b", "A"});
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"b", "A"}));
    EXPECT_EQ(history.Index(), 2);
    // "<" shows the newest entry first, then the older one, then stays there.
    EXPECT_EQ(history.Step(-1), std::optional<std::string>("A"));
    EXPECT_TRUE(history.PriorEnabled());
    EXPECT_FALSE(history.NextEnabled());
    EXPECT_EQ(history.Step(-1), std::optional<std::string>("b"));
    EXPECT_FALSE(history.PriorEnabled());
    EXPECT_TRUE(history.NextEnabled());
    // Stepping back from the oldest entry stays on it instead of wrapping round.
    EXPECT_EQ(history.Step(-1), std::optional<std::string>("b"));
    EXPECT_EQ(history.Step(+1), std::optional<std::string>("A"));
}

TEST_F(HistoryTest, OneLoadedEntryEnablesPriorOnly)
{
    // Prior is on before any step because Index sits past the single entry; one step back turns it
    // off.
    history.Load({"only"});
    EXPECT_TRUE(history.PriorEnabled());
    EXPECT_FALSE(history.NextEnabled());
    EXPECT_EQ(history.Step(-1), std::optional<std::string>("only"));
    EXPECT_FALSE(history.PriorEnabled());
}

TEST_F(HistoryTest, StoresTheOldestTwenty)
{
    // After 22 additions, only the first 20 in insertion order are stored, and value names pad the
    // index to two digits.
    for (int i = 0; i < 22; ++i) history.Add("q" + std::to_string(i));
    const std::vector<std::string> stored = history.ValuesToStore();
    ASSERT_EQ(stored.size(), 20u);
    EXPECT_EQ(stored.front(), "q0");
    EXPECT_EQ(stored.back(), "q19");
    EXPECT_EQ(QueryHistory::ValueName(0), "Query.00");
    EXPECT_EQ(QueryHistory::ValueName(19), "Query.19");
}

TEST_F(HistoryTest, StepOnAnEmptyHistoryShowsNothing)
{
    // Stepping an empty history gives no text, and neither direction is enabled.
    EXPECT_FALSE(history.Step(-1).has_value());
    EXPECT_FALSE(history.PriorEnabled());
    EXPECT_FALSE(history.NextEnabled());
}

}  // namespace
}  // namespace vorlix::db
