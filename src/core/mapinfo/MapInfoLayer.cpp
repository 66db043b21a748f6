// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/mapinfo/MapInfoLayer.h"

#include <ogr_featurestyle.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "core/mapinfo/GdalErrorCollector.h"
#include "core/table/TextMatch.h"
#include "core/util/CommaText.h"
#include "core/util/FileChecks.h"
#include "core/util/FileSystem.h"
#include "core/util/OwnedFile.h"

namespace vorlix {
namespace {

GDALDatasetUniquePtr OpenMapInfo(const std::filesystem::path& path)
{
    EnsureGdalDrivers();
    const char* const drivers[] = {"MapInfo File", nullptr};
    return GDALDatasetUniquePtr(
        GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
}

std::string FailureText(const GdalErrorCollector& errors)
{
    const GdalErrorCollector::Report* failure = errors.FirstFailure();
    return failure != nullptr && !failure->message.empty() ? " " + failure->message : std::string();
}

/// The table opened with its one layer, or the message saying it is not a table GDAL's MapInfo driver reads.
// Why the table or one of the files GDAL opens with it (its ".map", ".dat", ".id", ".ind" or ".mid", in any case)
// cannot be read, checked before GDAL sees them: a FIFO or device among them would block the reader forever.
std::optional<std::string> TableFilesProblem(const std::filesystem::path& path)
{
    if (std::optional<std::string> problem = InputFileProblem(path)) return problem;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string stem = path.stem().string();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& sibling = it->path();
        if (!EqualsIgnoringCase(sibling.stem().string(), stem)) continue;
        const std::string extension = sibling.extension().string();
        bool companion = false;
        for (const char* known : {".tab", ".map", ".dat", ".id", ".ind", ".mif", ".mid"})
            companion = companion || EqualsIgnoringCase(extension, known);
        if (!companion) continue;
        if (std::optional<std::string> problem = InputFileProblem(sibling))
            return "its file \"" + sibling.filename().string() + "\" cannot be read: " + *problem;
    }
    return std::nullopt;
}

// A text object is stored with the box its text takes: from the anchor point, the text's height and a width the
// MapInfo driver estimates from the text (about 0.6 to 0.9 of the height per byte of text as written), turned by
// the text's angle. The bounds of a copy must hold that box, not only the anchor point: a circle around the anchor
// of the height times the bytes plus two holds it whatever the angle.
void MergeTextBox(OGRFeature& feature, const OGREnvelope& anchor, OGREnvelope& envelope)
{
    const char* style = feature.GetStyleString();
    if (style == nullptr || !EqualsIgnoringCase(std::string_view(style).substr(0, 5), "LABEL")) return;
    OGRStyleMgr styles;
    if (styles.InitFromFeature(&feature) == nullptr) return;
    for (int i = 0; i < styles.GetPartCount(); ++i) {
        std::unique_ptr<OGRStyleTool> tool(styles.GetPart(i));
        if (!tool || tool->GetType() != OGRSTCLabel) continue;
        auto* label = static_cast<OGRStyleLabel*>(tool.get());
        label->SetUnit(OGRSTUGround);
        GBool isDefault = FALSE;
        const double height = std::fabs(label->Size(isDefault));
        const char* text = label->TextString(isDefault);
        const double bytes = text != nullptr ? static_cast<double>(std::strlen(text)) : 0.0;
        const double reach = height * (bytes + 2.0);
        if (!std::isfinite(reach)) continue;
        envelope.Merge(anchor.MinX - reach, anchor.MinY - reach);
        envelope.Merge(anchor.MaxX + reach, anchor.MaxY + reach);
    }
}

// A native table with an object index (".id") keeps its geometries in its ".map": without it the driver reads the
// attributes alone, and every geometry would be lost without a word.
std::optional<std::string> MissingGeometryFile(const std::filesystem::path& path)
{
    if (!EqualsIgnoringCase(path.extension().string(), ".tab")) return std::nullopt;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string stem = path.stem().string();
    bool hasIndex = false, hasMap = false;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!EqualsIgnoringCase(it->path().stem().string(), stem)) continue;
        const std::string extension = it->path().extension().string();
        hasIndex = hasIndex || EqualsIgnoringCase(extension, ".id");
        hasMap = hasMap || EqualsIgnoringCase(extension, ".map");
    }
    if (hasIndex && !hasMap) return "its geometry file \"" + stem + ".map\" is missing";
    return std::nullopt;
}

Result<GDALDatasetUniquePtr> OpenTable(const std::filesystem::path& path, const GdalErrorCollector& errors)
{
    std::optional<std::string> problem = TableFilesProblem(path);
    if (!problem) problem = MissingGeometryFile(path);
    if (problem) return Status::Error("Cannot open the MapInfo table \"" + path.string() + "\": " + *problem + ".");
    GDALDatasetUniquePtr dataset = OpenMapInfo(path);
    if (!dataset || dataset->GetLayerCount() < 1)
        return Status::Error("\"" + path.string() + "\" is not a MapInfo table that can be read." +
                             FailureText(errors));
    return dataset;
}

Colour ColourFromStyle(const char* text, Colour fallback)
{
    int red = 0, green = 0, blue = 0, alpha = 0;
    if (text == nullptr || !OGRStyleTool::GetRGBFromString(text, red, green, blue, alpha)) return fallback;
    return MakeColour(red, green, blue);
}

void ReadStyle(OGRFeature& feature, MapInfoFeature& out)
{
    OGRStyleMgr styles;
    if (styles.InitFromFeature(&feature) == nullptr) return;
    for (int i = 0; i < styles.GetPartCount(); ++i) {
        std::unique_ptr<OGRStyleTool> tool(styles.GetPart(i));
        if (!tool) continue;
        GBool isDefault = FALSE;
        switch (tool->GetType()) {
            case OGRSTCPen: {
                auto* pen = static_cast<OGRStylePen*>(tool.get());
                pen->SetUnit(OGRSTUPixel);
                out.penColour = ColourFromStyle(pen->Color(isDefault), out.penColour);
                const double width = pen->Width(isDefault);
                if (!isDefault && width >= 1) out.penWidth = static_cast<int>(width);
                break;
            }
            case OGRSTCBrush:
                out.brushBackColour =
                    ColourFromStyle(static_cast<OGRStyleBrush*>(tool.get())->BackColor(isDefault), out.brushBackColour);
                break;
            case OGRSTCSymbol:
                out.symbolColour =
                    ColourFromStyle(static_cast<OGRStyleSymbol*>(tool.get())->Color(isDefault), out.symbolColour);
                break;
            default:
                break;
        }
    }
}

std::vector<Vertex> VerticesOf(const OGRSimpleCurve& curve)
{
    std::vector<Vertex> vertices(static_cast<std::size_t>(curve.getNumPoints()));
    for (int i = 0; i < curve.getNumPoints(); ++i)
        vertices[static_cast<std::size_t>(i)] = {curve.getX(i), curve.getY(i)};
    return vertices;
}

void AddPolygonRings(const OGRPolygon& polygon, MapInfoFeature& out)
{
    if (const OGRLinearRing* exterior = polygon.getExteriorRing()) out.parts.push_back(VerticesOf(*exterior));
    for (int r = 0; r < polygon.getNumInteriorRings(); ++r)
        out.parts.push_back(VerticesOf(*polygon.getInteriorRing(r)));
}

// The parts of a geometry as MapInfo counts them: each ring of a region, each line of a polyline, and all
// points of a multipoint in one part. Curves are taken as the lines GDAL approximates them with.
void ReadGeometry(const OGRGeometry* geometry, MapInfoFeature& out)
{
    if (geometry == nullptr) return;
    switch (wkbFlatten(geometry->getGeometryType())) {
        case wkbPoint:
            out.kind = MapInfoFeature::kFontPoint;
            out.parts.push_back({{geometry->toPoint()->getX(), geometry->toPoint()->getY()}});
            break;
        case wkbMultiPoint: {
            out.kind = MapInfoFeature::kMultiPoint;
            std::vector<Vertex> points;
            for (const OGRPoint* p : *geometry->toMultiPoint()) points.push_back({p->getX(), p->getY()});
            out.parts.push_back(std::move(points));
            break;
        }
        case wkbLineString:
            out.kind = MapInfoFeature::kPolyline;
            out.parts.push_back(VerticesOf(*geometry->toLineString()));
            break;
        case wkbMultiLineString:
            out.kind = MapInfoFeature::kPolyline;
            for (const OGRLineString* line : *geometry->toMultiLineString()) out.parts.push_back(VerticesOf(*line));
            break;
        case wkbPolygon:
            out.kind = MapInfoFeature::kRegion;
            AddPolygonRings(*geometry->toPolygon(), out);
            break;
        case wkbMultiPolygon:
            out.kind = MapInfoFeature::kRegion;
            for (const OGRPolygon* polygon : *geometry->toMultiPolygon()) AddPolygonRings(*polygon, out);
            break;
        default: {
            std::unique_ptr<OGRGeometry> linear(geometry->getLinearGeometry());
            if (linear && wkbFlatten(linear->getGeometryType()) != wkbFlatten(geometry->getGeometryType()))
                ReadGeometry(linear.get(), out);
            break;
        }
    }
}

// The layer's coordinate system as a MapInfo CoordSys text; `fallback` when it has none GDAL can express.
std::string CoordSysOf(const OGRLayer& layer, const std::string& fallback)
{
    const OGRSpatialReference* srs = const_cast<OGRLayer&>(layer).GetSpatialRef();
    char* text = nullptr;
    std::string coordSys = fallback;
    if (srs != nullptr && srs->exportToMICoordSys(&text) == OGRERR_NONE && text != nullptr)
        coordSys = "CoordSys " + std::string(text);
    CPLFree(text);
    return coordSys;
}

MapInfoField FieldOf(const OGRFieldDefn& definition)
{
    MapInfoField field{definition.GetNameRef(), 1, definition.GetWidth(), definition.GetPrecision()};
    switch (definition.GetType()) {
        case OFTInteger:
        case OFTInteger64:
            field.type = 2;
            break;
        case OFTReal:
            field.type = definition.GetWidth() > 0 ? 4 : 5;
            break;
        case OFTDate:
            field.type = 6;
            break;
        case OFTTime:
            field.type = 8;
            break;
        case OFTDateTime:
            field.type = 9;
            break;
        default:
            field.type = 1;
            break;
    }
    return field;
}

// The GDAL encoding of a MapInfo character set declared in the table's text ("!charset WindowsCyrillic" in a
// .tab, "Charset \"WindowsCyrillic\"" in a .mif); empty for "Neutral" or none.
std::string DeclaredEncoding(const std::filesystem::path& path)
{
    static constexpr struct {
        const char* charset;
        const char* encoding;
    } kWindowsCharsets[] = {
        {"WindowsLatin1", "CP1252"},  {"WindowsLatin2", "CP1250"},     {"WindowsCyrillic", "CP1251"},
        {"WindowsGreek", "CP1253"},   {"WindowsTurkish", "CP1254"},    {"WindowsHebrew", "CP1255"},
        {"WindowsArabic", "CP1256"},  {"WindowsBalticRim", "CP1257"},  {"WindowsVietnamese", "CP1258"},
        {"WindowsThai", "CP874"},     {"WindowsSimpChinese", "CP936"}, {"WindowsKorean", "CP949"},
        {"WindowsJapanese", "CP932"}, {"WindowsTradChinese", "CP950"},
    };
    // The declaration sits in the table's first lines; a .mif holds all its objects after them, so only the
    // start of the file is read.
    const OwnedFile file(OpenFileForReading(path));
    if (!file) return {};
    std::string head(4096, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), file.get()));
    std::size_t start = 0;
    while (start < head.size()) {
        const std::size_t end = std::min(head.find_first_of("\r\n", start), head.size());
        const std::vector<std::string> words = SplitCommaText(std::string_view(head).substr(start, end - start));
        start = end + 1;
        if (words.size() < 2) continue;
        if (!EqualsIgnoringCase(words[0], "!charset") && !EqualsIgnoringCase(words[0], "charset")) continue;
        if (words[1] == "Neutral") return {};
        for (const auto& known : kWindowsCharsets)
            if (words[1] == known.charset) return known.encoding;
        return "CP1252";
    }
    return {};
}

}  // namespace

POLYGON MapInfoLayer::ToPolygon(const MapInfoFeature& feature)
{
    POLYGON polygon;
    polygon.attributes = feature.values;
    const bool point = feature.kind == MapInfoFeature::kFontPoint || feature.kind == MapInfoFeature::kMultiPoint;
    polygon.colour = point ? feature.symbolColour : feature.penColour;
    for (const std::vector<Vertex>& part : feature.parts) {
        for (const Vertex& v : part) polygon.addVertex(v);
        if (feature.kind == MapInfoFeature::kRegion && !polygon.vertices.empty() &&
            !(polygon.vertices.back() == polygon.vertices.front()))
            polygon.addVertex(polygon.vertices.front());
    }
    return polygon;
}

std::vector<POLYGON> MapInfoLayer::ToPolygons() const
{
    std::vector<POLYGON> polygons;
    polygons.reserve(features_.size());
    for (const MapInfoFeature& feature : features_) polygons.push_back(ToPolygon(feature));
    return polygons;
}

bool MapInfoLayer::IsVectorTable(const std::filesystem::path& path)
{
    GdalErrorCollector quiet;
    return OpenMapInfo(path) != nullptr;
}

Result<MapInfoLayer> MapInfoLayer::Read(const std::filesystem::path& path)
{
    GdalErrorCollector errors;
    Result<GDALDatasetUniquePtr> dataset = OpenTable(path, errors);
    if (!dataset) return dataset.status();
    OGRLayer* layer = (*dataset)->GetLayer(0);
    MapInfoLayer result;
    result.path_ = path;
    const OGRFeatureDefn* definition = layer->GetLayerDefn();
    for (int i = 0; i < definition->GetFieldCount(); ++i) {
        result.fieldNames_.push_back(definition->GetFieldDefn(i)->GetNameRef());
        result.fields_.push_back(FieldOf(*definition->GetFieldDefn(i)));
    }
    result.coordSys_ = CoordSysOf(*layer, "");
    layer->ResetReading();
    MapInfoBounds extent{1e300, 1e300, -1e300, -1e300};
    bool anyVertex = false;
    for (OGRFeatureUniquePtr feature(layer->GetNextFeature()); feature; feature.reset(layer->GetNextFeature())) {
        MapInfoFeature out;
        out.id = static_cast<long>(feature->GetFID());
        for (int i = 0; i < feature->GetFieldCount(); ++i) out.values.emplace_back(feature->GetFieldAsString(i));
        ReadGeometry(feature->GetGeometryRef(), out);
        ReadStyle(*feature, out);
        for (const auto& part : out.parts) {
            for (const Vertex& v : part) {
                anyVertex = true;
                extent.xMin = std::min(extent.xMin, v.x);
                extent.yMin = std::min(extent.yMin, v.y);
                extent.xMax = std::max(extent.xMax, v.x);
                extent.yMax = std::max(extent.yMax, v.y);
            }
        }
        result.features_.push_back(std::move(out));
    }
    if (errors.FirstFailure() != nullptr)
        return Status::Error("Cannot read MapInfo table \"" + path.string() + "\"." + FailureText(errors));
    if (anyVertex) result.extent_ = extent;
    return result;
}

Status CopyMapInfoTable(const std::filesystem::path& source, const std::filesystem::path& target)
{
    GdalErrorCollector errors;
    Result<GDALDatasetUniquePtr> dataset = OpenTable(source, errors);
    if (!dataset) return dataset.status();
    OGRLayer* layer = (*dataset)->GetLayer(0);
    std::vector<MapInfoField> fields;
    const OGRFeatureDefn* definition = layer->GetLayerDefn();
    for (int i = 0; i < definition->GetFieldCount(); ++i) fields.push_back(FieldOf(*definition->GetFieldDefn(i)));

    // The copy is bounded by its data, as exactly as the table can hold it: the extent of every geometry with
    // the smallest margin (0.0001), so that objects on the edge stay inside after rounding to the table's grid.
    std::optional<MapInfoBounds> bounds;
    OGREnvelope envelope;
    layer->ResetReading();
    for (OGRFeatureUniquePtr feature(layer->GetNextFeature()); feature; feature.reset(layer->GetNextFeature())) {
        if (const OGRGeometry* geometry = feature->GetGeometryRef(); geometry != nullptr && !geometry->IsEmpty()) {
            OGREnvelope one;
            geometry->getEnvelope(&one);
            envelope.Merge(one);
            MergeTextBox(*feature, one, envelope);
        }
    }
    if (envelope.IsInit()) {
        constexpr double kMargin = 0.0001;
        bounds = MapInfoBounds{envelope.MinX - kMargin, envelope.MinY - kMargin, envelope.MaxX + kMargin,
                               envelope.MaxY + kMargin};
    }
    const std::string coordSys = CoordSysOf(*layer, "CoordSys NonEarth Units \"m\"");
    Result<std::unique_ptr<MapInfoTableWriter>> writer =
        MapInfoTableWriter::Create(target, coordSys, bounds, fields, DeclaredEncoding(source));
    if (!writer) return writer.status();
    layer->ResetReading();
    for (OGRFeatureUniquePtr feature(layer->GetNextFeature()); feature; feature.reset(layer->GetNextFeature())) {
        if (Status written = (*writer)->WriteCopy(*feature); !written) return written;
    }
    if (errors.FirstFailure() != nullptr)
        return Status::Error("Cannot read MapInfo table \"" + source.string() + "\"." + FailureText(errors));
    return (*writer)->Commit({});
}

}  // namespace vorlix
