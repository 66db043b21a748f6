// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/mapinfo/MapInfoTableBuilders.h"

#include <optional>
#include <system_error>

#include "core/colour/COLOURS.h"
#include "core/geo/FormatFixed.h"
#include "core/table/CellNumber.h"
#include "core/table/FileGrid.h"
#include "core/table/RowParser.h"
#include "core/table/StatsCalculator.h"
#include "core/table/TextFileReader.h"
#include "core/table/TextMatch.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix {
namespace {

/// The value a cell that is not a number takes when coordinates are filtered by polygons: never inside.
constexpr double kNoCoordinate = -1e32;

// Returns the cell's number when ParseCellNumber reads one, else the fallback, so blank or
// non-numeric text never fails the caller.
double NumberOr(std::string_view text, double fallback)
{
    return ParseCellNumber(text).value_or(fallback);
}

/// X and Y of a row when neither is the table's null value (a text that is not a number reads as null).
template <class CellAt>
std::optional<Vertex> CoordinatesOf(CellAt cell, int x, int y, float nullValue)
{
    // A cell that does not parse takes the null value itself, so the test below drops it the same
    // way as a real null.
    const double vx = NumberOr(cell(x), nullValue);
    const double vy = NumberOr(cell(y), nullValue);
    // Both sides are compared as float because the null value is a float: text written at the null
    // value may not equal it exactly as a double once parsed.
    if (static_cast<float>(vx) == nullValue || static_cast<float>(vy) == nullValue) return std::nullopt;
    return Vertex{vx, vy};
}

/// The table's file as it is now on disk, split into rows with the table's load mode (the cells point into the
/// lines: nothing is allocated per cell).
struct SourceRows {
    // Owns the text of every line; the cells in rows are views into these lines, so the two are
    // kept together and must not be separated.
    LineList lines;
    RowStore rows;
};

// Reads the file afresh rather than using the grid's loaded cells. The struct is returned behind a
// unique_ptr so it stays in one place while rows points into lines. A read failure passes on the
// reader's status.
Result<std::unique_ptr<SourceRows>> ReadSourceRows(const FileGrid& table)
{
    auto source = std::make_unique<SourceRows>();
    if (Status read = TextFileReader::ReadLines(table.FileName(), source->lines); !read) return read;
    RowParser::Parse(source->lines, 0, source->lines.size(), table.Tokeniser(), source->rows);
    return source;
}

/// Builds flight-path features row by row: a new feature whenever the line name changes (without regard to
/// case); finishing a feature appends its length in km, bearing and smallest and largest vertex spacing.
class FlightPathAccumulator {
public:
    // previousName only seeds the comparison: the first Add always starts a feature because
    // current_ is still empty.
    FlightPathAccumulator(MITAB& table, bool hasLink, std::optional<COLOURS> colours, bool mirror,
                          std::string previousName)
        : table_(table),
          hasLink_(hasLink),
          colours_(std::move(colours)),
          mirror_(mirror),
          previous_(std::move(previousName))
    {
    }

    // Attributes are appended in field order: the line name, the link when hasLink, then the four
    // values Finish adds. The colour comes only from the row that starts a feature; later rows of
    // the same line do not change it.
    void Add(std::string_view lineName, std::string_view link, std::string_view colourText, const Vertex& v)
    {
        // Only a change from the previous row splits features: names A, a, B, A give three
        // features, the first holding two rows.
        if (!current_ || !EqualsIgnoringCase(lineName, previous_)) {
            Finish();
            current_.emplace();
            current_->attributes.emplace_back(lineName);
            if (hasLink_) current_->attributes.emplace_back(link);
            if (colours_) {
                const double value = StatsCalculator::StringToNumber(colourText, 0, true);
                current_->colour = colours_->ColourOf(static_cast<float>(value), mirror_);
            }
            // Updated only when a feature starts, so the stored name keeps the casing of that
            // feature's first row.
            previous_ = std::string(lineName);
        }
        current_->addVertex(v);
    }

    // Does nothing when no feature is open, so finishing after empty input adds no feature. Length
    // is lengthOf divided by 1000, so 2500 gives "2.50".
    void Finish()
    {
        if (!current_) return;
        const MinMax& spacing = current_->extents[POLYGON::kExtentSegmentLength];
        current_->attributes.push_back(FormatFixed(static_cast<float>(current_->lengthOf() / 1000.0), 2));
        current_->attributes.push_back(FormatFixed(current_->bearingOf(), 2));
        current_->attributes.push_back(FormatFixed(spacing.min, 2));
        current_->attributes.push_back(FormatFixed(spacing.max, 2));
        // The feature is moved into the table and current_ cleared, so the next Add starts a new
        // feature.
        table_.addFeature(std::move(*current_));
        current_.reset();
    }

private:
    MITAB& table_;
    bool hasLink_;
    std::optional<COLOURS> colours_;
    bool mirror_;
    std::string previous_;
    std::optional<POLYGON> current_;
};

struct FlightPathSetup {
    MITAB table;
    std::optional<COLOURS> colours;
};

// Fails unless a line column is set. The fields are added in the order the accumulator writes
// attributes; any change here must be matched there.
Result<FlightPathSetup> SetUpFlightPath(FileGrid& table, const MapInfoColumns& columns,
                                        const FlightPathColouring& colouring)
{
    if (columns.line < 0) return Status::Error(kFlightPathColumnsMessage);
    FlightPathSetup setup;
    setup.table.addField({"Line", 1, 20, 0});
    if (columns.link >= 0) setup.table.addField({"Link", 1, 254, 0});
    for (const char* name : {"Length_km", "Direction_deg", "MinSpacing", "MaxSpacing"})
        setup.table.addField({name, 5, 0, 0});
    if (columns.colour >= 0) {
        COLOURS colours(colouring.rainbow ? COLOURS::luRAINBOW : COLOURS::luPSEUDO, false);
        // When the column has no statistics, the colour ramp keeps the range COLOURS starts with.
        if (StatsCalculator* stats = table.ColumnStats(columns.colour)) colours.SetRange(stats->Min(), stats->Max());
        setup.colours = colours;
    }
    return setup;
}

// One text per column of the row; a negative column count reserves nothing and yields an empty
// list.
std::vector<std::string> RowTexts(const FileGrid& table, int row)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(std::max(table.ColumnCount(), 0)));
    for (int col = 0; col < table.ColumnCount(); ++col) texts.emplace_back(table.Cell(col, row));
    return texts;
}

/// One field per column of the table, typed by the column's statistics and named by its label.
void AddColumnFields(FileGrid& table, MITAB& out)
{
    for (int col = 0; col < table.ColumnCount(); ++col) {
        const FieldType type = table.ColumnFieldType(col);
        // The field takes its name from the column's cell in the labels row, and its type, width
        // and precision from ColumnFieldType.
        out.addField({std::string(table.Cell(col, table.LabelsRow())), type.type, type.width, type.precision});
    }
}

// Writes each view followed by CRLF through AtomicFileWriter, which is committed only after every
// line is written; a failure to open or commit gives the same "Error!" status. The views must
// outlive this call.
Status SaveLines(const std::vector<std::string_view>& lines, const std::filesystem::path& output)
{
    AtomicFileWriter writer(output);
    if (!writer.Open()) return Status::Error("Error!");
    for (const std::string_view line : lines) {
        writer.Write(line);
        writer.Write("\r\n");
    }
    if (!writer.Commit()) return Status::Error("Error!");
    return Status::Ok();
}

// Stops at the first polygon that contains the point, so a point inside overlapping polygons
// counts once.
bool InsideAny(const std::vector<POLYGON>& polygons, double x, double y)
{
    for (const POLYGON& polygon : polygons)
        if (polygon.containsPoint(x, y)) return true;
    return false;
}

}  // namespace

// Walks the grid's loaded cells up to RowCount. Rows with an empty line name are skipped. Rows
// with null coordinates are skipped without ending the current feature.
Result<MITAB> FlightPathFromTable(FileGrid& table, const MapInfoColumns& columns, const FlightPathColouring& colouring)
{
    Result<FlightPathSetup> setup = SetUpFlightPath(table, columns, colouring);
    if (!setup) return setup.status();
    FlightPathAccumulator paths(setup->table, columns.link >= 0, setup->colours, colouring.invert, "NULL_OLDLINE");
    for (int row = table.FirstDataRow(); row < table.RowCount(); ++row) {
        const std::string_view lineName = table.Cell(columns.line, row);
        if (lineName.empty()) continue;
        const auto cell = [&](int col) { return table.Cell(col, row); };
        if (const std::optional<Vertex> v = CoordinatesOf(cell, columns.x, columns.y, table.NullValue()))
            paths.Add(lineName, cell(columns.link), cell(columns.colour), *v);
    }
    // Needed to emit the last open feature, which no change of name would flush.
    paths.Finish();
    return std::move(setup->table);
}

// Same features as FlightPathFromTable, but the rows come from the file as it is now on disk, and
// rows with an empty line name are not skipped.
Result<MITAB> FlightPathFromFile(FileGrid& table, const MapInfoColumns& columns, const FlightPathColouring& colouring)
{
    Result<FlightPathSetup> setup = SetUpFlightPath(table, columns, colouring);
    if (!setup) return setup.status();
    Result<std::unique_ptr<SourceRows>> source = ReadSourceRows(table);
    if (!source) return source.status();
    const RowStore& rows = (*source)->rows;
    FlightPathAccumulator paths(setup->table, columns.link >= 0, setup->colours, colouring.invert, "OLD_LINE");
    // A negative FirstDataRow is raised to 0.
    for (int row = std::max<int>(table.FirstDataRow(), 0); row < rows.size(); ++row) {
        const auto cell = [&](int col) { return rows.Cell(row, col); };
        if (const std::optional<Vertex> v = CoordinatesOf(cell, columns.x, columns.y, table.NullValue()))
            paths.Add(cell(columns.line), cell(columns.link), cell(columns.colour), *v);
    }
    paths.Finish();
    return std::move(setup->table);
}

namespace {

// East and North hold the raw x and y texts, not reformatted numbers. With allColumns these texts
// appear again among the row's column values, matching the fields PointTableAllColumnsFromFile
// adds.
Result<MITAB> PointsFromFile(FileGrid& table, const MapInfoColumns& columns, MITAB out, bool allColumns)
{
    Result<std::unique_ptr<SourceRows>> source = ReadSourceRows(table);
    if (!source) return source.status();
    const RowStore& rows = (*source)->rows;
    for (int row = std::max<int>(table.FirstDataRow(), 0); row < rows.size(); ++row) {
        const auto cell = [&](int col) { return rows.Cell(row, col); };
        const std::optional<Vertex> v = CoordinatesOf(cell, columns.x, columns.y, table.NullValue());
        if (!v) continue;
        POLYGON feature;
        feature.attributes = {std::string(cell(columns.x)), std::string(cell(columns.y))};
        if (allColumns) {
            for (int col = 0; col < table.ColumnCount(); ++col) feature.attributes.emplace_back(cell(col));
        } else if (columns.link >= 0) {
            feature.attributes.emplace_back(cell(columns.link));
        }
        feature.addVertex(*v);
        out.addFeature(std::move(feature));
    }
    return out;
}

}  // namespace

// The link field's width comes from the column's statistics when they are computed, else it is
// 254.
Result<MITAB> PointTableFromFile(FileGrid& table, const MapInfoColumns& columns)
{
    MITAB out;
    out.addField({"East", 5, 0, 0});
    out.addField({"North", 5, 0, 0});
    if (columns.link >= 0) {
        const int width = table.StatsComputed(columns.link) ? table.ColumnStats(columns.link)->width : 254;
        out.addField({std::string(table.Cell(columns.link, table.LabelsRow())), 1, width, 0});
    }
    return PointsFromFile(table, columns, std::move(out), false);
}

// Unlike PointTableFromFile, this checks the x and y columns before building anything.
Result<MITAB> PointTableAllColumnsFromFile(FileGrid& table, const MapInfoColumns& columns)
{
    if (columns.x < 0 || columns.y < 0) return Status::Error(kXYColumnsMessage);
    MITAB out;
    out.addField({"East", 5, 0, 0});
    out.addField({"North", 5, 0, 0});
    AddColumnFields(table, out);
    return PointsFromFile(table, columns, std::move(out), true);
}

// One feature per row that has both endpoints. When start equals end, only one vertex is added.
// Length_m, from lengthOf, is always the last attribute, after the row texts when allFields.
Result<MITAB> VectorTable(FileGrid& table, const VectorColumns& columns, bool allFields)
{
    if (columns.x1 < 0 || columns.y1 < 0 || columns.x2 < 0 || columns.y2 < 0) return Status::Error(kXYColumnsMessage);
    MITAB out;
    if (allFields) AddColumnFields(table, out);
    out.addField({"Length_m", 5, 0, 0});
    for (int row = table.FirstDataRow(); row < table.RowCount(); ++row) {
        const auto cell = [&](int col) { return table.Cell(col, row); };
        const std::optional<Vertex> start = CoordinatesOf(cell, columns.x1, columns.y1, table.NullValue());
        const std::optional<Vertex> end = CoordinatesOf(cell, columns.x2, columns.y2, table.NullValue());
        if (!start || !end) continue;
        POLYGON feature;
        feature.addVertex(*start);
        if (!(*start == *end)) feature.addVertex(*end);
        if (allFields) feature.attributes = RowTexts(table, row);
        feature.attributes.push_back(FormatFixed(feature.lengthOf(), 2));
        out.addFeature(std::move(feature));
    }
    return out;
}

// Returns the file id and the folder id. For "D:\logs\DH12\DH12_a.las", the base "DH12_a" is cut
// at '_' to "DH12", and the folder's last component is "DH12". A base "A.B" is cut at '.' to "A".
// A path with no slash gives an empty folder id.
std::pair<std::string, std::string> HoleIdsOfPath(std::string_view path)
{
    const std::size_t slash = path.find_last_of("\\/");
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    const std::string_view base = dot == std::string_view::npos ? file : file.substr(0, dot);
    std::size_t end = base.find('_');
    if (end == std::string_view::npos) end = base.find('.');
    const std::string_view fromFile = base.substr(0, end);
    const std::size_t folderStart = folder.find_last_of("\\/");
    const std::string_view fromFolder = folderStart == std::string_view::npos ? folder : folder.substr(folderStart + 1);
    return {std::string(fromFile), std::string(fromFolder)};
}

// One feature per line of the table. Its geometry is only a placeholder diagonal, from (c, c) to
// (c+1, c+1), with c stepping by 2, so the first feature spans (1,1)-(2,2) and the second
// (3,3)-(4,4) and no two touch.
MITAB HoleIdTable(const FileGrid& table)
{
    MITAB out;
    out.addField({"Path", 1, 254, 0});
    out.addField({"Hole_ID_file", 1, 12, 0});
    out.addField({"Hole_ID_dir", 1, 12, 0});
    double c = 1;
    for (const std::string_view line : table.Lines()) {
        const auto [fromFile, fromFolder] = HoleIdsOfPath(line);
        POLYGON feature;
        feature.attributes = {std::string(line), fromFile, fromFolder};
        feature.addVertex(c, c);
        feature.addVertex(c + 1, c + 1);
        c += 2;
        out.addFeature(std::move(feature));
    }
    return out;
}

// Lines before FirstDataRow are copied only when the table has no companion names. Rows whose x or
// y does not parse are dropped. The output lines are the table's raw lines, unchanged.
Status SaveRowsInsidePolygons(const FileGrid& table, const MapInfoColumns& columns,
                              const std::vector<POLYGON>& polygons, const std::filesystem::path& output)
{
    if (!table.IsColumn(columns.x) || !table.IsColumn(columns.y)) return Status::Error(kXYColumnsMessage);
    std::vector<std::string_view> kept;
    if (!table.CompanionNames())
        for (int i = 0; i < table.FirstDataRow() && i < static_cast<int>(table.Lines().size()); ++i)
            kept.push_back(table.RawLine(i));
    for (int row = std::max<int>(table.FirstDataRow(), 0); row < table.RowCount(); ++row) {
        const std::optional<double> x = ParseCellNumber(table.Cell(columns.x, row));
        const std::optional<double> y = ParseCellNumber(table.Cell(columns.y, row));
        if (!x || !y) continue;
        for (const POLYGON& polygon : polygons)
            if (polygon.containsPoint(*x, *y)) kept.push_back(table.RawLine(row));
    }
    if (Status saved = SaveLines(kept, output); !saved) return saved;

    if (table.CompanionNames()) {
        const std::filesystem::path source(table.FileName());
        // The error_code forms keep exists from throwing; an existence check that fails counts as
        // the file being absent.
        std::error_code ec;
        // Companions are copied only when a .dfn exists beside the source. Each one present is
        // copied to the output's name with its extension, overwriting; a missing .des or .ddf is
        // passed over.
        if (std::filesystem::exists(std::filesystem::path(source).replace_extension(".dfn"), ec)) {
            for (const char* extension : {".dfn", ".des", ".ddf"}) {
                const std::filesystem::path from = std::filesystem::path(source).replace_extension(extension);
                if (!std::filesystem::exists(from, ec)) continue;
                std::filesystem::copy_file(from, std::filesystem::path(output).replace_extension(extension),
                                           std::filesystem::copy_options::overwrite_existing, ec);
                if (ec) return Status::Error("Error!");
            }
        }
    }
    return Status::Ok();
}

// Reads the file from disk, keeps every line before FirstDataRow, and keeps a data line when its
// point lies inside any polygon. Cells that do not parse take kNoCoordinate and are dropped
// explicitly.
Status SaveLinesInsidePolygons(const FileGrid& table, const MapInfoColumns& columns,
                               const std::vector<POLYGON>& polygons, const std::filesystem::path& output)
{
    if (!table.IsColumn(columns.x) || !table.IsColumn(columns.y)) return Status::Error(kXYColumnsMessage);
    Result<std::unique_ptr<SourceRows>> source = ReadSourceRows(table);
    if (!source) return source.status();
    const SourceRows& file = **source;
    std::vector<std::string_view> kept;
    for (int row = 0; row < file.rows.size(); ++row) {
        const std::string_view line = file.lines[static_cast<std::size_t>(row)];
        if (row < table.FirstDataRow()) {
            kept.push_back(line);
            continue;
        }
        const double x = NumberOr(file.rows.Cell(row, columns.x), kNoCoordinate);
        const double y = NumberOr(file.rows.Cell(row, columns.y), kNoCoordinate);
        if (x != kNoCoordinate && y != kNoCoordinate && InsideAny(polygons, x, y)) kept.push_back(line);
    }
    return SaveLines(kept, output);
}

}  // namespace vorlix
