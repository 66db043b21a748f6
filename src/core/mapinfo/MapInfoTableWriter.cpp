// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/mapinfo/MapInfoTableWriter.h"

#include <ogrsf_frmts.h>

#include <algorithm>
#include <charconv>
#include <random>
#include <set>

#include "core/mapinfo/GdalErrorCollector.h"
#include "core/table/TextMatch.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/CommaText.h"
#include "core/util/FileSystem.h"
#include "core/util/Numbers.h"
#include "core/util/TextEncoding.h"

namespace vorlix {
namespace {

// Field names are cut to this many bytes by NormaliseName, and the same limit bounds a name with
// its "_n" suffix in NormaliseMapInfoFields.
constexpr std::size_t kMaxFieldNameBytes = 31;
constexpr int kMaxCharWidth = 254;
constexpr int kMaxDecimalWidth = 20;
constexpr int kMaxDecimalPrecision = 18;
// WriteFeature keeps at most this many distinct driver warnings, so a long run of identical or
// similar reports cannot grow the caller's log without bound.
constexpr std::size_t kMaxWarnings = 50;

// MapInfo's datum 1028 (GDA2020) is read by GDAL 3.6 but written as WGS 84 unless the geographic system
// carries its EPSG identity.
constexpr struct {
    // The datum number as DatumCode reads it from the CoordSys text.
    int mapInfoDatum;
    // The EPSG geographic system whose GeogCS is copied into the spatial reference when the datum
    // matches.
    int epsgGeographic;
} kDatumsNeedingEpsg[] = {{1028, 7844}};

// Turns text in the user's 8-bit code page into the Windows-1252 bytes the table stores, so
// lengths and name characters are measured as they will be written.
std::string ToCp1252(std::string_view eightBit)
{
    return Utf8ToCp1252(EightBitToUtf8(eightBit));
}

// Bytes from 0x80 up are kept as they are, so accented Windows-1252 letters survive in names;
// every other byte that is not a letter, a digit or "_" becomes "_".
bool IsAsciiNameCharacter(unsigned char c)
{
    return c >= 0x80 || std::isalnum(c) != 0 || c == '_';
}

// The order matters: characters are replaced first, an empty name gets a numbered one, a leading
// digit is prefixed, and only then is the name cut. For example, "2 East-m" becomes "2_East_m" and
// then "_2_East_m", and an empty name at index 0 becomes "Field1".
std::string NormaliseName(std::string_view name, std::size_t index)
{
    std::string cleaned = ToCp1252(name);
    for (char& c : cleaned)
        if (!IsAsciiNameCharacter(static_cast<unsigned char>(c))) c = '_';
    if (cleaned.empty()) cleaned = "Field" + std::to_string(index + 1);
    if (cleaned.front() >= '0' && cleaned.front() <= '9') cleaned.insert(0, 1, '_');
    if (cleaned.size() > kMaxFieldNameBytes) cleaned.resize(kMaxFieldNameBytes);
    return cleaned;
}

// With no format given, std::to_chars writes the shortest text that reads back as the same double
// (0.1 gives "0.1"), so the BOUNDS option passes the bounds without rounding them. 64 bytes hold
// any double.
std::string ShortestNumber(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The datum code of a CoordSys text: the number after the projection type.
int DatumCode(std::string_view coordSys)
{
    const std::size_t at = coordSys.find("Projection");
    if (at == std::string_view::npos) return -1;
    // The text after the 10 letters of "Projection" is split at commas; the second item is the
    // datum. A missing "Projection", fewer than two items or an item from_chars cannot read all
    // give -1, which matches no entry in kDatumsNeedingEpsg.
    const std::vector<std::string> items = SplitCommaText(coordSys.substr(at + 10));
    if (items.size() < 2) return -1;
    int code = -1;
    std::from_chars(items[1].data(), items[1].data() + items[1].size(), code);
    return code;
}

// The message starts with a space so that callers can append it straight after a sentence's full
// stop. It is empty when nothing failed or the failure had no text.
std::string FirstFailureText(const GdalErrorCollector& errors)
{
    const GdalErrorCollector::Report* failure = errors.FirstFailure();
    return failure != nullptr && !failure->message.empty() ? " " + failure->message : std::string();
}

// Only Char and Decimal carry a width, and only Decimal carries a precision. Fields reach here
// already through NormaliseType, so Smallint and Logical have become Integer by then.
std::unique_ptr<OGRFieldDefn> ToOgrField(const MapInfoField& field, const std::string& gdalName)
{
    OGRFieldType type = OFTString;
    switch (field.type) {
        case 2:
            type = OFTInteger;
            break;
        case 4:
        case 5:
            type = OFTReal;
            break;
        case 6:
            type = OFTDate;
            break;
        default:
            type = OFTString;
            break;
    }
    auto definition = std::make_unique<OGRFieldDefn>(gdalName.c_str(), type);
    if (field.type == 1 || field.type == 4) definition->SetWidth(field.width);
    if (field.type == 4) definition->SetPrecision(field.precision);
    return definition;
}

}  // namespace

// Each component is written as its high nibble and then its low nibble; red 255, green 128 and
// blue 0 give "#ff8000".
std::string HexColour(Colour colour)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (const int component : {RedOf(colour), GreenOf(colour), BlueOf(colour)}) {
        text += kDigits[component >> 4];
        text += kDigits[component & 15];
    }
    return text;
}

// Types the driver cannot store become the nearest it can; widths and precisions fit MapInfo's limits.
MapInfoField NormaliseType(MapInfoField field)
{
    switch (field.type) {
        case 2:
        case 3:
        case 7:
            return {field.name, 2, 0, 0};
        case 4:
            field.precision = std::clamp(field.precision, 0, kMaxDecimalPrecision);
            // The precision is clamped first so that the width can make room for it. Width 5 with
            // precision 4 becomes 6, and precision 18 needs exactly the maximum width of 20.
            field.width = std::clamp(std::max(field.width, field.precision + 2), 1, kMaxDecimalWidth);
            return field;
        case 5:
        case 6:
            // Float and Date take no width or precision in the driver's field definition.
            field.width = field.precision = 0;
            return field;
        case 1:
            field.width = std::clamp(field.width, 1, kMaxCharWidth);
            field.precision = 0;
            return field;
        default:  // no type, Time and DateTime (these need a newer table version), unknown codes
            return {field.name, 1, kMaxCharWidth, 0};
    }
}

// Uniqueness is checked without regard to ASCII case, and the suffix counter restarts for each
// field. "Depth", "depth" and "DEPTH" become "Depth", "depth_1" and "DEPTH_2", because "DEPTH_1"
// clashes with "depth_1".
std::vector<MapInfoField> NormaliseMapInfoFields(const std::vector<MapInfoField>& fields)
{
    std::vector<MapInfoField> result;
    std::set<std::string> taken;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        MapInfoField field = NormaliseType(fields[i]);
        std::string name = NormaliseName(field.name, i);
        for (int n = 1; taken.count(AsciiLowerCopy(name)) != 0; ++n) {
            const std::string suffix = "_" + std::to_string(n);
            std::string base = NormaliseName(field.name, i);
            // The base is re-cleaned and cut so that the suffix still fits within 31 bytes: a
            // 31-byte name with "_1" keeps its first 29 bytes.
            if (base.size() + suffix.size() > kMaxFieldNameBytes) base.resize(kMaxFieldNameBytes - suffix.size());
            name = base + suffix;
        }
        taken.insert(AsciiLowerCopy(name));
        field.name = name;
        result.push_back(std::move(field));
    }
    return result;
}

Result<std::unique_ptr<MapInfoTableWriter>> MapInfoTableWriter::Create(const std::filesystem::path& tabPath,
                                                                       std::string_view coordSys,
                                                                       const std::optional<MapInfoBounds>& bounds,
                                                                       const std::vector<MapInfoField>& fields,
                                                                       const std::string& encoding)
{
    if (!HasExtension(tabPath.extension().string(), ".tab"))
        return Status::Error("A MapInfo table's file name must end in \".tab\": \"" + tabPath.string() + "\".");
    // The GDAL drivers must be registered before "MapInfo File" is looked up. The collector
    // gathers GDAL's reports while this runs, so each failure can quote the driver's message.
    EnsureGdalDrivers();
    GdalErrorCollector errors;

    OGRSpatialReference srs;
    const std::string coordSysText(coordSys);
    if (srs.importFromMICoordSys(coordSysText.c_str()) != OGRERR_NONE)
        return Status::Error("The projection \"" + std::string(TrimBlanks(coordSys)) +
                             "\" is not a MapInfo coordinate system that can be written.");
    // Traditional GIS order keeps x as easting or longitude, matching the Vertex x and y that the
    // Write methods pass to OGR.
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const int datum = DatumCode(coordSys);
    for (const auto& known : kDatumsNeedingEpsg) {
        OGRSpatialReference geographic;
        // The geographic part is replaced only when the CoordSys datum is a listed one and its
        // EPSG code imports.
        if (known.mapInfoDatum == datum && geographic.importFromEPSG(known.epsgGeographic) == OGRERR_NONE)
            srs.CopyGeogCSFrom(&geographic);
    }

    // The constructor is private, so make_unique cannot be used here. From this point any early
    // return destroys the writer, whose Discard closes the dataset and removes the temporary
    // folder.
    std::unique_ptr<MapInfoTableWriter> writer(new MapInfoTableWriter());
    writer->target_ = tabPath;
    const std::filesystem::path parent = tabPath.has_parent_path() ? tabPath.parent_path() : ".";
    std::error_code ec;
    // The table's files are made in a temporary folder beside it; folders that killed runs left are removed first.
    const std::filesystem::path stem = parent / tabPath.stem();
    RemoveStaleTemporaries(stem);
    // create_directory returning false with no error means the name was taken, so another name is
    // tried, up to 16 times. A real error stops the loop and its message is reported.
    for (int attempt = 0; attempt < 16 && writer->folder_.empty(); ++attempt) {
        const std::filesystem::path candidate = TemporarySiblingPath(stem);
        if (std::filesystem::create_directory(candidate, ec)) writer->folder_ = candidate;
        if (ec) break;
    }
    if (writer->folder_.empty())
        return Status::Error("Cannot create MapInfo table \"" + tabPath.string() + "\". " +
                             (ec ? ec.message() : std::string("No temporary folder could be made.")));

    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("MapInfo File");
    // The working .tab has the target's own file name, so the companion files the driver makes
    // beside it already have the names they need once moved.
    const std::filesystem::path working = writer->folder_ / tabPath.filename();
    writer->dataset_ = driver != nullptr ? driver->Create(working.c_str(), 0, 0, 0, GDT_Unknown, nullptr) : nullptr;
    if (writer->dataset_ == nullptr)
        return Status::Error("Cannot create MapInfo table \"" + tabPath.string() + "\"." + FirstFailureText(errors));

    CPLStringList options;
    if (!encoding.empty()) options.SetNameValue("ENCODING", encoding.c_str());
    // Values are measured and recoded to Windows-1252 only when that is the table's encoding; with
    // any other encoding the value bytes go through unchanged.
    writer->recodeValues_ = encoding == "CP1252";
    if (bounds)
        options.SetNameValue("BOUNDS", (ShortestNumber(bounds->xMin) + "," + ShortestNumber(bounds->yMin) + "," +
                                        ShortestNumber(bounds->xMax) + "," + ShortestNumber(bounds->yMax))
                                           .c_str());
    // The wkbUnknown layer type lets points, polylines and regions share the one table.
    writer->layer_ = writer->dataset_->CreateLayer(tabPath.stem().string().c_str(), &srs, wkbUnknown, options.List());
    if (writer->layer_ == nullptr)
        return Status::Error("Cannot create MapInfo table \"" + tabPath.string() + "\"." + FirstFailureText(errors));

    // Our own tables hold Windows-1252 names made fit for MapInfo; a copy keeps the names of its source (already
    // valid, and in the source's character set).
    const bool ownNames = encoding == "CP1252";
    if (ownNames) {
        writer->fields_ = NormaliseMapInfoFields(fields);
    } else {
        for (const MapInfoField& field : fields) writer->fields_.push_back(NormaliseType(field));
    }
    for (const MapInfoField& field : writer->fields_) {
        const std::unique_ptr<OGRFieldDefn> definition =
            ToOgrField(field, ownNames ? Cp1252ToUtf8(field.name) : field.name);
        if (writer->layer_->CreateField(definition.get()) != OGRERR_NONE)
            return Status::Error("Cannot add the field \"" + field.name + "\" to MapInfo table \"" + tabPath.string() +
                                 "\"." + FirstFailureText(errors));
    }
    return writer;
}

// A writer dropped before Commit removes everything it made; after Commit, Discard has nothing
// left to do.
MapInfoTableWriter::~MapInfoTableWriter()
{
    Discard();
}

void MapInfoTableWriter::Discard()
{
    if (dataset_ != nullptr) {
        // The quiet collector takes in whatever GDAL reports while an abandoned dataset closes.
        // Clearing the members makes a second call do nothing.
        GdalErrorCollector quiet;
        GDALClose(dataset_);
        dataset_ = nullptr;
        layer_ = nullptr;
    }
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        folder_.clear();
    }
}

void MapInfoTableWriter::SetValues(void* opaque, const std::vector<std::string>& values)
{
    auto* feature = static_cast<OGRFeature*>(opaque);
    // Values beyond the field count are ignored, and fields without a value are left unset.
    const std::size_t count = std::min(values.size(), fields_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const MapInfoField& field = fields_[i];
        const std::size_t bytes = recodeValues_ ? ToCp1252(values[i]).size() : values[i].size();
        // A Char value is counted as too long by its stored bytes. The whole value is still passed
        // on, and Warnings reports how many were cut.
        if (field.type == 1 && bytes > static_cast<std::size_t>(field.width)) ++cutValues_;
        // Values for non-Char fields are trimmed of blanks; Char values are converted to UTF-8
        // only when the table recodes them.
        const std::string text = field.type != 1 ? std::string(TrimBlanks(values[i]))
                                 : recodeValues_ ? EightBitToUtf8(values[i])
                                                 : values[i];
        feature->SetField(static_cast<int>(i), text.c_str());
    }
}

Status MapInfoTableWriter::WriteFeature(void* opaque)
{
    auto* feature = static_cast<OGRFeature*>(opaque);
    GdalErrorCollector errors;
    const OGRErr result = layer_->CreateFeature(feature);
    // The warnings are deduplicated and capped. A failure report fails the write even when
    // CreateFeature returned OGRERR_NONE. The feature number in the message counts from 1.
    for (const std::string& warning : errors.Warnings())
        if (warnings_.size() < kMaxWarnings &&
            std::find(warnings_.begin(), warnings_.end(), warning) == warnings_.end())
            warnings_.push_back(warning);
    if (result != OGRERR_NONE || errors.FirstFailure() != nullptr)
        return Status::Error("Cannot write feature " + std::to_string(featuresWritten_ + 1) + " to MapInfo table \"" +
                             target_.string() + "\"." + FirstFailureText(errors));
    ++featuresWritten_;
    return Status::Ok();
}

Status MapInfoTableWriter::WritePoint(const Vertex& at, const std::vector<std::string>& values, int size, Colour colour)
{
    if (layer_ == nullptr) return Status::Error("The MapInfo table \"" + target_.string() + "\" is closed.");
    OGRFeature feature(layer_->GetLayerDefn());
    SetValues(&feature, values);
    OGRPoint point(at.x, at.y);
    feature.SetGeometry(&point);
    const std::string style =
        "SYMBOL(id:\"mapinfo-sym-35\",c:" + HexColour(colour) + ",s:" + std::to_string(std::clamp(size, 1, 48)) + "pt)";
    feature.SetStyleString(style.c_str());
    return WriteFeature(&feature);
}

Status MapInfoTableWriter::WriteLine(const std::vector<Vertex>& vertices, bool region,
                                     const std::vector<std::string>& values, int width, Colour colour)
{
    if (layer_ == nullptr) return Status::Error("The MapInfo table \"" + target_.string() + "\" is closed.");
    OGRFeature feature(layer_->GetLayerDefn());
    SetValues(&feature, values);
    if (region) {
        // The vertices become the polygon's single outer ring; addRingDirectly takes ownership of
        // the released ring.
        auto ring = std::make_unique<OGRLinearRing>();
        for (const Vertex& v : vertices) ring->addPoint(v.x, v.y);
        OGRPolygon polygon;
        polygon.addRingDirectly(ring.release());
        feature.SetGeometry(&polygon);
    } else {
        OGRLineString line;
        for (const Vertex& v : vertices) line.addPoint(v.x, v.y);
        feature.SetGeometry(&line);
    }
    const std::string style =
        "PEN(w:" + std::to_string(std::clamp(width, 1, 7)) + "px,c:" + HexColour(colour) + ",id:\"mapinfo-pen-2\")";
    feature.SetStyleString(style.c_str());
    return WriteFeature(&feature);
}

Status MapInfoTableWriter::WriteCopy(const OGRFeature& source)
{
    if (layer_ == nullptr) return Status::Error("The MapInfo table \"" + target_.string() + "\" is closed.");
    OGRFeature feature(layer_->GetLayerDefn());
    // Source field i goes to field i where both exist; -1 drops any extra source fields, and TRUE
    // lets the copy go on despite them.
    std::vector<int> map(static_cast<std::size_t>(source.GetFieldCount()), -1);
    for (std::size_t i = 0; i < map.size() && i < fields_.size(); ++i) map[i] = static_cast<int>(i);
    feature.SetFieldsFrom(&source, map.data(), TRUE);
    if (const OGRGeometry* geometry = source.GetGeometryRef()) feature.SetGeometry(geometry);
    if (const char* style = source.GetStyleString()) feature.SetStyleString(style);
    return WriteFeature(&feature);
}

Status MapInfoTableWriter::Commit(std::string_view headerText)
{
    if (dataset_ == nullptr) return Status::Error("The MapInfo table \"" + target_.string() + "\" is closed.");
    {
        GdalErrorCollector errors;
        GDALClose(dataset_);
        dataset_ = nullptr;
        layer_ = nullptr;
        if (errors.First(GdalErrorCollector::kObjectsOutsideBounds) != nullptr) {
            Discard();
            return Status::Error("Some features lie outside the bounds of MapInfo table \"" + target_.string() +
                                 "\"; the table was not written.");
        }
        if (errors.FirstFailure() != nullptr) {
            const std::string reason = FirstFailureText(errors);
            Discard();
            return Status::Error("Cannot write MapInfo table \"" + target_.string() + "\"." + reason);
        }
    }
    const std::filesystem::path working = folder_ / target_.filename();
    // A caller's header text replaces the driver's .tab in the temporary folder, before any file
    // is moved.
    if (!headerText.empty()) {
        if (Status written = WriteFileAtomically(working, headerText); !written) {
            Discard();
            return written;
        }
    }
    // Move the data files first and the .tab last, so that the .tab never names data that is not there yet.
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) files.push_back(entry.path());
    // stable_partition puts the .tab last and keeps the other files in their order. Each rename
    // replaces any file of the same name beside the target.
    std::stable_partition(files.begin(), files.end(),
                          [&](const auto& f) { return f.filename() != working.filename(); });
    const std::filesystem::path parent = target_.has_parent_path() ? target_.parent_path() : ".";
    for (const std::filesystem::path& file : files) {
        std::filesystem::rename(file, parent / file.filename(), ec);
        if (ec) {
            const std::string reason = ec.message();
            Discard();
            return Status::Error("Cannot write MapInfo table \"" + target_.string() + "\". " + reason);
        }
    }
    // Everything has moved by now, so Discard only removes the empty temporary folder.
    Discard();
    return Status::Ok();
}

std::vector<std::string> MapInfoTableWriter::Warnings() const
{
    std::vector<std::string> all = warnings_;
    // The cut values are reported as a single line with their count, after the driver's warnings.
    if (cutValues_ > 0)
        all.push_back(std::to_string(cutValues_) + " text value(s) longer than their field were cut to its width.");
    return all;
}

}  // namespace vorlix
