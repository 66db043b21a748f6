// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/mapinfo/MITAB.h"

#include <algorithm>

namespace vorlix {
namespace {

// Indexed by a field's type number from 0 to 9. "Char " and "Decimal " keep a trailing space so
// the width follows it, giving for example "Name Char (20) ;".
constexpr const char* kTypeWords[] = {"dummy", "Char ", "Integer", "Smallint", "Decimal ",
                                      "Float", "Date",  "Logical", "Time",     "DateTime"};

// A zero range, as when every vertex has the same x, becomes 0.0001 so the bounds still have
// width: x all at 5 gives bounds from 4.9999 to 5.0001.
double RangeOrMinimum(double low, double high)
{
    return high - low == 0 ? 0.0001 : high - low;
}

}  // namespace

void MITAB::Widen(std::optional<MapInfoBounds>& extent, const Vertex& v)
{
    // The first vertex starts a box of zero size, so the min and max below leave it unchanged.
    if (!extent) extent = MapInfoBounds{v.x, v.y, v.x, v.y};
    extent->xMin = std::min(extent->xMin, v.x);
    extent->yMin = std::min(extent->yMin, v.y);
    extent->xMax = std::max(extent->xMax, v.x);
    extent->yMax = std::max(extent->yMax, v.y);
}

std::optional<MapInfoBounds> MITAB::BoundsAround(const std::optional<MapInfoBounds>& extent)
{
    if (!extent) return extent;
    // With x from 10 to 20 the range is 10, so the bounds run from 0 to 30.
    const double rangeX = RangeOrMinimum(extent->xMin, extent->xMax);
    const double rangeY = RangeOrMinimum(extent->yMin, extent->yMax);
    return MapInfoBounds{extent->xMin - rangeX, extent->yMin - rangeY, extent->xMax + rangeX, extent->yMax + rangeY};
}

std::optional<MapInfoBounds> MITAB::TableBounds() const
{
    std::optional<MapInfoBounds> extent;
    // Features without vertices add nothing; with none at all, the extent stays absent and so do
    // the bounds.
    for (const POLYGON& feature : features_)
        for (const Vertex& v : feature.vertices) Widen(extent, v);
    return BoundsAround(extent);
}

std::string MITAB::HeaderText(const std::vector<MapInfoField>& fields, bool pointTable)
{
    std::string text =
        "!table\r\n!version 300\r\n!charset Neutral\r\n\r\nDefinition Table\r\n  Type NATIVE Charset \"Neutral\"\r\n";
    text += "  Fields " + std::to_string(fields.size()) + "\r\n";
    for (const MapInfoField& field : fields) {
        // Type numbers outside 0 to 9 are written as "dummy" rather than indexing past the table.
        const bool known = field.type >= 0 && field.type <= 9;
        text += "    " + field.name + " " + (known ? kTypeWords[field.type] : "dummy");
        if (field.type == 1) text += "(" + std::to_string(field.width) + ")";
        // Width 10 and precision 2 give "(10, 2)" in a line table and "(10,2)" in a point table.
        if (field.type == 4)
            text +=
                "(" + std::to_string(field.width) + (pointTable ? "," : ", ") + std::to_string(field.precision) + ")";
        text += " ;\r\n";
    }
    return text;
}

namespace {

MITAB::FeatureSource ListSource(const std::vector<POLYGON>& features)
{
    // The source holds a reference to the list and a counter starting at zero. Each call gives the
    // next element's address, and every call after the last gives nullptr, so the list must
    // outlive the write and stay unchanged during it.
    return [&features, next = std::size_t{0}]() mutable -> const POLYGON* {
        return next < features.size() ? &features[next++] : nullptr;
    };
}

}  // namespace

Status MITAB::writeLineTable(const std::filesystem::path& path, ProgressSink& progress)
{
    return Write(path, false, TableBounds(), ListSource(features_), static_cast<std::int64_t>(features_.size()),
                 progress);
}

Status MITAB::writePointTable(const std::filesystem::path& path, ProgressSink& progress)
{
    return Write(path, true, TableBounds(), ListSource(features_), static_cast<std::int64_t>(features_.size()),
                 progress);
}

Status MITAB::writePointTable(const std::filesystem::path& path, const std::optional<MapInfoBounds>& vertexExtent,
                              const FeatureSource& next, std::int64_t count, ProgressSink& progress)
{
    return Write(path, true, BoundsAround(vertexExtent), next, count, progress);
}

Status MITAB::Write(const std::filesystem::path& path, bool pointTable, const std::optional<MapInfoBounds>& bounds,
                    const FeatureSource& next, std::int64_t count, ProgressSink& progress)
{
    // Cleared first so that a write failing before the commit shows no warnings from an earlier
    // write.
    warnings_.clear();
    Result<std::unique_ptr<MapInfoTableWriter>> created = MapInfoTableWriter::Create(path, coordSys, bounds, fields_);
    if (!created) return created.status();
    MapInfoTableWriter& writer = **created;
    progress.Begin("Saving MI table", count);
    ProgressTicker ticker(progress, 1024);
    std::int64_t done = 0;
    for (const POLYGON* feature = next(); feature != nullptr; feature = next()) {
        // The count goes up before empty features are skipped, so progress covers every feature
        // the source gives. A false tick stops the write before the commit.
        if (!ticker.Tick(++done)) return Status::Cancelled(kCancelled);
        if (feature->vertices.empty()) continue;
        Status written;
        if (pointTable) {
            // Point tables draw each symbol 5 larger than the feature's size, while a one-vertex
            // feature in a line table keeps its size.
            written =
                writer.WritePoint(feature->vertices.front(), feature->attributes, feature->size + 5, feature->colour);
        } else if (feature->vertices.size() == 1) {
            written = writer.WritePoint(feature->vertices.front(), feature->attributes, feature->size, feature->colour);
        } else {
            written = writer.WriteLine(feature->vertices, feature->isClosed(), feature->attributes, feature->size,
                                       feature->colour);
        }
        if (!written) return written;
    }
    // A cancel noticed after the last feature still stops before the commit.
    if (progress.IsCancelled()) return Status::Cancelled(kCancelled);
    // The header is built from the fields the writer reports, not from this table's own field
    // list.
    const Status committed = writer.Commit(HeaderText(writer.Fields(), pointTable));
    // Warnings are taken whether or not the commit succeeded.
    warnings_ = writer.Warnings();
    return committed;
}

}  // namespace vorlix
