// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <cmath>

#include "core/geo/VEC.h"

namespace vorlix {
namespace {

// Each case runs a segment from (x1, y1) to (x2, y2) and gives the expected bearing in degrees
// clockwise from the +y axis, with the compass label and its opposite, both padded with a space on
// each side. Worked boundaries: a bearing of 359.94 (one unit west over 1000 north) and one of 11
// degrees still read " N ", while 12 degrees reads " NNE ", so the N sector ends between 11 and 12
// degrees.
TEST(VEC, BearingsAndCompassLabels)
{
    struct Case {
        double x1, y1, x2, y2;
        double bearing;
        const char* direction;
        const char* reverse;
    } cases[] = {
        {0, 0, 0, 100, 0, " N ", " S "},
        {0, 0, 100, 100, 45, " NE ", " SW "},
        {0, 0, 100, 0, 90, " E ", " W "},
        {0, 0, 0, -100, 180, " S ", " N "},
        {0, 0, -100, 0, 270, " W ", " E "},
        {0, 0, -100 * std::sin(22.5 * M_PI / 180), -100 * std::cos(22.5 * M_PI / 180), 202.5, " SSW ", " NNE "},
        {0, 0, -1, 1000, 359.94270417, " N ", " S "},
        {0, 0, 100 * std::sin(11.0 * M_PI / 180), 100 * std::cos(11.0 * M_PI / 180), 11.0, " N ", " S "},
        {0, 0, 100 * std::sin(12.0 * M_PI / 180), 100 * std::cos(12.0 * M_PI / 180), 12.0, " NNE ", " SSW "},
        {5, 5, 5, 5, 90, " E ", " W "},  // coinciding points: length 0.0001 and acos(0)
    };
    for (const Case& c : cases) {
        const VEC v(c.x1, c.y1, c.x2, c.y2);
        // The failure message carries the end point, so a failing row of the table can be
        // identified.
        EXPECT_NEAR(v.bearing, c.bearing, 1e-6) << c.x2 << "," << c.y2;
        EXPECT_EQ(v.direction, c.direction) << v.bearing;
        EXPECT_EQ(v.reverse, c.reverse) << v.bearing;
        // Every case, the coinciding points included, is expected to produce a valid vector.
        EXPECT_EQ(v.valid, 1);
    }
}

// A 3-4-5 triangle scaled by ten: dx 30 and dy 40 give length 50, slot 2 holds the midpoint
// ((100+130)/2, (200+240)/2) = (115, 220), and slot 3 holds the differences.
TEST(VEC, LengthMidPointAndDifferences)
{
    const VEC v(100, 200, 130, 240);
    EXPECT_DOUBLE_EQ(v.length, 50.0);
    EXPECT_DOUBLE_EQ(v.x[2], 115.0);
    EXPECT_DOUBLE_EQ(v.y[2], 220.0);
    EXPECT_DOUBLE_EQ(v.x[3], 30.0);
    EXPECT_DOUBLE_EQ(v.y[3], 40.0);
    // A zero-length segment reports 0.0001, not 0.
    EXPECT_DOUBLE_EQ(VEC(3, 3, 3, 3).length, 0.0001);

    // A default-constructed VEC fills all four slots with -99999, is not valid and has no label.
    const VEC unset;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(unset.x[i], -99999.0);
        EXPECT_EQ(unset.y[i], -99999.0);
    }
    EXPECT_EQ(unset.valid, 0);
    EXPECT_TRUE(unset.direction.empty());
}

// The second argument picks the slot to measure from along the bearing: 0 the start (0+50 = 50), 1
// the end (100+10 = 110), 2 the midpoint (50-10 = 40).
TEST(VEC, PointAlongFromEachEnd)
{
    const VEC east(0, 0, 100, 0);
    double x = 7, y = 7;
    ASSERT_TRUE(east.pointAlong(50, 0, x, y));
    EXPECT_NEAR(x, 50.0, 1e-5);
    EXPECT_NEAR(y, 0.0, 1e-5) << "cos of 90 degrees taken in single precision";
    ASSERT_TRUE(east.pointAlong(10, 1, x, y));
    EXPECT_NEAR(x, 110.0, 1e-5);
    ASSERT_TRUE(east.pointAlong(-10, 2, x, y));
    EXPECT_NEAR(x, 40.0, 1e-5);

    // The inputs are reset to a known value so that the checks below show the refused slots 3 and
    // -1 write nothing.
    x = y = 7;
    EXPECT_FALSE(east.pointAlong(50, 3, x, y));
    EXPECT_FALSE(east.pointAlong(50, -1, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
}

TEST(VEC, DirectionText)
{
    const VEC north(0, 0, 0, 10);
    // false gives the label alone; true appends the reverse label, so " N " + " S " becomes " N  S
    // ".
    EXPECT_EQ(north.directionText(false), " N ");
    EXPECT_EQ(north.directionText(true), " N  S ");
}

}  // namespace
}  // namespace vorlix
