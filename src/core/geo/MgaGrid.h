// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// Map Grid of Australia (Transverse Mercator, GRS80 ellipsoid, 6-degree zones) to geographic longitude and
// latitude, by Redfearn's series. The conversion is one-way: nothing in the program goes from geographic
// coordinates back to grid coordinates.

namespace vorlix {

/// The projection's fixed constants.
struct MgaConstants {
    static constexpr const char* kEllipsoidName = "GRS80";
    static constexpr const char* kProjectionName = "GDA-MGA";
    static constexpr double kSemiMajorAxis = 6378137.0;
    static constexpr double kInverseFlattening = 298.257222101;
    static constexpr double kFalseEasting = 500000.0;
    static constexpr double kFalseNorthing = 10000000.0;
    static constexpr double kCentralScaleFactor = 0.9996;
    static constexpr double kZoneWidth = 6.0;
    static constexpr double kZone1CentralMeridian = -177.0;
    /// The program has always converted with this 15-digit value; results are compared against it.
    static constexpr double kPi = 3.14159265358979;
};

/// The constants derived from the semi-major axis and the inverse flattening.
struct EllipsoidParams {
    double a = 0;
    double inverseFlattening = 0;
    double f = 0;
    double b = 0;
    double e2 = 0;  ///< first eccentricity squared
    double e = 0;
    double ep2 = 0;  ///< second eccentricity squared
    double ep = 0;
    double n = 0;
    double n2 = 0;
    double n3 = 0;
    double n4 = 0;
    double G = 0;  ///< mean length of one degree of meridian arc, metres
};

struct GeographicPoint {
    double longitude = 0;  ///< decimal degrees, east positive
    double latitude = 0;   ///< decimal degrees, north positive
};

/// The derived constants of the GRS80 ellipsoid.
EllipsoidParams computeEllipsoidParams();

/// Converts an easting and northing (metres) in an MGA zone to longitude and latitude. No input is rejected:
/// a wrong zone or a null value gives numbers all the same.
GeographicPoint gridToGeographic(const EllipsoidParams& params, double easting, double northing, int zone);

/// The central meridian of a zone in degrees (zone 53 gives 135).
double CentralMeridianOfZone(int zone);

}  // namespace vorlix
