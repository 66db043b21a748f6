// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include "core/geo/MgaGrid.h"
#include "core/mapinfo/GoldenFile.h"
#include "core/mapinfo/KmlGroundOverlay.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix {
namespace {

// Metre extents in MGA zone 53: eastings 380000..420000 and northings 7050000..7090000.
KmlOverlaySource AeromagImage()
{
    KmlOverlaySource source;
    source.xMin = 380000;
    source.yMin = 7050000;
    source.xMax = 420000;
    source.yMax = 7090000;
    source.zone = 53;
    source.overlayName = "aeromag";
    source.imageHref = "aeromag.png";
    return source;
}

std::vector<std::string> CoordinateNumbers(const std::string& kml)
{
    // 14 skips "<coordinates>" and its newline, so the line read is the first one after the tag.
    const std::size_t start = kml.find("<coordinates>\n") + 14;
    const std::string line = kml.substr(start, kml.find('\n', start) - start);
    EXPECT_EQ(line.substr(0, 3), "\t\t\t");
    // Every corner is two 17-character numbers joined by "," and followed by one blank.
    std::vector<std::string> numbers;
    const std::string corners = line.substr(3);
    EXPECT_EQ(corners.size(), 4u * 36u) << corners;
    for (std::size_t at = 0; at + 36 <= corners.size(); at += 36) {
        EXPECT_EQ(corners[at + 17], ',');
        EXPECT_EQ(corners[at + 35], ' ');
        numbers.push_back(corners.substr(at, 17));
        numbers.push_back(corners.substr(at + 18, 17));
    }
    EXPECT_EQ(line.back(), ' ') << "the line ends after the fourth corner's blank";
    return numbers;
}

TEST(KmlGroundOverlay, GoldenText)
{
    test::ExpectMatchesGolden(KmlGroundOverlay(AeromagImage()), "mapinfo/golden/ground_overlay.kml");
    EXPECT_EQ(KmlOverlayPath("/maps/aeromag.tab"), std::filesystem::path("/maps/aeromag.kml"));
}

TEST(KmlGroundOverlay, EveryCornerConvertedOnItsOwnInFixedWidth)
{
    KmlOverlaySource source = AeromagImage();
    // Easting 500000 and northing 10000000 put corner 1 on the zone's central meridian at the
    // equator.
    source.xMin = 500000;  // corner 1 on the central meridian, at the equator
    source.yMin = 10000000;
    const std::vector<std::string> numbers = CoordinateNumbers(KmlGroundOverlay(source));
    ASSERT_EQ(numbers.size(), 8u);
    for (const std::string& n : numbers) EXPECT_EQ(n.size(), 17u) << "[" << n << "]";
    // Each number is padded to 17 characters with 13 decimals, so a latitude of 0 gets two leading
    // blanks.
    EXPECT_EQ(numbers[0], "135.0000000000000");
    EXPECT_EQ(numbers[1], "  0.0000000000000");

    const std::vector<std::string> offCentre = CoordinateNumbers(KmlGroundOverlay(AeromagImage()));
    // Indices 5 and 7 are the latitudes of corners 3 and 4.
    EXPECT_NE(offCentre[5], offCentre[7]) << "corners 3 and 4 share a northing but not a latitude";
    // Corner 3 is (xMax, yMax). Its longitude and latitude sit at indices 4 and 5.
    const GeographicPoint corner3 = gridToGeographic(computeEllipsoidParams(), 420000, 7090000, 53);
    EXPECT_NEAR(std::stod(offCentre[4]), corner3.longitude, 1e-12);
    EXPECT_NEAR(std::stod(offCentre[5]), corner3.latitude, 1e-12);
}

TEST(KmlGroundOverlay, NamesAreEscapedUtf8)
{
    KmlOverlaySource source = AeromagImage();
    // The single byte \xe9 must come out as the two UTF-8 bytes \xc3\xa9. "&", "<" and ">" are
    // escaped while the double quotes stay as they are.
    source.overlayName = "Ore & \"Rock\" <Caf\xe9>";  // Windows-1252 text
    source.imageHref = "Ore & Rock.png";
    const std::string kml = KmlGroundOverlay(source);
    EXPECT_NE(kml.find("\t<name>Ore &amp; \"Rock\" &lt;Caf\xc3\xa9&gt;</name>\n"), std::string::npos);
    EXPECT_NE(kml.find("\t\t<href>Ore &amp; Rock.png</href>\n"), std::string::npos);
}

// GDAL's KML reader sees the overlay as one feature with the image, the name and the corner polygon.
TEST(KmlGroundOverlay, ReadBackThroughGdal)
{
    GDALAllRegister();
    test::TemporaryFolder folder;
    const std::filesystem::path kmlPath = folder / "aeromag.kml";
    ASSERT_TRUE(WriteFileAtomically(kmlPath, KmlGroundOverlay(AeromagImage())));
    // The file is reopened read-only as vector data so GDAL's KML reader parses what was written.
    GDALDatasetUniquePtr dataset(GDALDataset::Open(kmlPath.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    ASSERT_TRUE(dataset) << CPLGetLastErrorMsg();
    OGRLayer* layer = dataset->GetLayer(0);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->GetFeatureCount(), 1);
    OGRFeatureUniquePtr feature(layer->GetNextFeature());
    ASSERT_TRUE(feature);
    const int nameField = feature->GetFieldIndex("Name");
    const int iconField = feature->GetFieldIndex("icon");
    ASSERT_GE(nameField, 0);
    ASSERT_GE(iconField, 0);
    EXPECT_STREQ(feature->GetFieldAsString(nameField), "aeromag");
    EXPECT_STREQ(feature->GetFieldAsString(iconField), "aeromag.png");
    const OGRGeometry* geometry = feature->GetGeometryRef();
    ASSERT_NE(geometry, nullptr);
    ASSERT_EQ(wkbFlatten(geometry->getGeometryType()), wkbPolygon);
    const OGRLinearRing* ring = geometry->toPolygon()->getExteriorRing();
    // The ring is closed, so its fifth point repeats the first.
    ASSERT_EQ(ring->getNumPoints(), 5);
    const EllipsoidParams params = computeEllipsoidParams();
    // The corners are listed in the file's order: south-west, south-east, north-east, north-west.
    const double corners[4][2] = {{380000, 7050000}, {420000, 7050000}, {420000, 7090000}, {380000, 7090000}};
    for (int i = 0; i < 4; ++i) {
        const GeographicPoint p = gridToGeographic(params, corners[i][0], corners[i][1], 53);
        EXPECT_NEAR(ring->getX(i), p.longitude, 1e-9) << "corner " << i + 1;
        EXPECT_NEAR(ring->getY(i), p.latitude, 1e-9) << "corner " << i + 1;
    }
}

}  // namespace
}  // namespace vorlix
