// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/table/CellNumber.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// The fast reader must agree with the general one on every text, including where it hands over to it.
TEST(CellNumber, AgreesWithTheGeneralReader)
{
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
        ASSERT_EQ(fast.has_value(), general.has_value()) << text;
        if (fast) {
            EXPECT_EQ(*fast, *general) << text;
        }
    }
}

TEST(CellNumber, AgreesOnRandomDecimals)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 18);
    for (int i = 0; i < 20000; ++i) {
        std::string text = i % 2 ? "-" : "";
        const int whole = length(random);
        for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + digit(random));
        if (i % 3) {
            text += '.';
            const int fraction = length(random);
            for (int k = 0; k < fraction; ++k) text += static_cast<char>('0' + digit(random));
        }
        ASSERT_EQ(ParseCellNumber(text), ParseDecimalNumber(text)) << text;
    }
}

}  // namespace
}  // namespace vorlix
