// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "core/util/CommaText.h"
#include "core/util/NumberText.h"
#include "core/util/TextEncoding.h"
#include "core/util/Version.h"

namespace vorlix {
namespace {

// Well-formed UTF-8 sequences are kept; any other byte is read as one Windows-1252 character and
// written as its own UTF-8 sequence, so the two bytes of an overlong form become four bytes.
TEST(TextEncoding, KeepsValidUtf8AndReadsTheRestAsWindows1252)
{
    EXPECT_EQ(EightBitToUtf8("plain"), "plain");
    EXPECT_EQ(EightBitToUtf8("Ums\xC3\xA4tze"), "Ums\xC3\xA4tze");              // valid UTF-8 stays
    EXPECT_EQ(EightBitToUtf8("Ums\xE4tze"), "Ums\xC3\xA4tze");                  // a lone 0xE4 is "ä" in 1252
    EXPECT_EQ(EightBitToUtf8("\x80 \x96"), "\xE2\x82\xAC \xE2\x80\x93");        // euro sign, en dash
    EXPECT_EQ(EightBitToUtf8("\xC0\xAF"), "\xC3\x80\xC2\xAF");                  // overlong form is not UTF-8
    EXPECT_EQ(EightBitToUtf8("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xE2\x82\xAC");  // surrogate is not UTF-8
}

// Bytes 1 to 255 go through UTF-8 and back unchanged, so each of them has a character that maps
// back to it; byte 0 is left out.
TEST(TextEncoding, Windows1252RoundTrip)
{
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    // A character outside Windows-1252 becomes '?'.
    EXPECT_EQ(Utf8ToCp1252("\xE2\x88\x9A"), "?");  // square root sign has no byte in 1252
}

// An item is quoted when it holds a blank, comma, quote or tab, or when it is empty, and inner
// quotes are doubled. A trailing empty item leaves just a trailing comma, a lone empty item
// becomes "", and an empty list gives empty text.
TEST(CommaText, QuotesOnlyWhatNeedsQuotes)
{
    EXPECT_EQ(JoinCommaText({"a", "b c", "d,e", "say \"hi\"", ""}), "a,\"b c\",\"d,e\",\"say \"\"hi\"\"\",");
    EXPECT_EQ(JoinCommaText({""}), "\"\"");
    EXPECT_EQ(JoinCommaText({}), "");
    EXPECT_EQ(JoinCommaText({"tab\there"}), "\"tab\there\"");
}

// Splitting undoes joining, including backslashes, empty items at either end, and items with
// quotes or commas.
TEST(CommaText, SplitsWhatJoinWrote)
{
    const std::vector<std::vector<std::string>> lists = {
        {"C:\\data\\a b.csv", "/home/x/y.csv", "plain"}, {"", "x"}, {"x", ""}, {"\"quoted\"", "a,b"}, {""}};
    for (const auto& list : lists) EXPECT_EQ(SplitCommaText(JoinCommaText(list)), list);
}

// Outside quotes, blanks separate items just as commas do, and empty text gives an empty list.
TEST(CommaText, BlanksSeparateUnquotedItems)
{
    EXPECT_EQ(SplitCommaText("a b , c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SplitCommaText(""), std::vector<std::string>{});
}

// Fifteen significant digits are shown, so 0.1f shows its float error. Exponents use a capital E
// with no plus sign or padding, and negative zero shows as "0".
TEST(GeneralNumberText, ShowsFifteenDigitsAndShortExponents)
{
    EXPECT_EQ(GeneralNumberText(0.1f), "0.100000001490116");
    EXPECT_EQ(GeneralNumberText(444.555), "444.555");
    EXPECT_EQ(GeneralNumberText(-999999.875f), "-999999.875");
    EXPECT_EQ(GeneralNumberText(1e-5), "1E-5");
    EXPECT_EQ(GeneralNumberText(1.5e20), "1.5E20");
    EXPECT_EQ(GeneralNumberText(123456789012345.0), "123456789012345");
    EXPECT_EQ(GeneralNumberText(0.0), "0");
    EXPECT_EQ(GeneralNumberText(-0.0), "0");
}

// The count picks how many leading parts are shown after the prefix; 0, or any count outside 1 to
// 4, shows all four.
TEST(Version, FormatsOneToFourParts)
{
    const VersionParts v{2, 3, 0, 41};
    EXPECT_EQ(VersionText("v", 4, v), "v2.3.0.41");
    EXPECT_EQ(VersionText("", 2, v), "2.3");
    EXPECT_EQ(VersionText("v", 1, v), "v2");
    EXPECT_EQ(VersionText("v", 3, v), "v2.3.0");
    EXPECT_EQ(VersionText("v", 0, v), "v2.3.0.41");  // any other count: four parts
    EXPECT_EQ(ApplicationTitle(), "Database Viewer: " + VersionText());
}

}  // namespace
}  // namespace vorlix
