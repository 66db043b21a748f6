// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "TestSupport.h"
#include "core/table/LargeFileDecision.h"

namespace vorlix {
namespace {

// FormatFileSize divides by 1024 for each unit step and prints two decimals. Values under 1024
// stay in bytes, 1536 / 1024 gives 1.50 KB, 60000000 / 1024² gives 57.22 MB, and the largest
// uint64 comes out as 16.00 EB.
TEST(LargeFileDecision, SizeText)
{
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0.00 bytes"},      {1023, "1023.00 bytes"},  {1024, "1.00 KB"},       {1536, "1.50 KB"},
        {60000000, "57.22 MB"}, {130000000, "123.98 MB"}, {5ULL << 40, "5.00 TB"}, {~0ULL, "16.00 EB"},
    };
    for (const auto& [size, text] : cases) EXPECT_EQ(FormatFileSize(size), text) << size;
}

TEST(LargeFileDecision, QuestionAndPlan)
{
    // 50000000 bytes returns no question, so no dialog is needed, while 60000000 bytes returns
    // one.
    EXPECT_FALSE(AskBeforeLoading(50000000).has_value());
    const auto question = AskBeforeLoading(60000000);
    ASSERT_TRUE(question.has_value());
    EXPECT_EQ(question->caption, "Large File Warning!");
    EXPECT_EQ(question->text,
              "File size is: 57.22 MB\nDo you want to load Large File?\n\n\t'Yes' - Load file\n\t'No'  - Load first "
              "10 lines only\n\t'Cancel' - Do not load");
    // At 130000000 bytes the same text gains a closing note that 'Yes' loads the file directly.
    const auto direct = AskBeforeLoading(130000000);
    ASSERT_TRUE(direct.has_value());
    EXPECT_TRUE(
        direct->text.ends_with("\t'Cancel' - Do not load\n\n\t(on 'Yes' loading will be direct! Some "
                               "functions may not work)"))
        << direct->text;

    using A = LargeFileAnswer;
    // With no answer (nullopt) no question was asked, so the plan is a full load. Otherwise Yes,
    // No and Cancel pick the plan, and Yes on the larger size gives Direct.
    EXPECT_EQ(PlanLoad(1000, std::nullopt), LoadPlan::Full);
    EXPECT_EQ(PlanLoad(60000000, A::Yes), LoadPlan::Full);
    EXPECT_EQ(PlanLoad(130000000, A::Yes), LoadPlan::Direct);
    EXPECT_EQ(PlanLoad(60000000, A::No), LoadPlan::HeaderOnly);
    EXPECT_EQ(PlanLoad(130000000, A::Cancel), LoadPlan::Nothing);
}

TEST(LargeFileDecision, DirectLoadFillsTheGridAndTenLinesOfTheTable)
{
    test::TemporaryFolder folder;
    std::string text;
    for (int i = 0; i < 25; ++i) text += std::to_string(i) + ", a b\n";
    test::WriteBytes(folder / "big.csv", text);
    FileGrid table;
    StringGrid grid;
    // All 25 lines go into the grid and the count of rows is returned. The table, by contrast,
    // receives only the first ten rows.
    const auto rows = LoadDirectIntoGrid(table, grid, (folder / "big.csv").string());
    ASSERT_TRUE(rows.ok());
    EXPECT_EQ(*rows, 25);
    EXPECT_EQ(grid.RowCount(), 25);
    EXPECT_EQ(grid.Cell(2, 24), "b");
    EXPECT_EQ(table.RowCount(), 10);
    EXPECT_FALSE(table.Options().headerOnly);  // the caller's choice is kept
}

}  // namespace
}  // namespace vorlix
