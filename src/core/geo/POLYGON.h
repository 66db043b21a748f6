// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/colour/COLOURS.h"
#include "core/geo/Vertex.h"
#include "core/table/MinMax.h"

namespace vorlix {

/// A map feature: its vertices in the order added, its attribute texts (one per field of the table it belongs
/// to), its extents, and the size and colour it is drawn with. Flight paths, point tables, digitised polygons
/// and the features of map layers are all POLYGONs.
class POLYGON {
public:
    /// Keys of `extents`.
    static constexpr int kExtentX = 0;
    static constexpr int kExtentY = 1;
    static constexpr int kExtentSegmentLength = 6;
    /// The feature kind every feature the program builds carries: a polyline.
    static constexpr int kPolylineKind = 5;

    /// Appends a vertex, widens the X and Y extents, and from the second vertex on adds the length of the new
    /// last segment to the segment-length extent.
    void addVertex(double x, double y);
    void addVertex(const Vertex& v) { addVertex(v.x, v.y); }
    /// The sum of the lengths of consecutive segments.
    double lengthOf() const;
    /// True when there is a vertex and the first and last vertices are exactly equal.
    bool isClosed() const;
    /// Appends a copy of the first vertex when the feature is not closed and has more than one vertex.
    void closeRing();
    /// The bearing in degrees of the segment from the first to the last vertex (90 when they coincide).
    double bearingOf() const;
    /// True when (x, y) lies inside the ring the vertices make (the last joined to the first), by a crossing
    /// test whose edges hold their upper-X end. Features of two vertices or fewer contain no point.
    bool containsPoint(double x, double y) const;

    /// Ranges by axis key: X, Y and the lengths of the segments between consecutive vertices.
    std::map<int, MinMax> extents;
    std::vector<Vertex> vertices;
    std::vector<std::string> attributes;
    int styleKind = kPolylineKind;
    std::int32_t size = 1;  ///< symbol size or pen width
    Colour colour = 0;
    /// When set, drawing marks every vertex with a small circle.
    std::uint8_t vertexMarkers = 0;
};

}  // namespace vorlix
