// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "core/geo/AddLatLong.h"
#include "core/geo/CoordinateColumns.h"
#include "core/geo/FormatFixed.h"
#include "core/geo/MgaGrid.h"
#include "core/table/FileGrid.h"

namespace vorlix {
namespace {

TEST(CoordinateColumns, RolesFromTheLabels)
{
    struct Case {
        const char* text;
        int labelsRow;
        int x, y, line, link, command;
    } cases[] = {
        {"Line,Easting,Northing,Link\n", 0, 1, 2, 0, 3, -1},
        {"Stn,MGA_East,MGA_North\n", 0, 1, 2, -1, -1, -1},  // containing, when nothing starts with them
        {"X,Y,Z\n", 0, 0, 1, -1, -1, -1},
        {"id,posx,posy\n", 0, 1, 2, -1, -1, -1},
        {"Longitude,Latitude\n", 0, 0, 1, -1, -1, -1},
        {"Easting,Elev\n", 0, 0, -1, -1, -1, -1},  // one found: the later rules are not tried
        {"m,m,m\nEast,North,RL\n", 1, 0, 1, -1, -1, -1},
        {"Station,cmd_line,Depth\n", 0, -1, -1, 1, -1, 1},
    };
    for (const Case& c : cases) {
        FileGrid table;
        ASSERT_TRUE(table.LoadText(c.text));
        const CoordinateColumns roles = FindCoordinateColumns(table, c.labelsRow);
        EXPECT_EQ(roles.x, c.x) << c.text;
        EXPECT_EQ(roles.y, c.y) << c.text;
        EXPECT_EQ(roles.line, c.line) << c.text;
        EXPECT_EQ(roles.link, c.link) << c.text;
        EXPECT_EQ(roles.command, c.command) << c.text;
    }
}

TEST(AddLatLong, AppendsLongAndLatToEveryRow)
{
    FileGrid table;
    ASSERT_TRUE(table.LoadText("Stn,East,North\n1,500000,10000000\n2,abc,7000000\n3\n"));
    ASSERT_TRUE(AddLatLong(table, 53, 1, 2));
    EXPECT_EQ(table.Cell(3, 0), "Long");
    EXPECT_EQ(table.Cell(4, 0), "Lat");
    EXPECT_EQ(table.Cell(3, 1), "135.000000000000");
    EXPECT_EQ(table.Cell(4, 1), "0.000000000000");
    // A cell that is not a number converts as -99999, like any other value.
    const GeographicPoint null = gridToGeographic(computeEllipsoidParams(), -99999, 7000000, 53);
    EXPECT_EQ(table.Cell(3, 2), FormatFixed(null.longitude, 12));
    // A short row is padded, so that its two cells stand under the "Long" and "Lat" labels.
    EXPECT_EQ(table.Rows().CellCount(3), 5);
    EXPECT_EQ(table.Cell(1, 3), "");
    EXPECT_EQ(table.Cell(3, 3),
              FormatFixed(gridToGeographic(computeEllipsoidParams(), -99999, -99999, 53).longitude, 12));

    FileGrid other;
    ASSERT_TRUE(other.LoadText("East,North\n1,2\n"));
    EXPECT_FALSE(AddLatLong(other, 53, 0, 5));
    EXPECT_EQ(other.Rows().CellCount(0), 2) << "nothing changed";
}

}  // namespace
}  // namespace vorlix
