// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <optional>

#include "TestSupport.h"
#include "core/colour/COLOURS.h"

namespace vorlix {
namespace {

// One sampled entry of a built-in table: the table kind, the entry index (0 to 255) and the red,
// green and blue components expected there.
struct Landmark {
    int kind;
    int entry;
    int red, green, blue;
};

// Sampled entries pin each built-in table without listing all 256 of them. The _inv tables run the
// other way: luPSEUDO_inv[0] is (255, 1, 0), which is luPSEUDO[255], and luRAINBOW_inv[255] is (0,
// 0, 255), which is luRAINBOW[0]. The grey table climbs one step per entry until entry 255, which
// is (255, 255, 254) rather than a plain grey.
TEST(COLOURS, BuiltInTablesHitTheirLandmarks)
{
    const Landmark landmarks[] = {
        {COLOURS::luPSEUDO, 0, 0, 0, 255},      {COLOURS::luPSEUDO, 85, 0, 255, 255},
        {COLOURS::luPSEUDO, 86, 3, 255, 253},   {COLOURS::luPSEUDO, 169, 252, 255, 4},
        {COLOURS::luPSEUDO, 170, 255, 255, 0},  {COLOURS::luPSEUDO, 171, 255, 253, 0},
        {COLOURS::luPSEUDO, 172, 255, 250, 0},  {COLOURS::luPSEUDO, 255, 255, 1, 0},
        {COLOURS::luRAINBOW, 0, 0, 0, 255},     {COLOURS::luRAINBOW, 1, 0, 3, 255},
        {COLOURS::luRAINBOW, 2, 0, 7, 255},     {COLOURS::luRAINBOW, 63, 0, 251, 255},
        {COLOURS::luRAINBOW, 64, 0, 255, 251},  {COLOURS::luRAINBOW, 126, 0, 255, 3},
        {COLOURS::luRAINBOW, 127, 0, 255, 0},   {COLOURS::luRAINBOW, 128, 3, 255, 0},
        {COLOURS::luRAINBOW, 129, 7, 255, 0},   {COLOURS::luRAINBOW, 134, 26, 255, 0},
        {COLOURS::luRAINBOW, 147, 77, 255, 0},  {COLOURS::luRAINBOW, 159, 126, 255, 0},
        {COLOURS::luRAINBOW, 160, 129, 255, 0}, {COLOURS::luRAINBOW, 161, 133, 255, 0},
        {COLOURS::luRAINBOW, 173, 180, 255, 0}, {COLOURS::luRAINBOW, 186, 231, 255, 0},
        {COLOURS::luRAINBOW, 192, 255, 255, 0}, {COLOURS::luRAINBOW, 193, 255, 251, 0},
        {COLOURS::luRAINBOW, 203, 255, 210, 0}, {COLOURS::luRAINBOW, 224, 255, 124, 0},
        {COLOURS::luRAINBOW, 245, 255, 39, 0},  {COLOURS::luRAINBOW, 254, 255, 3, 0},
        {COLOURS::luRAINBOW, 255, 255, 0, 0},   {COLOURS::luGREY, 0, 0, 0, 0},
        {COLOURS::luGREY, 254, 254, 254, 254},  {COLOURS::luGREY, 255, 255, 255, 254},
        {COLOURS::luPSEUDO_inv, 0, 255, 1, 0},  {COLOURS::luPSEUDO_inv, 255, 0, 0, 255},
        {COLOURS::luRAINBOW_inv, 0, 255, 0, 0}, {COLOURS::luRAINBOW_inv, 255, 0, 0, 255},
    };
    // The size is asserted before indexing, so a short table stops the test instead of reading
    // past its end.
    for (const Landmark& l : landmarks) {
        const std::vector<Colour> table = COLOURS::BuiltInTable(l.kind);
        ASSERT_EQ(table.size(), 256u);
        EXPECT_EQ(table[l.entry], MakeColour(l.red, l.green, l.blue))
            << COLOURS::kTableNames[l.kind] << " entry " << l.entry;
    }
    // Red sits in the lowest byte.
    EXPECT_EQ(COLOURS::BuiltInTable(COLOURS::luRAINBOW)[255], 0x0000FFu);
    // MakeColour(0, 0, 255) packs as 0xFF0000 and MakeColour(255, 0, 0) as 0x0000FF, so blue sits
    // in the third byte.
    EXPECT_EQ(COLOURS::BuiltInTable(COLOURS::luPSEUDO)[0], 0xFF0000u);
}

// A table may be reversed by its kind (1 and 3 are the _inv tables), by the invert flag, or by
// both, and both do not reverse it twice. Grey has no reversed kind, so its reversed table is
// built here by hand. An unknown kind such as 9 falls back to the pseudo table. A freshly made
// COLOURS has no range: its minimum starts above its maximum and Valid() is false.
TEST(COLOURS, SelectTableFollowsKindAndInvert)
{
    const auto pseudo = COLOURS::BuiltInTable(COLOURS::luPSEUDO);
    const auto pseudoReversed = COLOURS::BuiltInTable(COLOURS::luPSEUDO_inv);
    const auto rainbow = COLOURS::BuiltInTable(COLOURS::luRAINBOW);
    const auto rainbowReversed = COLOURS::BuiltInTable(COLOURS::luRAINBOW_inv);
    auto grey = COLOURS::BuiltInTable(COLOURS::luGREY);
    const auto greyReversed = std::vector<Colour>(grey.rbegin(), grey.rend());
    struct Case {
        int kind;
        bool invert;
        const std::vector<Colour>* expected;
    } cases[] = {
        {0, false, &pseudo},  {0, true, &pseudoReversed},  {1, false, &pseudoReversed},  {1, true, &pseudoReversed},
        {2, false, &rainbow}, {2, true, &rainbowReversed}, {3, false, &rainbowReversed}, {3, true, &rainbowReversed},
        {4, false, &grey},    {4, true, &greyReversed},    {9, false, &pseudo},          {9, true, &pseudoReversed},
    };
    for (const Case& c : cases) {
        COLOURS colours(c.kind, c.invert);
        EXPECT_EQ(colours.Table(), *c.expected) << "kind " << c.kind << " invert " << c.invert;
        EXPECT_FALSE(colours.Valid());
        EXPECT_EQ(colours.Minimum(), 1.0e32f);
        EXPECT_EQ(colours.Maximum(), -1.0e32f);
    }
}

// With the range 0..255 and 256 entries, a value's index equals the value, so 100 picks
// Table()[100]. ColourOf clamps to the first and last entries, while IndexOf returns the unclamped
// index, so 510 gives 510. A reversed range such as 10..0 maps 10 to the first entry. Before any
// range is set, after a zero-width SetRange and after SelectTable, ColourOf answers 0 (black).
TEST(COLOURS, ColourOfMapsTheRangeOntoTheTable)
{
    COLOURS colours(COLOURS::luPSEUDO, false);
    EXPECT_EQ(colours.ColourOf(10.0f, false), 0u) << "no range yet: black";
    ASSERT_TRUE(colours.SetRange(0.0f, 255.0f));
    const Colour first = MakeColour(0, 0, 255);
    const Colour last = MakeColour(255, 1, 0);
    EXPECT_EQ(colours.ColourOf(0.0f, false), first);
    EXPECT_EQ(colours.ColourOf(255.0f, false), last);
    EXPECT_EQ(colours.ColourOf(-10.0f, false), first);
    EXPECT_EQ(colours.ColourOf(1000.0f, false), last);
    EXPECT_EQ(colours.ColourOf(100.0f, false), colours.Table()[100]);
    // The mirror reads the table backwards.
    EXPECT_EQ(colours.ColourOf(0.0f, true), last);
    EXPECT_EQ(colours.ColourOf(255.0f, true), first);
    EXPECT_EQ(colours.IndexOf(-10.0f), -10) << "the index is not clamped";
    EXPECT_EQ(colours.IndexOf(510.0f), 510);

    // A reversed range runs the other way.
    ASSERT_TRUE(colours.SetRange(10.0f, 0.0f));
    EXPECT_EQ(colours.ColourOf(10.0f, false), first);
    EXPECT_EQ(colours.ColourOf(0.0f, false), last);

    // A range of zero width is unusable: everything is black, and a new table selection forgets the range.
    EXPECT_FALSE(colours.SetRange(5.0f, 5.0f));
    EXPECT_EQ(colours.ColourOf(5.0f, false), 0u);
    EXPECT_EQ(colours.IndexOf(5.0f), 0);
    ASSERT_TRUE(colours.SetRange(0.0f, 1.0f));
    // Choosing a table forgets the range set just before, so Valid() turns false again.
    colours.SelectTable(COLOURS::luGREY, false);
    EXPECT_FALSE(colours.Valid());
}

// NaN cannot be placed and takes entry 0. Infinity is clamped to the last entry like any large
// value. 3.0e38 in the range 0..1 gives an index too big for an int, and IndexOf reports 0 for it.
// The range -3.0e38..3.0e38 has a width of 6.0e38, which is more than a float can hold, yet its
// upper end still reaches the last entry.
TEST(COLOURS, ValuesThatCannotBePlacedTakeTheFirstEntry)
{
    COLOURS colours(COLOURS::luGREY, false);
    ASSERT_TRUE(colours.SetRange(0.0f, 1.0f));
    EXPECT_EQ(colours.ColourOf(std::numeric_limits<float>::quiet_NaN(), false), MakeColour(0, 0, 0));
    EXPECT_EQ(colours.ColourOf(std::numeric_limits<float>::infinity(), false), MakeColour(255, 255, 254));
    EXPECT_EQ(colours.IndexOf(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(colours.IndexOf(3.0e38f), 0) << "an index beyond an integer is 0";
    // A range wider than a float holds still places its ends.
    ASSERT_TRUE(colours.SetRange(-3.0e38f, 3.0e38f));
    EXPECT_EQ(colours.ColourOf(3.0e38f, false), MakeColour(255, 255, 254));
}

// A colour file gives a table as long as its entry rows, here three, and keeps the range set
// before. The index is still worked out from the range and then clamped to this shorter table. In
// the range 0..255, the value 2 gives index 2, the last entry, and 200 gives index 200, clamped to
// entry 2.
TEST(COLOURS, ColourFileGivesOneEntryPerEntryRow)
{
    const std::string lut = test::DataFile("colour/three_entries.lut").string();
    COLOURS colours(COLOURS::luPSEUDO, false);
    ASSERT_TRUE(colours.SetRange(0.0f, 255.0f));
    ASSERT_TRUE(colours.LoadTable(lut, false));
    EXPECT_EQ(colours.Table(),
              (std::vector<Colour>{MakeColour(255, 128, 0), MakeColour(0, 255, 0), MakeColour(1, 1, 255)}));
    EXPECT_TRUE(colours.Valid()) << "a colour file keeps the range";
    EXPECT_EQ(colours.ColourOf(0.0f, false), MakeColour(255, 128, 0));
    EXPECT_EQ(colours.ColourOf(2.0f, false), MakeColour(1, 1, 255));
    EXPECT_EQ(colours.ColourOf(200.0f, false), MakeColour(1, 1, 255)) << "the upper range takes the last entry";

    // With invert set, the same file loads in reverse row order.
    ASSERT_TRUE(colours.LoadTable(lut, true));
    EXPECT_EQ(colours.Table().front(), MakeColour(1, 1, 255));
    EXPECT_EQ(colours.Table().back(), MakeColour(255, 128, 0));
}

// A built-in table can be loaded by name. Inverted grey starts at (255, 255, 254) and ends at
// black. A name that is neither a table nor a file reports success and leaves the table as it was.
TEST(COLOURS, LoadTableByNameOrNothing)
{
    COLOURS colours(COLOURS::luPSEUDO, false);
    ASSERT_TRUE(colours.LoadTable("LUgrey", true));
    ASSERT_EQ(colours.Table().size(), 256u);
    EXPECT_EQ(colours.Table()[0], MakeColour(255, 255, 254));
    EXPECT_EQ(colours.Table()[1], MakeColour(254, 254, 254));
    EXPECT_EQ(colours.Table()[255], MakeColour(0, 0, 0));

    const std::vector<Colour> before = colours.Table();
    EXPECT_TRUE(colours.LoadTable("no such table or file", false));
    EXPECT_EQ(colours.Table(), before);
}

// A refused file gives a Failed status that quotes the file's name. The status carries a line
// number only when one row is at fault, and the table the object held before, rainbow here, stays
// in place.
TEST(COLOURS, BadColourFilesAreRefusedAndChangeNothing)
{
    struct Case {
        const char* file;
        const char* message;
        std::optional<std::int64_t> line;
    } cases[] = {
        {"colour/bad_component.lut", "bad_component.lut\", line 3: an entry needs red, green and blue", 3},
        {"colour/no_entries.lut", "no_entries.lut\" holds no colour entries.", std::nullopt},
    };
    for (const Case& c : cases) {
        COLOURS colours(COLOURS::luRAINBOW, false);
        const Status status = colours.LoadTable(test::DataFile(c.file).string(), false);
        EXPECT_EQ(status.kind(), StatusKind::Failed);
        EXPECT_NE(status.message().find(c.message), std::string::npos) << status.message();
        EXPECT_EQ(status.line(), c.line) << c.file;
        EXPECT_EQ(colours.Table(), COLOURS::BuiltInTable(COLOURS::luRAINBOW));
    }
}

// Over 0..4096 the bars run at the values 0, 1, …, 4094, which is 4095 bars, each coloured as
// ColourOf would colour its value.
TEST(COLOURS, ColourBarStopsOneStepBelowTheMaximum)
{
    COLOURS colours(COLOURS::luPSEUDO, false);
    ASSERT_TRUE(colours.SetRange(0.0f, 4096.0f));
    const auto bars = colours.ColourBar();
    ASSERT_EQ(bars.size(), 4095u);
    EXPECT_EQ(bars.front().value, 0.0f);
    EXPECT_EQ(bars.front().colour, MakeColour(0, 0, 255));
    EXPECT_EQ(bars.back().value, 4094.0f);
    EXPECT_EQ(bars.back().colour, colours.ColourOf(4094.0f, false));
}

// Each background gets a fixed readable colour: blue gets yellow, white gets black, and a light
// bluish grey gets pure green.
TEST(COLOURS, ContrastColourIsReadableOnTheBackground)
{
    EXPECT_EQ(COLOURS::ContrastColour(MakeColour(0, 0, 255)), MakeColour(255, 255, 0));
    EXPECT_EQ(COLOURS::ContrastColour(MakeColour(255, 255, 255)), MakeColour(0, 0, 0));
    EXPECT_EQ(COLOURS::ContrastColour(MakeColour(220, 219, 230)), MakeColour(0, 255, 0));
}

}  // namespace
}  // namespace vorlix
