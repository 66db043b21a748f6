// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "core/mapinfo/GoldenFile.h"
#include "core/mapinfo/MapInfoTextHeaders.h"

namespace vorlix {
namespace {

TEST(MapInfoTextHeaders, DfnFormatCodesGiveMapInfoTypes)
{
    struct Case {
        const char* code;
        const char* type;
    } cases[] = {
        {"F12.3", "    Decimal (12, 3)"},
        {"f10.2", "    Decimal (10, 2)"},
        {"F8", "    Decimal (10, 4)"},
        {"F.3", "    Decimal (10, 3)"},
        {"Fx.y", "    Decimal (10, 4)"},
        {"A", "    String (20)"},
        {"a12", "    String (12)"},
        {"A1x", "    String (20)"},
        {"I4", "    Integer"},
        {"i", "    Integer"},
        {"E12.4", "    Float"},
        {"d15.6", "    Float"},
        {"X9", "X9"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DfnFormatToMapInfoType(c.code), c.type) << c.code;
}

TEST(MapInfoTextHeaders, AsciiTableHeader)
{
    const Result<std::string> header =
        AsciiTableHeader("line100", {"East", "North", "Au_ppm", "Hole"}, {"F10.2", "F11.2", "F8", "A12"});
    ASSERT_TRUE(header) << header.message();
    test::ExpectMatchesGolden(header.value(), "mapinfo/golden/ascii_table_header.tab");
    // Each field line pads the name and ends in CRLF.
    EXPECT_NE(header->find("    East      Decimal (10, 2);\r\n"), std::string::npos);
    // The header path appends "_.tab" to the whole file name, extension included.
    EXPECT_EQ(AsciiTableHeaderPath("/data/line100.dat"), std::filesystem::path("/data/line100.dat_.tab"));

    // The header is refused when there are no fields, or when the names and formats differ in
    // number.
    EXPECT_FALSE(AsciiTableHeader("t", {}, {}));
    EXPECT_FALSE(AsciiTableHeader("t", {"A", "B"}, {"F8"}));

    // Damaged or unknown formats give no valid type: the header is refused, naming the field.
    for (const char* format : {"F2000000000.6", "F-10.6", "F10.10", "F21.2", "A2000000000", "A0", "X9", ""}) {
        const Result<std::string> refused = AsciiTableHeader("t", {"Good", "Bad"}, {"F10.2", format});
        ASSERT_FALSE(refused) << format;
        EXPECT_NE(refused.message().find("\"Bad\""), std::string::npos) << refused.message();
    }
}

TEST(MapInfoTextHeaders, RasterRegistrations)
{
    const std::string grid =
        GridRasterHeader("tmi.png", {400000.0, 7000000.0}, {410000.0, 7000000.0}, 200, {400000.0, 6990000.5}, 150,
                         "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000");
    test::ExpectMatchesGolden(grid, "mapinfo/golden/grid_raster.tab");
    EXPECT_NE(grid.back(), '\n') << "no line end after the last line";

    PlotAxes axes;
    // The data ranges have fractional ends, and px0..px1 and py0..py1 give the pixel extent of the
    // plot area inside the image.
    axes.xMin = 400000.04;
    axes.xMax = 402500;
    axes.yMin = 6999000;
    axes.yMax = 7000250.25;
    axes.px0 = 61;
    axes.px1 = 780;
    axes.py0 = 12;
    axes.py1 = 540;
    const std::string plot = PlotRasterHeader("xyplot.png", axes, "  CoordSys Earth Projection 1,104");
    test::ExpectMatchesGolden(plot, "mapinfo/golden/plot_raster.tab");
    // Unlike the grid header, the plot header uses LF line ends only.
    EXPECT_EQ(plot.find('\r'), std::string::npos) << "LF line ends";

    test::ExpectMatchesGolden(ColourBarRasterHeader("survey_CBar_Au_ppm.png"), "mapinfo/golden/colour_bar.tab");
}

TEST(MapInfoTextHeaders, ColourBarFileNames)
{
    // The bitmap name keeps the ':' from the base name, while the PNG and TAB names replace it
    // with '_'. In the label "Au ppm/ppb", both the space and the slash become '_'.
    const ColourBarFiles files = ColourBarFileNames("/data/2024", "survey:a", "Au ppm/ppb");
    EXPECT_EQ(files.bitmap, std::filesystem::path("/data/2024/survey:a_CBar_Au_ppm_ppb.bmp"));
    EXPECT_EQ(files.png, std::filesystem::path("/data/2024/survey_a_CBar_Au_ppm_ppb.png"));
    EXPECT_EQ(files.tab, std::filesystem::path("/data/2024/survey_a_CBar_Au_ppm_ppb.tab"));
}

}  // namespace
}  // namespace vorlix
