// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include "core/mapinfo/GdalErrorCollector.h"
#include "core/mapinfo/GoldenFile.h"
#include "core/mapinfo/MITAB.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix {
namespace {

// Tests MITAB, which collects fields and POLYGON features and writes a native MapInfo table, by
// reading the written files back through GDAL's MapInfo driver. Features come from the Feature
// helper and are given to addFeature, or for point tables are pulled one at a time from a
// callback. HeaderText is compared both with golden files and with the written .tab file. The
// tests also fix the bounds rule, how a feature's vertices choose a line, a region or a symbol,
// and that a failed write leaves no file. kMga53 keeps its two leading spaces; GDAL hands it back
// without the "CoordSys" keyword and with a space after each comma.
constexpr const char* kMga53 = "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000";

// Copies the vertices through addVertex in order; size and colour default to 1 and 0 when not
// given.
POLYGON Feature(const std::vector<Vertex>& vertices, const std::vector<std::string>& attributes, int size = 1,
                Colour colour = 0)
{
    POLYGON p;
    for (const Vertex& v : vertices) p.addVertex(v);
    p.attributes = attributes;
    p.size = size;
    p.colour = colour;
    return p;
}

GDALDatasetUniquePtr OpenWithGdal(const std::filesystem::path& path)
{
    // The drivers must be registered before Open, or GDAL finds no driver for the file; a null
    // pointer comes back when the file cannot be opened.
    EnsureGdalDrivers();
    return GDALDatasetUniquePtr(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
}

const std::vector<MapInfoField> kFields = {
    {"Line", 1, 20, 0}, {"Au-ppm", 4, 8, 2}, {"Length_km", 5, 0, 0}, {"Count", 2, 0, 0}};

TEST(MITAB, HeaderTextOfLineAndPointTables)
{
    // The boolean selects the kind of table: false gives the line-table header and true the
    // point-table header.
    test::ExpectMatchesGolden(MITAB::HeaderText(NormaliseMapInfoFields(kFields), false),
                              "mapinfo/golden/native_line_table.tab");
    test::ExpectMatchesGolden(MITAB::HeaderText(NormaliseMapInfoFields(kFields), true),
                              "mapinfo/golden/native_point_table.tab");
    const std::string line = MITAB::HeaderText({{"Line", 1, 20, 0}, {"Length_km", 5, 0, 0}}, false);
    // Field lines are indented by four spaces and end in CRLF.
    EXPECT_NE(line.find("\r\n    Line Char (20) ;\r\n    Length_km Float ;\r\n"), std::string::npos) << line;
}

TEST(MITAB, BoundsPutTheDataInTheMiddleThird)
{
    MITAB table;
    EXPECT_FALSE(table.TableBounds()) << "no vertex, no bounds of our own";
    table.addFeature(Feature({}, {}));
    EXPECT_FALSE(table.TableBounds()) << "a feature without vertices takes no part";
    // Worked case: x runs 100..130 (span 30) and y runs 990..1010 (span 20). Each side grows by
    // one span, so the data fills the middle third: x 70..160 and y 970..1030.
    table.addFeature(Feature({{100, 1000}, {130, 1010}}, {}));
    table.addFeature(Feature({{110, 990}}, {}));
    const std::optional<MapInfoBounds> b = table.TableBounds();
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->xMin, 70);
    EXPECT_DOUBLE_EQ(b->xMax, 160);
    EXPECT_DOUBLE_EQ(b->yMin, 970);
    EXPECT_DOUBLE_EQ(b->yMax, 1030);

    MITAB single;
    single.addFeature(Feature({{500000.3, 7000000.7}}, {}));
    const std::optional<MapInfoBounds> s = single.TableBounds();
    // With a single vertex the span is zero, so the bounds grow by 0.0001 on each side and are
    // 0.0002 wide.
    EXPECT_DOUBLE_EQ(s->xMax - s->xMin, 500000.3 + 0.0001 - (500000.3 - 0.0001));
}

TEST(MITAB, LineTableHoldsLinesRegionsAndSymbols)
{
    test::TemporaryFolder folder;
    const std::filesystem::path tab = folder / "lines.tab";
    MITAB table;
    table.coordSys = kMga53;
    for (const MapInfoField& f : kFields) table.addField(f);
    table.addFeature(Feature({{500000, 7000000}, {500100, 7000000}, {500100, 7000100}}, {"L100", "1.5", "0.20", "3"}, 3,
                             MakeColour(255, 0, 0)));
    table.addFeature(Feature({{500000, 7000000}, {500100, 7000000}, {500100, 7000100}, {500000, 7000000}}, {"closed"},
                             1, MakeColour(0, 0, 255)));
    table.addFeature(Feature({{500050, 7000050}}, {"single"}, 2, MakeColour(0, 128, 0)));
    // This feature has no vertices and is not written; GDAL counts only the other three.
    table.addFeature(Feature({}, {"no vertex"}));
    ASSERT_TRUE(table.writeLineTable(tab));
    // The .tab file holds only the header; the features go into the companion files.
    EXPECT_EQ(ReadWholeFile(tab).value(), MITAB::HeaderText(NormaliseMapInfoFields(kFields), false));

    GDALDatasetUniquePtr read = OpenWithGdal(tab);
    ASSERT_TRUE(read);
    OGRLayer* layer = read->GetLayer(0);
    ASSERT_EQ(layer->GetFeatureCount(), 3);
    ASSERT_EQ(layer->GetLayerDefn()->GetFieldCount(), 4);
    EXPECT_STREQ(layer->GetLayerDefn()->GetFieldDefn(1)->GetNameRef(), "Au_ppm");
    char* coordSys = nullptr;
    layer->GetSpatialRef()->exportToMICoordSys(&coordSys);
    EXPECT_STREQ(coordSys, "Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000");
    CPLFree(coordSys);

    struct Expected {
        OGRwkbGeometryType type;
        const char* line;
        const char* style;
    } expected[] = {
        {wkbLineString, "L100", "PEN(w:3px,c:#ff0000,id:\"mapinfo-pen-2"},
        {wkbPolygon, "closed", "PEN(w:1px,c:#0000ff,id:\"mapinfo-pen-2"},
        {wkbPoint, "single", "SYMBOL(a:0,c:#008000,s:2pt,id:\"mapinfo-sym-35"},
    };
    for (const Expected& e : expected) {
        OGRFeatureUniquePtr feature(layer->GetNextFeature());
        ASSERT_TRUE(feature);
        EXPECT_EQ(wkbFlatten(feature->GetGeometryRef()->getGeometryType()), e.type) << e.line;
        EXPECT_STREQ(feature->GetFieldAsString(0), e.line);
        EXPECT_NE(std::string(feature->GetStyleString()).find(e.style), std::string::npos) << feature->GetStyleString();
    }
    // The feature loop above consumed the reader, so it is rewound to check the first feature's
    // values as numbers: "0.20" reads as 0.2 and "3" as an integer.
    layer->ResetReading();
    OGRFeatureUniquePtr first(layer->GetNextFeature());
    EXPECT_DOUBLE_EQ(first->GetFieldAsDouble(1), 1.5);
    EXPECT_DOUBLE_EQ(first->GetFieldAsDouble(2), 0.2);
    EXPECT_EQ(first->GetFieldAsInteger(3), 3);
}

TEST(MITAB, PointTableHasASymbolPerFeature)
{
    test::TemporaryFolder folder;
    const std::filesystem::path tab = folder / "points.tab";
    MITAB table;
    table.addField({"Link", 1, 254, 0});
    table.addFeature(Feature({{135.5, -25.5}}, {"A"}, 1, MakeColour(1, 2, 3)));
    // In a point table a feature with several vertices is still written, as a point at its first
    // vertex.
    table.addFeature(Feature({{135.6, -25.4}, {135.9, -25.1}}, {"B"}));
    ASSERT_TRUE(table.writePointTable(tab));
    EXPECT_EQ(ReadWholeFile(tab).value(), MITAB::HeaderText({{"Link", 1, 254, 0}}, true));

    GDALDatasetUniquePtr read = OpenWithGdal(tab);
    ASSERT_TRUE(read);
    OGRLayer* layer = read->GetLayer(0);
    ASSERT_EQ(layer->GetFeatureCount(), 2);
    // No coordSys was set, so the table carries MITAB's default one, which GDAL reports with a WGS
    // 1984 datum.
    EXPECT_STREQ(layer->GetSpatialRef()->GetAttrValue("DATUM"), "WGS_1984") << "the default CoordSys";
    OGRFeatureUniquePtr a(layer->GetNextFeature());
    EXPECT_NE(std::string(a->GetStyleString()).find("c:#010203,s:6pt"), std::string::npos) << a->GetStyleString();
    OGRFeatureUniquePtr b(layer->GetNextFeature());
    ASSERT_EQ(wkbFlatten(b->GetGeometryRef()->getGeometryType()), wkbPoint);
    EXPECT_NEAR(b->GetGeometryRef()->toPoint()->getX(), 135.6, 1e-7) << "the first vertex";
    EXPECT_NEAR(b->GetGeometryRef()->toPoint()->getY(), -25.4, 1e-7);
}

TEST(MITAB, PointTableFromAFeatureSource)
{
    test::TemporaryFolder folder;
    MITAB table;
    table.addField({"Link", 1, 254, 0});
    std::optional<MapInfoBounds> extent;
    // Widen starts from an empty extent and grows it by each point: (100,200), (101,199) and
    // (102,198) give xMin 100 and yMin 198.
    for (int i = 0; i < 3; ++i) MITAB::Widen(extent, {100.0 + i, 200.0 - i});
    EXPECT_DOUBLE_EQ(extent->xMin, 100);
    EXPECT_DOUBLE_EQ(extent->yMin, 198);
    int next = 0;
    POLYGON feature;
    // The callback reuses one POLYGON and returns its address until it returns null after three
    // features, so the written table never holds the features itself.
    ASSERT_TRUE(table.writePointTable(folder / "stream.tab", extent, [&]() -> const POLYGON* {
        if (next == 3) return nullptr;
        feature = Feature({{100.0 + next, 200.0 - next}}, {"P" + std::to_string(next)});
        ++next;
        return &feature;
    }));
    EXPECT_TRUE(table.Features().empty()) << "nothing is held";
    GDALDatasetUniquePtr read = OpenWithGdal(folder / "stream.tab");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetLayer(0)->GetFeatureCount(), 3);
    // GDAL's MapInfo feature ids start at 1, so id 3 is the third feature written, "P2".
    OGRFeatureUniquePtr last(read->GetLayer(0)->GetFeature(3));
    EXPECT_STREQ(last->GetFieldAsString(0), "P2");
}

TEST(MITAB, EmptyTableAndFailures)
{
    test::TemporaryFolder folder;
    MITAB empty;
    empty.addField({"Line", 1, 20, 0});
    // A table with a field and no features is still written, and GDAL opens it with zero features.
    ASSERT_TRUE(empty.writeLineTable(folder / "empty.tab"));
    GDALDatasetUniquePtr read = OpenWithGdal(folder / "empty.tab");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetLayer(0)->GetFeatureCount(), 0);

    MITAB unknown;
    // A CoordSys clause without projection parameters makes the write fail, and no .tab file is
    // left behind.
    unknown.coordSys = "  CoordSys Earth Projection ";
    unknown.addFeature(Feature({{1, 1}}, {}));
    EXPECT_FALSE(unknown.writePointTable(folder / "unknown.tab"));
    EXPECT_FALSE(std::filesystem::exists(folder / "unknown.tab"));
}

}  // namespace
}  // namespace vorlix
