// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "core/geo/POLYGON.h"

namespace vorlix {
namespace {

// Adding the vertices one at a time through addVertex updates the extents exactly as loading a
// feature would.
POLYGON Feature(const std::vector<Vertex>& vertices)
{
    POLYGON p;
    for (const Vertex& v : vertices) p.addVertex(v);
    return p;
}

TEST(POLYGON, AddVertexKeepsTheExtents)
{
    // The segments measure 5, 0 (the repeated vertex) and 10, so there are three lengths from four
    // vertices, and lengthOf sums them to 15.
    POLYGON p = Feature({{10, 20}, {13, 24}, {13, 24}, {3, 24}});
    EXPECT_EQ(p.extents[POLYGON::kExtentX].min, 3.0f);
    EXPECT_EQ(p.extents[POLYGON::kExtentX].max, 13.0f);
    EXPECT_EQ(p.extents[POLYGON::kExtentY].count, 4);
    const MinMax& spacing = p.extents[POLYGON::kExtentSegmentLength];
    EXPECT_EQ(spacing.count, 3);
    EXPECT_FLOAT_EQ(spacing.min, 0.0001f) << "a repeated vertex counts as the smallest length";
    EXPECT_FLOAT_EQ(spacing.max, 10.0f);
    EXPECT_DOUBLE_EQ(p.lengthOf(), 15.0);
    EXPECT_EQ(p.size, 1);
    EXPECT_EQ(p.colour, 0u);
    EXPECT_EQ(p.styleKind, 5);

    // With a single vertex there is no segment, so no segment-length extent is created at all.
    const POLYGON single = Feature({{5, 5}});
    EXPECT_EQ(single.extents.count(POLYGON::kExtentSegmentLength), 0u);
    EXPECT_DOUBLE_EQ(single.lengthOf(), 0.0);
    EXPECT_NEAR(single.bearingOf(), 90.0, 1e-12) << "the bearing of a zero-length segment";
}

TEST(POLYGON, ClosedRingsAndBearings)
{
    POLYGON open = Feature({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_FALSE(open.isClosed());
    EXPECT_NEAR(open.bearingOf(), 45.0, 1e-12);
    open.closeRing();
    EXPECT_TRUE(open.isClosed());
    // closeRing appends a copy of the first vertex, so three vertices become four.
    EXPECT_EQ(open.vertices.size(), 4u);
    open.closeRing();
    EXPECT_EQ(open.vertices.size(), 4u) << "a closed ring stays as it is";

    POLYGON one = Feature({{1, 1}});
    // A single vertex counts as closed, because its first and last vertex are the same. An empty
    // feature does not.
    EXPECT_TRUE(one.isClosed());
    POLYGON none;
    EXPECT_FALSE(none.isClosed());
    none.closeRing();
    EXPECT_TRUE(none.vertices.empty());
}

TEST(POLYGON, ContainsPointByCrossings)
{
    const POLYGON square = Feature({{0, 0}, {10, 0}, {10, 10}, {0, 10}});  // open: the test joins last to first
    // A "U": the notch between x 4 and 6 above y 5 is outside.
    const POLYGON u = Feature({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 5}, {4, 5}, {4, 10}, {0, 10}, {0, 0}});
    struct Case {
        const POLYGON* polygon;
        double x, y;
        bool inside;
    } cases[] = {
        {&square, 5, 5, true},     {&square, 0.001, 9.999, true},
        {&square, 11, 5, false},   {&square, 5, -1, false},
        {&square, -0.1, 5, false}, {&u, 2, 8, true},
        {&u, 5, 8, false},         {&u, 5, 2, true},
        {&u, 8, 8, true},          {&square, 10, 5, true},
        {&square, 0, 5, false},  // the spans hold their upper-X end
    };
    // In the U, (5,8) lies in the notch and is outside, while (5,2) below the notch and (8,8) in
    // the right arm are inside.
    for (const Case& c : cases) EXPECT_EQ(c.polygon->containsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;

    // Fewer than three vertices enclose no area, so nothing is inside.
    EXPECT_FALSE(Feature({{0, 0}, {10, 10}}).containsPoint(5, 5)) << "two vertices contain nothing";
    EXPECT_FALSE(Feature({{5, 5}}).containsPoint(5, 5));
    // MGA-sized coordinates keep their decimals.
    const POLYGON block =
        Feature({{500000.25, 7000000.25}, {500000.75, 7000000.25}, {500000.75, 7000000.75}, {500000.25, 7000000.75}});
    EXPECT_TRUE(block.containsPoint(500000.5, 7000000.5));
    // A y of 7000000.1 lies below the lower edge at 7000000.25, so a loss of the decimals would
    // show up here.
    EXPECT_FALSE(block.containsPoint(500000.5, 7000000.1));
}

}  // namespace
}  // namespace vorlix
