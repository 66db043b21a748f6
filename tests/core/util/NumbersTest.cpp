// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <optional>

#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// One table row: the input text and the value expected from it, where nullopt means that the text
// must be rejected.
struct NumberCase {
    const char* text;
    std::optional<double> expected;
};

class DecimalNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DecimalNumberTest, ReadsOnlyDecimalNumbers)
{
    const NumberCase& c = GetParam();
    const std::optional<double> value = ParseDecimalNumber(c.text);
    // Accepting or rejecting is compared first, so a wrong verdict is reported before any value is
    // read.
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (c.expected) {
        // EXPECT_DOUBLE_EQ allows a few units of last-place difference, so values such as 0.0015
        // and -99999.99 match despite binary rounding.
        EXPECT_DOUBLE_EQ(*value, *c.expected) << '"' << c.text << '"';
    }
}

// The parser accepts a sign, surrounding blanks, tabs or CR, a point at either end, and an
// exponent in either case with a sign. It rejects empty text, a lone sign or point, commas, inner
// blanks, hex, inf, nan, a bare exponent, a doubled sign and trailing letters. 1e-400 underflows
// to 0 and is accepted, while 1e400 overflows and is rejected.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalNumberTest,
                         ::testing::Values(NumberCase{"12", 12.0}, NumberCase{"-12.5", -12.5}, NumberCase{"+3", 3.0},
                                           NumberCase{"  7.25  ", 7.25}, NumberCase{"\t1\r", 1.0},
                                           NumberCase{"1.", 1.0}, NumberCase{".5", 0.5}, NumberCase{"1.5e3", 1500.0},
                                           NumberCase{"1.5E-3", 0.0015}, NumberCase{"-1E+32", -1e32},
                                           NumberCase{"-99999.99", -99999.99},
                                           NumberCase{"1e-400", 0.0},          // too small: zero
                                           NumberCase{"1e400", std::nullopt},  // too large: not a number
                                           NumberCase{"", std::nullopt}, NumberCase{"   ", std::nullopt},
                                           NumberCase{".", std::nullopt}, NumberCase{"-", std::nullopt},
                                           NumberCase{"1.2.3", std::nullopt}, NumberCase{"1,5", std::nullopt},
                                           NumberCase{"1 000", std::nullopt}, NumberCase{"0x10", std::nullopt},
                                           NumberCase{"inf", std::nullopt}, NumberCase{"nan", std::nullopt},
                                           NumberCase{"1e", std::nullopt}, NumberCase{"e5", std::nullopt},
                                           NumberCase{"+-1", std::nullopt}, NumberCase{"12abc", std::nullopt}));

// The second argument sets the decimal separator; with ',' set, a point is no longer accepted.
TEST(DecimalNumber, HonoursAnotherSeparator)
{
    EXPECT_EQ(ParseDecimalNumber("1,5", ','), 1.5);
    EXPECT_EQ(ParseDecimalNumber("-2,25e1", ','), -22.5);
    EXPECT_FALSE(ParseDecimalNumber("1.5", ','));
}

// 2147483647 is the largest 32-bit int, so one more is rejected; the 64-bit variant takes
// 9000000000.
TEST(DecimalInteger, ReadsSignAndDigitsWithin32Bits)
{
    EXPECT_EQ(ParseDecimalInteger("42"), 42);
    EXPECT_EQ(ParseDecimalInteger(" -7 "), -7);
    EXPECT_EQ(ParseDecimalInteger("+7"), 7);
    EXPECT_EQ(ParseDecimalInteger("2147483647"), 2147483647);
    EXPECT_FALSE(ParseDecimalInteger("2147483648"));
    EXPECT_FALSE(ParseDecimalInteger("1.0"));
    EXPECT_FALSE(ParseDecimalInteger("1e3"));
    EXPECT_FALSE(ParseDecimalInteger("$FF"));
    EXPECT_FALSE(ParseDecimalInteger(""));
    EXPECT_FALSE(ParseDecimalInteger("+-1"));
    EXPECT_EQ(ParseDecimalInteger64("9000000000"), 9000000000LL);
}

}  // namespace
}  // namespace vorlix
