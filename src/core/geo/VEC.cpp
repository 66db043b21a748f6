// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/geo/VEC.h"

#include <cmath>

#include "core/geo/MgaGrid.h"

namespace vorlix {
namespace {

struct CompassSector {
    double low;
    double high;
    const char* direction;
    const char* reverse;
};

// A bearing b belongs to the sector with low < b <= high. The first and last sectors are both north so that
// bearings just above 0 and just below 360 get the same label.
constexpr CompassSector kSectors[] = {
    {-11.25, 11.25, " N ", " S "},      {11.25, 33.75, " NNE ", " SSW "},   {33.75, 56.25, " NE ", " SW "},
    {56.25, 78.75, " ENE ", " WSW "},   {78.75, 101.25, " E ", " W "},      {101.25, 123.75, " ESE ", " WNW "},
    {123.75, 146.25, " SE ", " NW "},   {146.25, 168.75, " SSE ", " NNW "}, {168.75, 191.25, " S ", " N "},
    {191.25, 213.75, " SSW ", " NNE "}, {213.75, 236.25, " SW ", " NE "},   {236.25, 258.75, " WSW ", " ENE "},
    {258.75, 281.25, " W ", " E "},     {281.25, 303.75, " WNW ", " ESE "}, {303.75, 326.25, " NW ", " SE "},
    {326.25, 348.75, " NNW ", " SSE "}, {348.75, 371.25, " N ", " S "},
};

}  // namespace

VEC::VEC()
{
    for (int i = 0; i < 4; ++i) x[i] = y[i] = kNoCoordinate;
}

VEC::VEC(double x1, double y1, double x2, double y2)
{
    constexpr double pi = MgaConstants::kPi;
    x[0] = x1;
    y[0] = y1;
    x[1] = x2;
    y[1] = y2;
    x[3] = x2 - x1;
    y[3] = y2 - y1;
    x[2] = x1 + x[3] / 2.0;
    y[2] = y1 + y[3] / 2.0;
    length = std::sqrt(x[3] * x[3] + y[3] * y[3]);
    if (length == 0) length = 0.0001;
    bearingRadians = std::acos(y[3] / length);
    if (x1 > x2) bearingRadians = 2.0 * pi - bearingRadians;
    bearing = bearingRadians * 180.0 / pi;
    for (const CompassSector& sector : kSectors) {
        if (bearing > sector.low && bearing <= sector.high) {
            direction = sector.direction;
            reverse = sector.reverse;
            break;
        }
    }
    valid = 1;
}

bool VEC::pointAlong(double distance, int index, double& outX, double& outY) const
{
    if (index < 0 || index > 2) return false;
    // The bearing goes to sine and cosine in single precision, as it always has.
    const float b = static_cast<float>(bearingRadians);
    outX = x[index] + distance * std::sin(b);
    outY = y[index] + distance * std::cos(b);
    return true;
}

std::string VEC::directionText(bool withReverse) const
{
    return withReverse ? direction + reverse : direction;
}

}  // namespace vorlix
