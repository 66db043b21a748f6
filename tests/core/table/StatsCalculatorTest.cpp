// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/table/StatsCalculator.h"
#include "core/table/StatsProcessor.h"

namespace vorlix {
namespace {

// The calculator gets the given null value, takes each text, and has Compute called before it is
// returned, so derived statistics are ready to read.
StatsCalculator Fed(std::initializer_list<const char*> texts, float nullValue = -99999.99F)
{
    StatsCalculator stats;
    stats.nullValue = nullValue;
    for (const char* text : texts) stats.AddText(text);
    stats.Compute();
    return stats;
}

struct ClassCase {
    std::vector<const char*> texts;
    int ints, floats, strings, nulls, width, precision;
    const char* type;
    const char* code;
    const char* format;
    const char* mask;
};

// Width counts the trimmed text, so "  42  " has width 2. The code is I(width+1),
// F(width+1).precision or A(width+2). The format follows it, and the mask fills the same width
// with a minus sign and nines: F5.2 gives %5.2f and -9.99. Strings get a left-aligned format and
// no mask. Text that does not parse as a number counts as a string and a null, and so do integers
// or numbers too large for their type.
TEST(StatsCalculator, ClassifiesTexts)
{
    const ClassCase cases[] = {
        {{"1", "2", "3"}, 3, 0, 0, 0, 1, 1, "INTEGER", "I2", "%2d", "-9"},
        {{"1.5", "2.25"}, 0, 2, 0, 0, 4, 2, "FLOAT", "F5.2", "%5.2f", "-9.99"},
        {{"1.5e3"}, 0, 1, 0, 0, 5, 1, "FLOAT", "F6.1", "%6.1f", "-999.9"},  // exponent: decimals not counted
        {{"1", "", "3"}, 2, 0, 1, 1, 1, 1, "STRING", "A3", " %-2s", ""},    // one empty cell makes it text
        {{"abc"}, 0, 0, 1, 1, 3, 1, "STRING", "A5", " %-4s", ""},
        {{"-99999"}, 0, 0, 1, 2, 6, 1, "STRING", "A8", " %-7s", ""},  // a string and two nulls
        {{"-99999.99", "1.25"}, 0, 2, 0, 1, 9, 2, "FLOAT", "F10.2", "%10.2f", "-999999.99"},
        {{"  42  ", "7"}, 2, 0, 0, 0, 2, 1, "INTEGER", "I3", "%3d", "-99"},
        {{"12345678901"}, 0, 0, 1, 1, 11, 1, "STRING", "A13", " %-12s", ""},  // too big for an integer
        {{"1e400"}, 0, 0, 1, 1, 5, 1, "STRING", "A7", " %-6s", ""},           // too big for a number: text
    };
    for (const ClassCase& c : cases) {
        StatsCalculator stats;
        stats.nullValue = -99999.99F;
        for (const char* text : c.texts) stats.AddText(text);
        const std::string code = stats.TypeCode();
        const std::string where = c.texts.front();
        EXPECT_EQ(stats.ints, c.ints) << where;
        EXPECT_EQ(stats.floats, c.floats) << where;
        EXPECT_EQ(stats.strings, c.strings) << where;
        EXPECT_EQ(stats.nulls, c.nulls) << where;
        EXPECT_EQ(stats.width, c.width) << where;
        EXPECT_EQ(stats.precision, c.precision) << where;
        EXPECT_EQ(stats.StatText(StatsCalculator::kType), c.type) << where;
        EXPECT_EQ(code, c.code) << where;
        EXPECT_EQ(stats.PrintFormat(), c.format) << where;
        EXPECT_EQ(stats.NullMask(), c.mask) << where;
    }
}

// With the text flag, the last N characters are summed as signed codes: "abc" gives 97 + 98 + 99 =
// 294, and "xxabcde" with 5 sums a to e. A count of 0, or empty text, gives 0. Without the flag a
// non-number returns the fallback -1, and blanks around a number are trimmed. A setting that is
// not a number gives 5.
TEST(StatsCalculator, TextsThatAreNoNumberGiveTheirCharacterCodes)
{
    EXPECT_EQ(StatsCalculator::StringToNumber("abc", -1, true), 294);
    EXPECT_EQ(StatsCalculator::StringToNumber("xxabcde", -1, true, 5), 'a' + 'b' + 'c' + 'd' + 'e');
    EXPECT_EQ(StatsCalculator::StringToNumber("ab", -1, true, 0), 0);
    EXPECT_EQ(StatsCalculator::StringToNumber("", -1, true), 0);
    EXPECT_EQ(StatsCalculator::StringToNumber("\xE9", -1, true), -23);  // bytes count as signed
    EXPECT_EQ(StatsCalculator::StringToNumber("abc", -1, false), -1);
    EXPECT_EQ(StatsCalculator::StringToNumber(" 2.5 ", -1, false), 2.5);
    EXPECT_EQ(StatsCalculator::StringWidthFromSetting("7"), 7);
    EXPECT_EQ(StatsCalculator::StringWidthFromSetting("seven"), 5);
    // After Compute the text still enters values, as its code sum 294.
    StatsCalculator stats = Fed({"abc"});
    ASSERT_EQ(stats.values.size(), 1U);
    EXPECT_EQ(stats.values[0], 294.0F);
}

// Sd divides by n - 1. For 1, 2, 3 the mean is 2 and the squared deviations sum to 2, so 2 / 2
// gives 1. Cv is Sd / mean × 100, which is 50. The sum uses the column's %2d format, hence " 6".
TEST(StatsCalculator, DerivedValues)
{
    StatsCalculator ints = Fed({"1", "2", "3"});
    EXPECT_EQ(ints.StatText(StatsCalculator::kMean), "2.000");
    EXPECT_EQ(ints.StatText(StatsCalculator::kSd), "1.000");
    EXPECT_EQ(ints.StatText(StatsCalculator::kSum), " 6");
    EXPECT_EQ(ints.StatText(StatsCalculator::kCv), "50.000");

    StatsCalculator same = Fed({"1", "1", "1"});
    EXPECT_EQ(same.Sd(), 0.0F);
    EXPECT_EQ(same.Cv(), 0.0F);

    // A single value gives Sd 0 rather than a division by n - 1 = 0.
    StatsCalculator single = Fed({"7"});
    EXPECT_EQ(single.Mean(), 7.0F);
    EXPECT_EQ(single.Sd(), 0.0F);
    EXPECT_EQ(single.Median(), 7.0F);

    StatsCalculator four = Fed({"4", "1", "3", "2"});
    EXPECT_EQ(four.Median(), 2.5F);
    std::vector<float> kept = four.values;  // the values stay, in whatever order the median left them
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<float>{1, 2, 3, 4}));

    // An empty calculator gives median 0 and empty min, max and range. Indexes outside the list of
    // statistics, such as -1 and 18, give "unknown!".
    StatsCalculator none;
    EXPECT_EQ(none.Median(), 0.0F);
    EXPECT_EQ(none.StatText(StatsCalculator::kMin), "");
    EXPECT_EQ(none.StatText(StatsCalculator::kMax), "");
    EXPECT_EQ(none.StatText(StatsCalculator::kRange), "");
    EXPECT_EQ(none.StatText(-1), "unknown!");
    EXPECT_EQ(none.StatText(18), "unknown!");

    // The widest text "-0.75" gives F6.2, so values print as %6.2f. The range is 2.25 - (-0.75) =
    // 3.00.
    StatsCalculator floats = Fed({"1.5", "2.25", "-0.75"});
    EXPECT_EQ(floats.StatText(StatsCalculator::kMin), " -0.75");
    EXPECT_EQ(floats.StatText(StatsCalculator::kMax), "  2.25");
    EXPECT_EQ(floats.StatText(StatsCalculator::kRange), "  3.00");
    EXPECT_EQ(floats.StatText(StatsCalculator::kCount), "3");
    EXPECT_EQ(floats.StatText(StatsCalculator::kTotal), "3");

    // Large integer sums print whole, not wrapped around 32 bits.
    StatsCalculator big = Fed({"2000000000", "2000000000"});
    EXPECT_EQ(big.StatText(StatsCalculator::kSum), " 4000000000");
}

// With the null check on, -5 (the null value) and -99999 are refused. Magnitudes of 1e30 and above
// are refused even without the check. Each refusal counts as a null, leaving one accepted value.
TEST(StatsCalculator, NullsAndLimitsAreRefused)
{
    StatsCalculator stats;
    stats.nullValue = -5;
    EXPECT_FALSE(stats.AddValue(-5, true));
    EXPECT_TRUE(stats.AddValue(-5, false));
    EXPECT_FALSE(stats.AddValue(-99999, true));
    EXPECT_FALSE(stats.AddValue(1e30F, false));
    EXPECT_FALSE(stats.AddValue(-1e31F, false));
    EXPECT_EQ(stats.nulls, 4);
    EXPECT_EQ(stats.Count(), 1);
}

// Compute drops values far from the mean, round after round, and counts them as outliers. The 50
// lies far from the rest, so it goes. The sum still totals all seven values, 110.
TEST(StatsCalculator, RejectionRemovesOutliersIteratively)
{
    StatsCalculator stats(1.0F);
    for (float v : {10.0F, 10.5F, 9.5F, 10.0F, 10.2F, 9.8F, 50.0F}) stats.AddValue(v, false);
    stats.Compute();
    EXPECT_GE(stats.outliers, 1);
    EXPECT_LT(stats.mean, 11.0F);         // the 50 is gone
    EXPECT_NEAR(stats.sum, 110.0, 1e-4);  // the sum keeps every value
}

// In DfnLine, '-', '(' and ')' in the name become '_' while spaces stay. Extra attribute text goes
// before NAME, and a string field gets A5 with no mask. ToFieldType reports the measured width 5,
// not the code width 6. Its name turns the space and the dot into '_', and CleanName cuts names to
// 31 characters. An empty calculator has type 0.
TEST(StatsCalculator, DfnLineAndFieldType)
{
    StatsCalculator stats = Fed({"1.5", "22.25"});
    EXPECT_EQ(stats.DfnLine(3, "Mag-TMI (nT)", ""), "DEFN 3 ST=RECD,RT=;Mag_TMI _nT_:F6.2:-99.99,NAME=Mag_TMI _nT_");
    EXPECT_EQ(stats.DfnLine(1, "X", "UNIT=m"), "DEFN 1 ST=RECD,RT=;X:F6.2:-99.99,UNIT=m,NAME=X");
    StatsCalculator text = Fed({"abc"});
    EXPECT_EQ(text.DfnLine(2, "id", ""), "DEFN 2 ST=RECD,RT=;id:A5,NAME=id");
    stats.name = "Mag TMI.nT";
    const FieldType field = stats.ToFieldType();
    EXPECT_EQ(field.type, FieldType::kDecimal);
    EXPECT_EQ(field.width, 5);
    EXPECT_EQ(field.precision, 2);
    EXPECT_EQ(field.name, "Mag_TMI_nT");
    EXPECT_EQ(Fed({"1"}).ToFieldType().type, FieldType::kInteger);
    EXPECT_EQ(text.ToFieldType().type, FieldType::kCharacter);
    EXPECT_EQ(StatsCalculator().ToFieldType().type, 0);
    EXPECT_EQ(FieldType::CleanName(std::string(40, 'a')).size(), 31U);
}

// The short list has 11 lines and the full one 18, with mean on the fourth line and type last.
TEST(StatsCalculator, StatsTextLines)
{
    StatsCalculator stats = Fed({"1", "2", "3"});
    const auto shortList = stats.StatsText(false);
    ASSERT_EQ(shortList.size(), 11U);
    EXPECT_EQ(shortList[3], "mean     :        2.000");
    const auto all = stats.StatsText(true);
    ASSERT_EQ(all.size(), 18U);
    EXPECT_EQ(all[17], "type     :      INTEGER");
}

// Median must match a sorted copy for odd and even counts and for 4095 values, including negative
// zeros, heavy duplicates and one extreme value. The fixed seed repeats the same data on each run.
TEST(StatsCalculator, MedianOfManyValuesMatchesASort)
{
    std::mt19937 random(11);
    std::normal_distribution<float> noise(0, 1000);
    std::uniform_real_distribution<float> narrow(50000, 50500);
    struct Case {
        const char* name;
        std::function<float(int)> value;
    };
    const std::vector<Case> cases = {
        {"noise with negative zeros", [&](int i) { return i % 97 == 0 ? -0.0F : noise(random); }},
        {"a narrow range", [&](int) { return narrow(random); }},
        {"few distinct values", [&](int i) { return static_cast<float>(i % 3) - 1; }},
        {"all equal but one", [&](int i) { return i == 5 ? -1e30F : 7.5F; }},
        {"rising", [&](int i) { return static_cast<float>(i) * 0.25F; }},
    };
    for (const Case& c : cases) {
        for (const int count : {100001, 100002, 4095}) {
            StatsCalculator stats;
            std::vector<float> sorted;
            for (int i = 0; i < count; ++i) {
                const float v = c.value(i);
                stats.AddValue(v, false);
                sorted.push_back(v);
            }
            std::sort(sorted.begin(), sorted.end());
            const std::size_t half = sorted.size() / 2;
            // An odd count takes the middle value, and an even count averages the two middle
            // values.
            const float expected = count % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
            EXPECT_EQ(stats.Median(), expected) << c.name << ", " << count << " values";
        }
    }
}

// Exactly linear data gives +1 or -1. No spread on one side, or fewer than two pairs, gives 1.
// AddTexts refuses a null or non-number on either side and trims blanks, and only accepted pairs
// are counted.
TEST(StatsProcessor, Correlation)
{
    struct Case {
        std::vector<double> x, y;
        double r;
    };
    const Case cases[] = {
        {{1, 2, 3}, {2, 4, 6}, 1.0},
        {{1, 2, 3}, {6, 4, 2}, -1.0},
        {{1, 2, 3}, {5, 5, 5}, 1.0},  // no spread
        {{1}, {1}, 1.0},              // too few pairs
    };
    for (const Case& c : cases) {
        StatsProcessor processor(-99999.99F);
        for (std::size_t i = 0; i < c.x.size(); ++i) processor.AddPair(c.x[i], c.y[i]);
        EXPECT_NEAR(processor.Correlation(), c.r, 1e-6);
    }
    StatsProcessor processor(-5);
    EXPECT_FALSE(processor.AddTexts("-5", "1"));
    EXPECT_FALSE(processor.AddTexts("1", "x"));
    EXPECT_TRUE(processor.AddTexts(" 1 ", "2"));
    EXPECT_EQ(processor.pairs, 1);
}

}  // namespace
}  // namespace vorlix
