// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/geo/POLYGON.h"
#include "core/mapinfo/MapInfoTableWriter.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix {

/// The MapInfo table writer: a list of features, a list of fields and a CoordSys text, written as a line table
/// (polylines, regions or symbols by vertex count) or a point table (a symbol per feature). The table's data
/// files come from GDAL's MapInfo driver; the .tab header is the program's own text.
class MITAB {
public:
    /// Longitude and latitude on WGS 84.
    static constexpr const char* kDefaultCoordSys = "CoordSys Earth Projection 1, 104";

    MITAB() = default;

    void addField(const MapInfoField& field) { fields_.push_back(field); }
    void addFeature(POLYGON feature) { features_.push_back(std::move(feature)); }

    /// Features with more than one vertex become regions when closed, else polylines, drawn with a pen of the
    /// feature's size and colour; one-vertex features become symbols of the feature's size; features without
    /// vertices are left out.
    /// Progress counts features; a cancelled write leaves nothing behind and says so.
    Status writeLineTable(const std::filesystem::path& path, ProgressSink& progress = NullProgress::Instance());
    /// Every feature with a vertex becomes a symbol at its first vertex, 5 points larger than its size.
    Status writePointTable(const std::filesystem::path& path, ProgressSink& progress = NullProgress::Instance());

    /// Gives the next feature to write, or nullptr when there are no more.
    using FeatureSource = std::function<const POLYGON*()>;
    /// A point table whose features come one at a time from `next` instead of the feature list, for tables too
    /// large to hold: `vertexExtent` is the range of every vertex `next` will give (absent when none), from
    /// which the bounds follow as in `tableBounds`. `count` is how many features to expect, for the progress.
    Status writePointTable(const std::filesystem::path& path, const std::optional<MapInfoBounds>& vertexExtent,
                           const FeatureSource& next, std::int64_t count = 0,
                           ProgressSink& progress = NullProgress::Instance());

    /// The message of a cancelled write.
    static constexpr const char* kCancelled = "Cancelled: the MapInfo table was not written.";

    /// The table bounds: the range of all vertices widened by that range again on every side (a range of zero
    /// counts as 0.0001), so the data fill the middle third. Absent when no feature has a vertex.
    std::optional<MapInfoBounds> TableBounds() const;
    /// The same rule from the range of the vertices.
    static std::optional<MapInfoBounds> BoundsAround(const std::optional<MapInfoBounds>& vertexExtent);
    /// `extent` widened to take in `v` (started at `v` when absent).
    static void Widen(std::optional<MapInfoBounds>& extent, const Vertex& v);
    /// The .tab header text over the given fields. Decimal fields read "(w, p)" in line tables and "(w,p)" in
    /// point tables.
    static std::string HeaderText(const std::vector<MapInfoField>& fields, bool pointTable);

    const std::vector<POLYGON>& Features() const { return features_; }
    const std::vector<MapInfoField>& Fields() const { return fields_; }
    /// What the last write warned about (values cut to their field width, the driver's own warnings).
    const std::vector<std::string>& Warnings() const { return warnings_; }

    /// The MapInfo CoordSys text the tables are written in.
    std::string coordSys = kDefaultCoordSys;

private:
    Status Write(const std::filesystem::path& path, bool pointTable, const std::optional<MapInfoBounds>& bounds,
                 const FeatureSource& next, std::int64_t count, ProgressSink& progress);

    std::vector<POLYGON> features_;
    std::vector<MapInfoField> fields_;
    std::vector<std::string> warnings_;
};

}  // namespace vorlix
