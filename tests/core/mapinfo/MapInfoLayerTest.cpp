// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/mapinfo/MapInfoLayer.h"

namespace vorlix {
namespace {

// Tests MapInfoLayer::Read against MapInfo sample files shared with GDAL's tests, covering field
// names, values in UTF-8, every feature kind, part and vertex counts, pen, brush and symbol
// styles, the CoordSys and the extent. Read must accept MIF files and refuse a .tab file that
// registers a raster, and IsVectorTable gives the same answer. CopyMapInfoTable is checked by
// reading both tables back and comparing them feature by feature.
TEST(MapInfoLayer, ReadsFieldsFeaturesStylesAndProjection)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, "mapinfo/gdal/tab-win1251.TAB");
    Result<MapInfoLayer> layer = MapInfoLayer::Read(path);
    ASSERT_TRUE(layer) << layer.message();
    ASSERT_EQ(layer->FieldNames().size(), 5u);
    // The source table uses a Windows-1251 character set, and the expected bytes are UTF-8, so
    // Read converts names to UTF-8.
    EXPECT_EQ(layer->FieldNames()[0], "\xd0\x9f\xd0\xbe\xd0\xbb\xd0\xb5_\xd0\x90") << "Cyrillic names as UTF-8";
    ASSERT_EQ(layer->Features().size(), 3u);

    const MapInfoFeature& point = layer->Features()[0];
    EXPECT_EQ(point.id, 1);
    EXPECT_EQ(point.kind, MapInfoFeature::kFontPoint);
    ASSERT_EQ(point.parts.size(), 1u);
    EXPECT_EQ(point.parts[0], (std::vector<Vertex>{{7404648.72, 6144520.22}}));
    EXPECT_EQ(point.symbolColour, MakeColour(255, 0, 0));

    const MapInfoFeature& line = layer->Features()[1];
    EXPECT_EQ(line.kind, MapInfoFeature::kPolyline);
    ASSERT_EQ(line.parts.size(), 1u);
    EXPECT_EQ(line.parts[0].size(), 4u);
    EXPECT_EQ(line.penColour, MakeColour(0, 255, 0));
    EXPECT_EQ(line.penWidth, 2);
    EXPECT_EQ(line.values[0], "\xd0\x97\xd0\xbd\xd0\xb0\xd1\x87\xd0\xb5\xd0\xbd\xd0\xb8\xd0\xb5 1");

    const MapInfoFeature& region = layer->Features()[2];
    EXPECT_EQ(region.kind, MapInfoFeature::kRegion);
    // A region's ring is returned closed: its first and last vertices are equal.
    EXPECT_EQ(region.parts[0].front(), region.parts[0].back());
    EXPECT_EQ(region.brushBackColour, MakeColour(255, 255, 255));

    // rfind with position 0 tests only for a prefix. Unlike the strings MakeTab writes, this
    // CoordSys has no leading spaces.
    EXPECT_EQ(layer->CoordSys().rfind("CoordSys Earth Projection 8, 1001", 0), 0u) << layer->CoordSys();
    ASSERT_TRUE(layer->Extent());
    EXPECT_DOUBLE_EQ(layer->Extent()->xMin, 7404638.32);
    EXPECT_DOUBLE_EQ(layer->Extent()->yMax, 6144525.21);
}

TEST(MapInfoLayer, EveryGeometryKindOfMapInfo)
{
    VORLIX_SHARED_FILE_OR_SKIP(path, "mapinfo/gdal/all_geoms.tab");
    Result<MapInfoLayer> layer = MapInfoLayer::Read(path);
    ASSERT_TRUE(layer) << layer.message();
    ASSERT_EQ(layer->Features().size(), 16u);
    // Kinds are given as raw codes in file order. The failure message counts features from 1.
    const int expectedKinds[16] = {2, 2, 2, 5, 5, 5, 5, 7, 7, 7, 5, 5, 2, 10, 7, 0};
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(layer->Features()[i].kind, expectedKinds[i]) << "feature " << i + 1;
    EXPECT_EQ(layer->Features()[6].parts.size(), 2u) << "a two-part polyline";
    // The two points of a multipoint are kept in one part.
    EXPECT_EQ(layer->Features()[13].parts[0].size(), 2u) << "a multipoint is one part";
}

TEST(MapInfoLayer, ReadsMifAndRefusesRasterRegistrations)
{
    VORLIX_SHARED_FILE_OR_SKIP(mif, "mapinfo/gdal/small.mif");
    EXPECT_TRUE(MapInfoLayer::IsVectorTable(mif));
    EXPECT_TRUE(MapInfoLayer::Read(mif));

    VORLIX_SHARED_FILE_OR_SKIP(raster, "mapinfo-raster/gdal/byte_nogeoref.tab");
    EXPECT_FALSE(MapInfoLayer::IsVectorTable(raster));
    const Result<MapInfoLayer> refused = MapInfoLayer::Read(raster);
    ASSERT_FALSE(refused);
    // The refusal message names the file, so the caller can see which table was rejected.
    EXPECT_NE(refused.message().find("byte_nogeoref.tab\" is not a MapInfo table"), std::string::npos)
        << refused.message();
    EXPECT_FALSE(MapInfoLayer::Read("/no/such/table.tab"));
}

TEST(MapInfoLayer, CopyKeepsFeaturesValuesAndCharacterSet)
{
    for (const char* source : {"mapinfo/gdal/poly_indexed.tab", "mapinfo/gdal/tab-win1251.TAB"}) {
        VORLIX_SHARED_FILE_OR_SKIP(path, source);
        test::TemporaryFolder folder;
        const std::filesystem::path copy = folder / "copy.tab";
        const Status copied = CopyMapInfoTable(path, copy);
        ASSERT_TRUE(copied) << source << ": " << copied.message();
        const Result<MapInfoLayer> original = MapInfoLayer::Read(path);
        const Result<MapInfoLayer> copiedLayer = MapInfoLayer::Read(copy);
        ASSERT_TRUE(original);
        ASSERT_TRUE(copiedLayer) << copiedLayer.message();
        EXPECT_EQ(copiedLayer->FieldNames(), original->FieldNames()) << source;
        EXPECT_EQ(copiedLayer->CoordSys(), original->CoordSys()) << source;
        ASSERT_EQ(copiedLayer->Features().size(), original->Features().size()) << source;
        for (std::size_t i = 0; i < original->Features().size(); ++i) {
            const MapInfoFeature& a = original->Features()[i];
            const MapInfoFeature& b = copiedLayer->Features()[i];
            EXPECT_EQ(b.kind, a.kind);
            EXPECT_EQ(b.values, a.values) << source << " feature " << i + 1;
            ASSERT_EQ(b.parts.size(), a.parts.size());
            for (std::size_t p = 0; p < a.parts.size(); ++p) {
                ASSERT_EQ(b.parts[p].size(), a.parts[p].size());
                for (std::size_t v = 0; v < a.parts[p].size(); ++v) {
                    // The copy is written with new bounds, so coordinates may move by up to the
                    // tolerance given here.
                    EXPECT_NEAR(b.parts[p][v].x, a.parts[p][v].x, 1e-5);  // the grid of the new bounds
                    EXPECT_NEAR(b.parts[p][v].y, a.parts[p][v].y, 1e-5);
                }
            }
            EXPECT_EQ(b.penColour, a.penColour);
        }
    }
}

}  // namespace
}  // namespace vorlix
