// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <string>

#include "core/db/JetValues.h"
#include "core/db/OleDate.h"

namespace vorlix::db {
namespace {

struct SerialCase {
    double serial;
    const char* text;
};

class SerialDate : public ::testing::TestWithParam<SerialCase> {};

TEST_P(SerialDate, ConvertsBothWays)
{
    // Each case is checked in both directions: the serial must give the text, and that text parsed
    // and rebuilt must give the same serial back within 1e-9 of a day.
    EXPECT_EQ(OleDate::ToText(GetParam().serial), GetParam().text);
    // An empty text marks a serial with no date, so there is nothing to parse back.
    if (*GetParam().text == '\0') return;
    const auto parts = OleDate::ParseText(GetParam().text);
    ASSERT_TRUE(parts.has_value());
    // FromParts returns an optional, and dereferencing it assumes the parsed parts lie in range.
    EXPECT_NEAR(*OleDate::FromParts(*parts), GetParam().serial, 1e-9);
}

// Serial 0 is 1899-12-30 and 2 is 1900-01-01. For -1.25 the day part -1 gives 1899-12-29, and the
// 0.25 day counts forward to 06:00:00. The values 2958465 and -657434 are the last and first
// serials that still give text.
INSTANTIATE_TEST_SUITE_P(
    Calendar, SerialDate,
    ::testing::Values(SerialCase{0.0, "1899-12-30"}, SerialCase{2.0, "1900-01-01"}, SerialCase{27293.0, "1974-09-21"},
                      SerialCase{44532.5, "2021-12-02 12:00:00"},
                      // Before 1899-12-30 the day counts backwards and the fraction still forwards.
                      SerialCase{-1.25, "1899-12-29 06:00:00"}, SerialCase{-115858.0, "1582-10-15"},
                      SerialCase{-657434.0, "0100-01-01"}, SerialCase{2958465.0, "9999-12-31"},
                      // Outside Access's range, NaN: no date.
                      SerialCase{2958466.0, ""}, SerialCase{-657435.0, ""}, SerialCase{0.0 / 0.0, ""}));

TEST(OleDate, RoundsToTheSecondAndCarriesIntoTheNextDay)
{
    // -0.5 and 0.5 are the same moment (the day part of both is 1899-12-30).
    EXPECT_EQ(OleDate::ToText(-0.5), "1899-12-30 12:00:00");
    // 86399.6 seconds rounds to 86400, which carries into 1900-01-01; a time of exactly midnight
    // is left off the text.
    EXPECT_EQ(OleDate::ToText(1.0 + 86399.6 / 86400.0), "1900-01-01");
    // 3661.2 seconds rounds down to 3661, which is 1 h 1 min 1 s.
    EXPECT_EQ(OleDate::ToText(1.0 + 3661.2 / 86400.0), "1899-12-31 01:01:01");
}

struct ParseCase {
    const char* text;
    const char* normalised;  // "" when it is not a date
};

class DateText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DateText, ReadsTheWaysUsersWriteDates)
{
    // ToText of the parsed parts gives a normalised form, so many written forms can be compared
    // against one expected text.
    const auto parts = OleDate::ParseText(GetParam().text);
    if (*GetParam().normalised == '\0') {
        EXPECT_FALSE(parts.has_value()) << GetParam().text;
        return;
    }
    ASSERT_TRUE(parts.has_value()) << GetParam().text;
    EXPECT_EQ(OleDate::ToText(*parts), GetParam().normalised);
}

// Two-digit years expand as 20 to 2020 and 95 to 1995. A time with no date lands on 1899-12-30,
// and the seconds 12.3456789 end up as 12. A three-digit year, 29 February 2021, month 13, hour
// 25, trailing words and empty text are all refused.
INSTANTIATE_TEST_SUITE_P(
    Forms, DateText,
    ::testing::Values(ParseCase{"2020-01-15", "2020-01-15"}, ParseCase{" 2020-01-15T08:30 ", "2020-01-15 08:30:00"},
                      ParseCase{"1/15/2020", "2020-01-15"}, ParseCase{"1/15/20 1:05 PM", "2020-01-15 13:05:00"},
                      ParseCase{"12/31/95", "1995-12-31"}, ParseCase{"12:00 AM", "1899-12-30"},
                      ParseCase{"2021-06-14 22:45:12.3456789", "2021-06-14 22:45:12"}, ParseCase{"2/29/2021", ""},
                      ParseCase{"2021-13-01", ""}, ParseCase{"25:00", ""}, ParseCase{"1/2/345", ""},
                      ParseCase{"today", ""}, ParseCase{"", ""}, ParseCase{"2020-01-15 x", ""}));

TEST(JetValues, DecodesCompressedAndPlainUnicodeText)
{
    // Plain UTF-16LE, with a surrogate pair (U+1F600).
    const std::string plain(
        "a\0\x3D\xD8\x00\xDE"
        "a\0",
        8);
    // The bytes 3D D8 00 DE are the units D83D and DE00, which pair to U+1F600 and become four
    // UTF-8 bytes.
    EXPECT_EQ(JetValues::DecodeUnicodeText(plain),
              "a\xF0\x9F\x98\x80"
              "a");
    // Compressed: FF FE, one-byte Latin-1 characters, 00 switches to UTF-16 units and back.
    const std::string compressed(
        "\xFF\xFE"
        "\xE4k\0\x1F\x04\0!",
        9);
    // E4 is read as Latin-1 and becomes C3 A4. The first 00 switches to two-byte units, so 1F 04
    // reads as U+041F (D0 9F), and the next 00 switches back for '!'.
    EXPECT_EQ(JetValues::DecodeUnicodeText(compressed), "\xC3\xA4k\xD0\x9F!");  // "äkП!"
    // An unpaired surrogate and an odd trailing byte do not break the text.
    EXPECT_EQ(JetValues::DecodeUnicodeText(std::string("\x00\xD8x\0y", 5)), "\xEF\xBF\xBDx");
    EXPECT_EQ(JetValues::DecodeUnicodeText(""), "");
}

TEST(JetValues, DecodesNumericMoneyAndGuid)
{
    // 50.325000 with scale 6: magnitude 50325000 in the last of the four words.
    std::string numeric(17, '\0');
    // This takes 17 bytes, with the sign in byte 0. Bytes 13 to 16 hold the last word low byte
    // first: 08 E6 FF 02 is 0x02FFE608, which is 50325000, and dividing by 10^6 gives 50.325.
    numeric[13] = '\x08';
    numeric[14] = '\xE6';
    numeric[15] = '\xFF';
    numeric[16] = '\x02';
    EXPECT_DOUBLE_EQ(*JetValues::DecodeNumeric(numeric, 6), 50.325);
    // Setting the top bit of byte 0 changes only the sign.
    numeric[0] = '\x80';
    EXPECT_DOUBLE_EQ(*JetValues::DecodeNumeric(numeric, 6), -50.325);
    // Sixteen bytes is one short of a value, so nothing is returned.
    EXPECT_FALSE(JetValues::DecodeNumeric(numeric.substr(0, 16), 6).has_value());

    // This is an eight-byte little-endian integer in ten-thousandths: 0x88B8 is 35000, which gives
    // 3.5.
    const std::string money("\xB8\x88\x00\x00\x00\x00\x00\x00", 8);  // 35000 ten-thousandths
    EXPECT_DOUBLE_EQ(*JetValues::DecodeMoney(money), 3.5);
    // 0x...FF7748 is the two's complement of 35000, so the result is -35000 ten-thousandths, or
    // -3.5.
    const std::string negative("\x48\x77\xFF\xFF\xFF\xFF\xFF\xFF", 8);
    EXPECT_DOUBLE_EQ(*JetValues::DecodeMoney(negative), -3.5);

    const std::string guid("\x0C\xD9\xED\xE9\x55\xCE\x51\x41\xAB\xE1\xA1\xAC\xE1\x00\x75\x15", 16);
    // The first three groups are byte-reversed (0C D9 ED E9 becomes E9EDD90C, 55 CE becomes CE55,
    // 51 41 becomes 4151), and the last eight bytes are printed in order.
    EXPECT_EQ(JetValues::GuidText(guid), "{E9EDD90C-CE55-4151-ABE1-A1ACE1007515}");
    // A five-byte input gives empty text.
    EXPECT_EQ(JetValues::GuidText("short"), "");
}

}  // namespace
}  // namespace vorlix::db

#include "core/db/JetProperties.h"

namespace vorlix::db {
namespace {

// Writes the low byte first. Only values below 0x10000 are encoded whole, because
// static_cast<char> keeps just the low eight bits of v >> 8.
std::string Le16(unsigned v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string Le32(unsigned v)
{
    // The low 16-bit half comes first, giving a little-endian 32-bit value.
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}
std::string Ucs2(const std::string& ascii)
{
    std::string out;
    // Each ASCII character is followed by a zero byte, which is its UTF-16LE form.
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

// A property blob: the names chunk, then one block for column "Total" with Expression and ResultType.
std::string PropertyBlob(unsigned entryLength)
{
    // Each name is a 16-bit byte length followed by UTF-16LE text; 20 is 10 characters of 2 bytes
    // each.
    std::string names = Le16(20) + Ucs2("Expression") + Le16(20) + Ucs2("ResultType");
    // A chunk's length counts its own 4-byte length and 2-byte type as well, hence 6 plus the
    // payload size. Type 0x80 is the names chunk.
    std::string namesChunk = Le32(6 + static_cast<unsigned>(names.size())) + Le16(0x80) + names;
    const std::string expression = Ucs2("[a]+[b]");
    // The first entry holds its length, two bytes, name index 0 (Expression), the value length 14
    // and the value. The second entry has length 9 (2+2+2+2+1), name index 1 (ResultType), value
    // length 1 and the value 7.
    std::string entries = Le16(entryLength) + std::string{'\0', '\x0A'} + Le16(0) +
                          Le16(static_cast<unsigned>(expression.size())) + expression + Le16(9) +
                          std::string{'\0', '\x02'} + Le16(1) + Le16(1) + std::string(1, '\x07');
    // The block is Le32(0), then the column name "Total" with its byte length 10, then the
    // entries.
    std::string block = Le32(0) + Le16(10) + Ucs2("Total") + entries;
    std::string blockChunk = Le32(6 + static_cast<unsigned>(block.size())) + Le16(0x01) + block;
    // The blob starts with the four-byte signature, followed by the names chunk and then the block
    // chunk of type 0x01.
    return std::string("MR2\0", 4) + namesChunk + blockChunk;
}

TEST(JetProperties, ReadsCalculatedColumnsAndStopsAtDamage)
{
    // 8 + 14 is the first entry's true size: 8 bytes before the value plus 7 UTF-16 characters.
    // With it the parser lands exactly on the second entry and reads ResultType 7.
    const auto columns = JetProperties::ParseColumns(PropertyBlob(8 + 14));
    ASSERT_EQ(columns.count("Total"), 1u);
    EXPECT_EQ(columns.at("Total").expression, "[a]+[b]");
    EXPECT_EQ(columns.at("Total").resultType, 7);
    // An entry length of zero would never move on; it ends the block instead.
    const auto damaged = JetProperties::ParseColumns(PropertyBlob(0));
    ASSERT_EQ(damaged.count("Total"), 1u);
    // The column is still listed, only without an expression.
    EXPECT_TRUE(damaged.at("Total").expression.empty());
    // A different signature followed by an empty chunk gives no columns.
    EXPECT_TRUE(JetProperties::ParseColumns(std::string("KKD\0", 4) + Le32(0) + Le16(0)).empty());
    // A names chunk that declares length 0 gives no columns.
    EXPECT_TRUE(JetProperties::ParseColumns(std::string("MR2\0", 4) + Le32(0) + Le16(0x80)).empty());
    // Input shorter than the four-byte signature gives no columns.
    EXPECT_TRUE(JetProperties::ParseColumns("MR").empty());
}

}  // namespace
}  // namespace vorlix::db
