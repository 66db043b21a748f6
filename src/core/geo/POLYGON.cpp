// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/geo/POLYGON.h"

#include <cmath>

#include "core/geo/VEC.h"

namespace vorlix {

// Implements the geometry of a map feature. addVertex keeps the vertex list and the X, Y and
// segment-length extents in step. containsPoint uses those extents to reject points outside the
// bounding box before its crossing test. Length and bearing are read directly from the vertices.
// closeRing goes through addVertex, so the extents also gain the closing segment.
void POLYGON::addVertex(double x, double y)
{
    vertices.push_back({x, y});
    extents[kExtentX].Add(static_cast<float>(x));
    extents[kExtentY].Add(static_cast<float>(y));
    if (vertices.size() >= 2) {
        const Vertex& a = vertices[vertices.size() - 2];
        extents[kExtentSegmentLength].Add(static_cast<float>(VEC(a.x, a.y, x, y).length));
    }
}

double POLYGON::lengthOf() const
{
    double length = 0;
    for (std::size_t i = 1; i < vertices.size(); ++i)
        length += std::hypot(vertices[i].x - vertices[i - 1].x, vertices[i].y - vertices[i - 1].y);
    return length;
}

bool POLYGON::isClosed() const
{
    return !vertices.empty() && vertices.front() == vertices.back();
}

void POLYGON::closeRing()
{
    if (!isClosed() && vertices.size() > 1) addVertex(vertices.front());
}

double POLYGON::bearingOf() const
{
    if (vertices.empty()) return VEC(0, 0, 0, 0).bearing;
    return VEC(vertices.front().x, vertices.front().y, vertices.back().x, vertices.back().y).bearing;
}

bool POLYGON::containsPoint(double px, double py) const
{
    if (vertices.size() <= 2) return false;
    const auto x = extents.find(kExtentX);
    const auto y = extents.find(kExtentY);
    // Only addVertex creates extents, so a feature whose vertices were filled in directly has none
    // and contains no point.
    if (x == extents.end() || y == extents.end()) return false;
    // The extents hold single-precision values; the point is rounded the same way before it is compared.
    const float fx = static_cast<float>(px);
    const float fy = static_cast<float>(py);
    if (fx < x->second.min || fx > x->second.max || fy < y->second.min || fy > y->second.max) return false;

    bool inside = false;
    const Vertex* previous = &vertices.back();
    for (const Vertex& current : vertices) {
        // The edge spans the vertical line through the point, holding its upper-X end only.
        if ((current.x < px) == (px <= previous->x)) {
            const bool currentIsLeft = current.x <= previous->x;
            const Vertex& left = currentIsLeft ? current : *previous;
            const Vertex& right = currentIsLeft ? *previous : current;
            // Cross-multiplied form of "the edge at px lies above py". The divisor is positive, so
            // no sign flip is needed. Each such edge toggles inside.
            if ((right.y - left.y) * (px - left.x) > (py - left.y) * (right.x - left.x)) inside = !inside;
        }
        previous = &current;
    }
    return inside;
}

}  // namespace vorlix
