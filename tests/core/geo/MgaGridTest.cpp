// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <memory>

#include "core/geo/MgaGrid.h"

namespace vorlix {
namespace {

double Degrees(int degrees, int minutes, double seconds)
{
    const double magnitude = std::abs(degrees) + minutes / 60.0 + seconds / 3600.0;
    return degrees < 0 ? -magnitude : magnitude;
}

// The published worked examples of the Geocentric Datum of Australia Technical Manual (ICSM, GDA94 edition,
// version 2.4): the geodetic stations Flinders Peak and Buninyong with their GDA94 geographic coordinates and
// their MGA94 grid coordinates. Seconds are given to 0.0001" (3 mm), metres to 1 mm.
TEST(MgaGrid, PublishedGda94TestPoints)
{
    struct Station {
        const char* name;
        int zone;
        double easting, northing;
        double latitude, longitude;
    } stations[] = {
        {"Flinders Peak", 55, 273741.297, 5796489.777, Degrees(-37, 57, 3.7203), Degrees(144, 25, 29.5244)},
        {"Buninyong", 55, 228854.052, 5828259.038, Degrees(-37, 39, 10.1561), Degrees(143, 55, 35.3839)},
        {"Buninyong", 54, 758173.797, 5828674.340, Degrees(-37, 39, 10.1561), Degrees(143, 55, 35.3839)},
    };
    const EllipsoidParams params = computeEllipsoidParams();
    constexpr double kTolerance = 3e-8;  // degrees: the published rounding of both sides, about 3 mm
    for (const Station& s : stations) {
        const GeographicPoint p = gridToGeographic(params, s.easting, s.northing, s.zone);
        EXPECT_NEAR(p.latitude, s.latitude, kTolerance) << s.name << " zone " << s.zone;
        EXPECT_NEAR(p.longitude, s.longitude, kTolerance) << s.name << " zone " << s.zone;
    }
}

TEST(MgaGrid, DerivedConstantsOfGrs80)
{
    const EllipsoidParams p = computeEllipsoidParams();
    EXPECT_DOUBLE_EQ(p.a, 6378137.0);
    EXPECT_NEAR(p.b, 6356752.314140, 1e-6);
    EXPECT_NEAR(p.e2, 0.00669438002290, 1e-14);
    EXPECT_NEAR(p.ep2, 0.00673949677548, 1e-14);
    EXPECT_DOUBLE_EQ(p.n2, p.n * p.n);
    EXPECT_DOUBLE_EQ(p.n4, p.n3 * p.n);
    EXPECT_NEAR(p.G, 111132.952555, 1e-5) << "mean length of a degree of meridian arc";
}

TEST(MgaGrid, ZoneOriginsAndCentralMeridians)
{
    const EllipsoidParams params = computeEllipsoidParams();
    const GeographicPoint origin = gridToGeographic(params, 500000, 10000000, 53);
    EXPECT_NEAR(origin.longitude, 135.0, 1e-12);
    EXPECT_NEAR(origin.latitude, 0.0, 1e-12);
    for (int zone : {1, 49, 50, 53, 56, 60}) {
        for (double northing : {0.0, 6000000.0, 7654321.0, 9999999.0}) {
            const GeographicPoint p = gridToGeographic(params, 500000, northing, zone);
            EXPECT_NEAR(p.longitude, zone * 6.0 - 183.0, 1e-9) << "zone " << zone << " northing " << northing;
        }
    }
    // The null value converts like any other number.
    const GeographicPoint null = gridToGeographic(params, -99999, -99999, 53);
    EXPECT_TRUE(std::isfinite(null.longitude));
    EXPECT_TRUE(std::isfinite(null.latitude));
}

// Across each zone the series must agree with PROJ's Transverse Mercator (an independent implementation) to
// well under a millimetre's worth of arc.
TEST(MgaGrid, AgreesWithProjAcrossTheZones)
{
    OGRSpatialReference geographic;
    ASSERT_EQ(geographic.importFromEPSG(4283), OGRERR_NONE);
    geographic.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const EllipsoidParams params = computeEllipsoidParams();
    for (int zone = 49; zone <= 56; ++zone) {
        OGRSpatialReference grid;
        ASSERT_EQ(grid.importFromEPSG(28300 + zone), OGRERR_NONE);
        grid.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        std::unique_ptr<OGRCoordinateTransformation> toGeographic(
            OGRCreateCoordinateTransformation(&grid, &geographic));
        ASSERT_TRUE(toGeographic);
        for (double easting : {200000.0, 350000.0, 500000.0, 650000.0, 800000.0}) {
            for (double northing : {5000000.0, 6500000.0, 8000000.0, 8800000.0}) {
                double x = easting, y = northing;
                ASSERT_TRUE(toGeographic->Transform(1, &x, &y));
                const GeographicPoint p = gridToGeographic(params, easting, northing, zone);
                EXPECT_NEAR(p.longitude, x, 1e-8) << "zone " << zone << " E " << easting << " N " << northing;
                EXPECT_NEAR(p.latitude, y, 1e-8) << "zone " << zone << " E " << easting << " N " << northing;
            }
        }
    }
}

}  // namespace
}  // namespace vorlix
