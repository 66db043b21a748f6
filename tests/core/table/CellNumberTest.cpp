// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/table/CellNumber.h"
#include "core/table/TextBuffer.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// The fast reader must agree with the general one on every text, including where it hands over to it.
TEST(CellNumber, AgreesWithTheGeneralReader)
{
    // The texts cover signs alone, a lone point, empty and padded text, exponents, hex, inf and
    // nan, misplaced characters, and digit runs at and beyond what a double holds exactly
    // ("9007199254740993"). These are the places where a fast path is likely to hand over to the
    // general reader.
    const char* texts[] = {"0",
                           "-0.0",
                           "+5",
                           "1.",
                           ".5",
                           ".",
                           "-",
                           "",
                           "6431234.56",
                           "0.000001",
                           "00012.50",
                           "123456789012345",
                           "1234567890123456",
                           "0.1234567890123456789",
                           " 7 ",
                           "1e5",
                           "1.5E-3",
                           "-99999.99",
                           "-99999",
                           "12a",
                           "1..2",
                           "--1",
                           "0x10",
                           "9007199254740993",
                           "3.14159265358979",
                           "inf",
                           "nan"};
    for (const char* text : texts) {
        const auto fast = ParseCellNumber(text);
        const auto general = ParseDecimalNumber(text);
        // Both readers must accept or refuse the same texts. Where both accept, the values must be
        // the very same double.
        ASSERT_EQ(fast.has_value(), general.has_value()) << text;
        if (fast) {
            EXPECT_EQ(*fast, *general) << text;
        }
    }
}

TEST(CellNumber, AgreesOnRandomDecimals)
{
    // The fixed seed makes the 20000 texts the same on every run, so a failure can be reproduced.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 18);
    for (int i = 0; i < 20000; ++i) {
        // Odd rounds are negative, and two rounds in three get a fraction. Each part has 1 to 18
        // digits, so the texts reach lengths that a single fast accumulation cannot hold exactly.
        std::string text = i % 2 ? "-" : "";
        const int whole = length(random);
        for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + digit(random));
        if (i % 3) {
            text += '.';
            const int fraction = length(random);
            for (int k = 0; k < fraction; ++k) text += static_cast<char>('0' + digit(random));
        }
        ASSERT_EQ(ParseCellNumber(text), ParseDecimalNumber(text)) << text;
        // The float read without a division is the float of the exact double, and reading eight digits at a
        // time (from a buffer that may be read past the text) gives the same as the digit-by-digit read.
        const CellNumberShape shape = ReadCellNumber(text);
        ASSERT_EQ(shape.FloatValue(), static_cast<float>(*ParseDecimalNumber(text))) << text;
        // Copying into a TextBuffer gives the read-ahead reader storage it may read past the end
        // of the text, which a plain std::string does not promise.
        const auto buffer = TextBuffer::Copy(text);
        const CellNumberShape ahead = ReadCellNumberReadingAhead(buffer->view());
        ASSERT_TRUE(ahead.isNumber) << text;
        ASSERT_EQ(ahead.Value(), shape.Value()) << text;
        ASSERT_EQ(ahead.point, shape.point) << text;
        ASSERT_EQ(ahead.digitsOnly, shape.digitsOnly) << text;
    }
}

TEST(CellNumber, ShapesAndExactComparison)
{
    // The fields are the expected shape: whether the text is a number, the position of its point,
    // whether it has an exponent, whether it is digits only, and whether it equals -99999 exactly.
    struct Case {
        const char* text;
        bool number;
        std::size_t point;
        bool exponent;
        bool digitsOnly;
        bool minus99999;
    };
    const Case cases[] = {
        {"-99999", true, std::string_view::npos, false, true, true},
        {"-99999.000", true, 6, false, false, true},
        {"-99999.001", true, 6, false, false, false},  // rounds to the same float, but is not -99999
        {"-9.9999e4", true, 2, true, false, true},
        {"99999", true, std::string_view::npos, false, true, false},
        {"12.", true, 2, false, false, false},
        {"1e", false, std::string_view::npos, true, false, false},
        {"a1", false, std::string_view::npos, false, false, false},
        {"0012345678901234567", true, std::string_view::npos, false, true, false},
    };
    for (const Case& c : cases) {
        // Both readers run on each case, so the read-ahead path must report the same shape as the
        // plain one.
        for (bool ahead : {false, true}) {
            const auto buffer = TextBuffer::Copy(c.text);
            const CellNumberShape shape =
                ahead ? ReadCellNumberReadingAhead(buffer->view()) : ReadCellNumber(buffer->view());
            EXPECT_EQ(shape.isNumber, c.number) << c.text;
            if (!c.number) continue;
            EXPECT_EQ(shape.point, c.point) << c.text;
            EXPECT_EQ(shape.exponent, c.exponent) << c.text;
            EXPECT_EQ(shape.digitsOnly, c.digitsOnly) << c.text;
            EXPECT_EQ(shape.Equals(-99999), c.minus99999) << c.text;
        }
    }
}

}  // namespace
}  // namespace vorlix
