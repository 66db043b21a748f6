// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/colour/COLOURS.h"
#include "core/geo/POLYGON.h"
#include "core/geo/Vertex.h"
#include "core/mapinfo/MapInfoTableWriter.h"
#include "core/util/Result.h"

namespace vorlix {

/// One feature of a MapInfo table as the map layer and the grid tools use it: its kind, its parts (each a list
/// of vertices), its attribute values as text and its drawing colours.
struct MapInfoFeature {
    /// MapInfo's object kinds as the table library numbers them.
    enum Kind { kNone = 0, kFontPoint = 2, kPolyline = 5, kRegion = 7, kMultiPoint = 10 };

    long id = 0;  ///< the feature's id in the table (from 1)
    int kind = kNone;
    std::vector<std::vector<Vertex>> parts;
    std::vector<std::string> values;  ///< one per field, in field order
    Colour penColour = 0;
    int penWidth = 1;  ///< pixels
    Colour brushBackColour = 0xFFFFFF;
    Colour symbolColour = 0;
};

/// A MapInfo native (.tab) or MIF (.mif) table read through GDAL: its fields, its features in id order and
/// its coordinate system. Text comes back as UTF-8 when the table declares a character set, else as the bytes
/// the table holds. Colours are in the program's layout (red in the lowest byte).
class MapInfoLayer {
public:
    /// Reads every feature of the table. Fails with a message naming the file when it is not a native or MIF
    /// table (a raster registration, say) or cannot be read.
    static Result<MapInfoLayer> Read(const std::filesystem::path& path);
    /// True when GDAL's MapInfo driver opens the file as a native or MIF table.
    static bool IsVectorTable(const std::filesystem::path& path);

    const std::filesystem::path& Path() const { return path_; }
    const std::vector<std::string>& FieldNames() const { return fieldNames_; }
    /// The fields with their MapInfo types, as a copy of the table would create them.
    const std::vector<MapInfoField>& Fields() const { return fields_; }
    const std::vector<MapInfoFeature>& Features() const { return features_; }
    /// "CoordSys Earth Projection ..." (or "CoordSys NonEarth ..."); empty when the table has none.
    const std::string& CoordSys() const { return coordSys_; }
    /// The extent of every vertex; absent when the table has no vertex.
    const std::optional<MapInfoBounds>& Extent() const { return extent_; }

    /// One POLYGON per feature, as the map layer and the polygon tools use them: every part's vertices one after
    /// another; for a region, after each part, the feature's first vertex again unless the POLYGON already ends
    /// on it, so that the crossing test walks every ring. Attributes are the feature's values; the colour is its
    /// pen colour (its symbol colour for points).
    std::vector<POLYGON> ToPolygons() const;
    static POLYGON ToPolygon(const MapInfoFeature& feature);

private:
    std::filesystem::path path_;
    std::vector<std::string> fieldNames_;
    std::vector<MapInfoField> fields_;
    std::vector<MapInfoFeature> features_;
    std::string coordSys_;
    std::optional<MapInfoBounds> extent_;
};

/// Copies a MapInfo table: every feature with its geometry, style and attribute values, into a new native
/// table in the source's coordinate system, bounded by the extent of its geometries (plus 0.0001, so that
/// objects on the edge stay inside once rounded to the table's grid). The text keeps the source's
/// character set where it is a Windows code page.
Status CopyMapInfoTable(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace vorlix
