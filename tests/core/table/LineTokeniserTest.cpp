// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/table/LineTokeniser.h"

namespace vorlix {
namespace {

using Cells = std::vector<std::string>;

// One row of the parameter table. The name marks a failing case in the output and also becomes the
// generated test name.
struct SplitCase {
    const char* name;
    LoadMode mode;
    char delimiter;
    std::string line;
    Cells expected;
};

class LineTokeniserCases : public ::testing::TestWithParam<SplitCase> {};

// Each case is checked three ways: Split itself, CountCells agreeing with the size, and SplitInto.
// SplitInto must replace the three stale entries of the reused vector, not append after them.
TEST_P(LineTokeniserCases, SplitsAsTheLoadModeSays)
{
    const SplitCase& c = GetParam();
    const LineTokeniser tokeniser(c.mode, c.delimiter);
    EXPECT_EQ(tokeniser.Split(c.line), c.expected) << c.name;
    EXPECT_EQ(tokeniser.CountCells(c.line), c.expected.size()) << c.name;
    Cells reused = {"left", "from", "before"};
    tokeniser.SplitInto(c.line, reused);
    EXPECT_EQ(reused, c.expected) << c.name;
}

// In Default mode, blanks around cells are trimmed and a run of blanks separates cells, so a line
// of only blanks gives no cells. StrictComma keeps " 2 " as it stands. Tab splits only on tabs, so
// "\t\t" gives three empty cells. A closing quote ends a cell early, so "ab"cd gives ab and cd. An
// unterminated quote runs to the end of the line, and a NUL byte is not treated as a blank.
INSTANTIATE_TEST_SUITE_P(
    Modes, LineTokeniserCases,
    ::testing::Values(
        SplitCase{"default_mixed", LoadMode::Default, ',', "1, 2 ,\"a b\",,x", {"1", "2", "a b", "", "x"}},
        SplitCase{"strict_mixed", LoadMode::StrictComma, ',', "1, 2 ,\"a b\",,x", {"1", " 2 ", "a b", "", "x"}},
        SplitCase{"default_double_comma", LoadMode::Default, ',', "a,,b", {"a", "", "b"}},
        SplitCase{"default_blank_runs", LoadMode::Default, ',', "  a  \t b  ", {"a", "b"}},
        SplitCase{"default_comma_in_blanks", LoadMode::Default, ',', "a , b", {"a", "b"}},
        SplitCase{"default_trailing_comma", LoadMode::Default, ',', "a,b,", {"a", "b", ""}},
        SplitCase{"default_only_blanks", LoadMode::Default, ',', "    ", {}},
        SplitCase{"empty_line", LoadMode::Tab, ',', "", {}},
        SplitCase{"tab_two_tabs", LoadMode::Tab, ',', "a\t\tb", {"a", "", "b"}},
        SplitCase{"tab_keeps_spaces", LoadMode::Tab, ',', " a \t b ", {" a ", " b "}},
        SplitCase{"tab_only_tabs", LoadMode::Tab, ',', "\t\t", {"", "", ""}},
        SplitCase{"tab_commas_stay", LoadMode::Tab, ',', "1,5\t2", {"1,5", "2"}},
        SplitCase{"custom_semicolon", LoadMode::Custom, ';', "a;b c;;", {"a", "b c", "", ""}},
        SplitCase{"doubled_quotes", LoadMode::StrictComma, ',', "\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        SplitCase{"text_after_quote", LoadMode::Default, ',', "\"ab\"cd,e", {"ab", "cd", "e"}},
        SplitCase{"unterminated_quote", LoadMode::Default, ',', "a,\"bc, d", {"a", "bc, d"}},
        SplitCase{"quote_inside_cell", LoadMode::Default, ',', "ab\"c,d", {"ab\"c", "d"}},
        SplitCase{"empty_quoted", LoadMode::StrictComma, ',', "\"\",x", {"", "x"}},
        SplitCase{"nul_is_not_blank", LoadMode::Default, ',', std::string("a\0b c", 5), {std::string("a\0b", 3), "c"}},
        SplitCase{"comma_then_blank_at_end", LoadMode::Default, ',', "a, ", {"a"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// FromFlags checks the tab flag first, then strict, then custom. Custom takes only the first
// character of its text, and an empty text falls back to Default.
TEST(LineTokeniser, FlagsAreTestedTabThenStrictThenCustom)
{
    EXPECT_EQ(LineTokeniser::FromFlags(true, true, true, ";").mode(), LoadMode::Tab);
    EXPECT_EQ(LineTokeniser::FromFlags(false, true, true, ";").mode(), LoadMode::StrictComma);
    const LineTokeniser custom = LineTokeniser::FromFlags(false, false, true, ";x");
    EXPECT_EQ(custom.mode(), LoadMode::Custom);
    EXPECT_EQ(custom.delimiter(), ';');
    EXPECT_EQ(LineTokeniser::FromFlags(false, false, true, "").mode(), LoadMode::Default);
}

// The line holds kMaxCells + 10 cells. Split returns false once kMaxCells cells have been handed
// out, and CountCells stops at the same number.
TEST(LineTokeniser, StopsAtTheCellLimitAndSaysSo)
{
    std::string line;
    for (std::size_t i = 0; i < LineTokeniser::kMaxCells + 10; ++i) line += "x,";
    // The visitor counts both callbacks, because a cell may arrive either as a span or as text.
    struct Counter {
        std::size_t cells = 0;
        void Span(std::size_t, std::size_t) { ++cells; }
        void Text(std::string_view) { ++cells; }
    } counter;
    EXPECT_FALSE(LineTokeniser().Split(line, counter));
    EXPECT_EQ(counter.cells, LineTokeniser::kMaxCells);
    EXPECT_EQ(LineTokeniser().CountCells(line), LineTokeniser::kMaxCells);
}

}  // namespace
}  // namespace vorlix
