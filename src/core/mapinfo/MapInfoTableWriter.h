// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour/COLOURS.h"
#include "core/geo/Vertex.h"
#include "core/util/Result.h"

class GDALDataset;
class OGRFeature;
class OGRLayer;

namespace vorlix {

/// A field of a MapInfo native table. The type codes are MapInfo's: 1 Char, 2 Integer, 3 Smallint, 4 Decimal,
/// 5 Float, 6 Date, 7 Logical, 8 Time, 9 DateTime (0 is a placeholder for "no type").
struct MapInfoField {
    std::string name;  ///< 8-bit text in the user's code page
    int type = 1;
    int width = 0;
    int precision = 0;

    friend bool operator==(const MapInfoField&, const MapInfoField&) = default;
};

/// The extent a native table is created with, in the units of its coordinate system.
struct MapInfoBounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

/// Fields as the table will hold them, so that a header text written over the table describes exactly what
/// its data file stores: names cut to 31 bytes, characters MapInfo refuses replaced by "_", a leading digit
/// replaced by "_", repeated names made unique with "_1", "_2", ...; types the driver cannot store become the
/// nearest it can (no type and Logical as Char and Integer, Smallint as Integer); Char widths 1 to 254;
/// Decimal widths up to 20 with room for the sign and point (width at least precision + 2).
std::vector<MapInfoField> NormaliseMapInfoFields(const std::vector<MapInfoField>& fields);

/// Writes one MapInfo native table (.tab with .dat, .map and .id) through GDAL's "MapInfo File" driver. The
/// files are made in a temporary folder beside the target and moved into place by `Commit`, so a failure at
/// any step leaves the target's folder as it was. Text values go in as Windows-1252.
class MapInfoTableWriter {
public:
    /// Starts a table at `tabPath` (which must end in ".tab") with a MapInfo CoordSys text, the table bounds
    /// (the driver's default for the projection when absent) and the fields, normalised as above. Text values
    /// are stored in `encoding` (a GDAL encoding name; empty stores the bytes as given, in MapInfo's "Neutral"
    /// character set).
    static Result<std::unique_ptr<MapInfoTableWriter>> Create(const std::filesystem::path& tabPath,
                                                              std::string_view coordSys,
                                                              const std::optional<MapInfoBounds>& bounds,
                                                              const std::vector<MapInfoField>& fields,
                                                              const std::string& encoding = "CP1252");
    ~MapInfoTableWriter();
    MapInfoTableWriter(const MapInfoTableWriter&) = delete;
    MapInfoTableWriter& operator=(const MapInfoTableWriter&) = delete;

    /// The fields as created (see `NormaliseMapInfoFields`).
    const std::vector<MapInfoField>& Fields() const { return fields_; }

    /// A "Map Symbols" font point, symbol 35 (a star), `size` points (1 to 48), in `colour`.
    Status WritePoint(const Vertex& at, const std::vector<std::string>& values, int size, Colour colour);
    /// A polyline, or a region when `region` is set, drawn with a solid pen `width` pixels wide (1 to 7).
    Status WriteLine(const std::vector<Vertex>& vertices, bool region, const std::vector<std::string>& values,
                     int width, Colour colour);

    /// A feature read from another MapInfo table, with its geometry, style and values (in field order).
    Status WriteCopy(const OGRFeature& source);

    /// Closes the table, replaces the driver's .tab with `headerText` when it is not empty, and moves the files
    /// into place. Fails when the driver reports an error or clamped an object onto the bounds.
    Status Commit(std::string_view headerText);

    /// What the driver warned about, and values cut to their field's width; for the caller's log.
    std::vector<std::string> Warnings() const;
    std::size_t FeaturesWritten() const { return featuresWritten_; }

private:
    MapInfoTableWriter() = default;
    Status WriteFeature(void* feature);
    void SetValues(void* feature, const std::vector<std::string>& values);
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path folder_;  ///< the temporary folder
    GDALDataset* dataset_ = nullptr;
    OGRLayer* layer_ = nullptr;
    std::vector<MapInfoField> fields_;
    std::vector<std::string> warnings_;
    std::size_t cutValues_ = 0;
    std::size_t featuresWritten_ = 0;
    bool recodeValues_ = true;
};

/// "#rrggbb" of a colour in the program's layout (red in the lowest byte).
std::string HexColour(Colour colour);

}  // namespace vorlix
