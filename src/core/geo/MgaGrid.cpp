// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/geo/MgaGrid.h"

#include <cmath>

namespace vorlix {

// Converts MGA grid coordinates to geographic ones, in one direction only. computeEllipsoidParams
// derives the GRS80 shape constants. gridToGeographic takes those constants with an easting,
// northing and zone, finds the foot-point latitude from the northing, then corrects latitude and
// longitude with series in the scaled easting. The parameters are computed first and the same set
// is passed to each conversion.
EllipsoidParams computeEllipsoidParams()
{
    EllipsoidParams p;
    p.a = MgaConstants::kSemiMajorAxis;
    p.inverseFlattening = MgaConstants::kInverseFlattening;
    p.f = 1.0 / p.inverseFlattening;
    p.b = p.a * (1.0 - p.f);
    p.e2 = 2.0 * p.f - p.f * p.f;
    p.e = std::sqrt(p.e2);
    p.ep2 = p.e2 / (1.0 - p.e2);
    p.ep = std::sqrt(p.ep2);
    p.n = (p.a - p.b) / (p.a + p.b);
    p.n2 = p.n * p.n;
    p.n3 = p.n2 * p.n;
    p.n4 = p.n3 * p.n;
    // G is metres of meridian arc per degree, so dividing a meridian distance by G gives degrees;
    // the pi/180 factor turns the per-radian series into per-degree.
    p.G = p.a * (1.0 - p.n) * (1.0 - p.n2) * (1.0 + 9.0 * p.n2 / 4.0 + 225.0 * p.n4 / 64.0) * MgaConstants::kPi / 180.0;
    return p;
}

double CentralMeridianOfZone(int zone)
{
    // Zones are six degrees wide and zone 1 is centred on -177, so zone 53 gives 53*6 - 177 - 6 =
    // 135.
    return zone * MgaConstants::kZoneWidth + MgaConstants::kZone1CentralMeridian - MgaConstants::kZoneWidth;
}

GeographicPoint gridToGeographic(const EllipsoidParams& p, double easting, double northing, int zone)
{
    constexpr double pi = MgaConstants::kPi;
    constexpr double k0 = MgaConstants::kCentralScaleFactor;

    // Removing the false origin puts the central meridian at zero easting, so an easting of 500000
    // gives exactly the zone's central meridian. The northing becomes negative south of the
    // equator.
    const double eastingPrime = easting - MgaConstants::kFalseEasting;
    const double northingPrime = northing - MgaConstants::kFalseNorthing;

    // Rectifying latitude, then the foot-point latitude.
    const double m = northingPrime / k0;
    // Rectifying latitude in radians: the meridian distance m divided by G metres per degree,
    // times pi/180.
    const double sigma = m * pi / (180.0 * p.G);
    const double phiPrime = sigma + (3.0 * p.n / 2.0 - 27.0 * p.n3 / 32.0) * std::sin(2.0 * sigma) +
                            (21.0 * p.n2 / 16.0 - 55.0 * p.n4 / 32.0) * std::sin(4.0 * sigma) +
                            (151.0 * p.n3 / 96.0) * std::sin(6.0 * sigma) +
                            (1097.0 * p.n4 / 512.0) * std::sin(8.0 * sigma);

    // Radii of curvature and the other terms at the foot-point latitude.
    const double sinPhi = std::sin(phiPrime);
    const double t = std::tan(phiPrime);
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double t6 = t4 * t2;
    const double w = 1.0 - p.e2 * sinPhi * sinPhi;
    const double rho = p.a * (1.0 - p.e2) / std::pow(w, 1.5);
    const double nu = p.a / std::pow(w, 0.5);
    const double psi = nu / rho;
    const double psi2 = psi * psi;
    const double psi3 = psi2 * psi;
    const double psi4 = psi3 * psi;
    // The easting off the central meridian, in units of the prime-vertical radius; the latitude
    // and longitude corrections below are odd powers of it.
    const double x = (eastingPrime / k0) / nu;
    const double x3 = x * x * x;
    const double x5 = x3 * x * x;
    const double x7 = x5 * x * x;
    const double sec = 1.0 / std::cos(phiPrime);

    const double tk = t / (k0 * rho);
    const double phi =
        phiPrime - tk * (x * eastingPrime / 2.0) +
        tk * (eastingPrime * x3 / 24.0) * (-4.0 * psi2 + 9.0 * psi * (1.0 - t2) + 12.0 * t2) -
        tk * (eastingPrime * x5 / 720.0) *
            (8.0 * psi4 * (11.0 - 24.0 * t2) - 12.0 * psi3 * (21.0 - 71.0 * t2) +
             15.0 * psi2 * (15.0 - 98.0 * t2 + 15.0 * t4) + 180.0 * psi * (5.0 * t2 - 3.0 * t4) + 360.0 * t4) +
        tk * (eastingPrime * x7 / 40320.0) * (1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6);

    const double lambda0 = CentralMeridianOfZone(zone) * pi / 180.0;
    const double lambda =
        lambda0 + sec * x - sec * (x3 / 6.0) * (psi + 2.0 * t2) +
        sec * (x5 / 120.0) * (-4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (9.0 - 68.0 * t2) + 72.0 * psi * t2 + 24.0 * t4) -
        sec * (x7 / 5040.0) * (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6);

    // Converted back to degrees with the same 15-digit pi, in the order longitude, latitude.
    return {lambda / pi * 180.0, phi / pi * 180.0};
}

}  // namespace vorlix
