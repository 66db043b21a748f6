// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <string>

namespace vorlix {

/// A directed segment from a first point to a second point, with its length, its bearing clockwise from grid
/// north (+Y) and the compass labels of the bearing and of the opposite direction (" NNE " and " SSW ": each
/// label keeps a blank on both sides).
class VEC {
public:
    static constexpr double kNoCoordinate = -99999.0;

    /// All eight coordinates -99999, empty labels, not valid.
    VEC();
    /// Builds the segment from (x1, y1) to (x2, y2) and computes every derived value.
    VEC(double x1, double y1, double x2, double y2);

    /// The point at `distance` from the first point (index 0), the second point (1) or the mid-point (2), in the
    /// direction of the bearing. Any other index returns false and leaves the outputs untouched.
    bool pointAlong(double distance, int index, double& outX, double& outY) const;
    /// The direction label, followed by the reverse label when `withReverse` is set.
    std::string directionText(bool withReverse) const;

    /// First point, second point, mid-point, and the difference (second minus first).
    double x[4];
    double y[4];
    /// Euclidean length; 0.0001 when the two points coincide.
    double length = 0;
    /// Bearing in degrees, 0 to 360.
    double bearing = 0;
    double bearingRadians = 0;
    std::string direction;
    std::string reverse;
    std::uint8_t valid = 0;
};

}  // namespace vorlix
