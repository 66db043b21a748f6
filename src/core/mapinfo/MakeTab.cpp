// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/mapinfo/MakeTab.h"

#include <cmath>
#include <optional>
#include <system_error>

#include "core/colour/COLOURS.h"
#include "core/geo/FormatFixed.h"
#include "core/geo/ProjectionChoice.h"
#include "core/geo/ProjectionFiles.h"
#include "core/mapinfo/MITAB.h"
#include "core/table/CellNumber.h"
#include "core/table/FileGrid.h"
#include "core/table/RowParser.h"
#include "core/table/StatsCalculator.h"
#include "core/table/TextFileReader.h"
#include "core/table/TextMatch.h"
#include "core/util/CommaText.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// Three decimals, for the colour statistics in the log.
std::string Fixed3(double value)
{
    return FormatFixed(value, 3);
}

bool IsCoordSysText(std::string_view text)
{
    // Leading blanks and letter case are ignored, so "  coordsys Earth" counts as CoordSys text;
    // anything else is taken as a projection list line.
    return StartsWithIgnoringCase(TrimBlanks(text), "CoordSys");
}

// Logs a failure and makes it the run's outcome.
bool Fail(MakeTabResult& result, std::string message)
{
    // The message is copied into the log before it is moved into the status.
    result.log.push_back(message);
    result.status = Status::Error(std::move(message));
    return false;
}

}  // namespace

/// The input file split into rows by the default delimited-text rule.
struct MakeTab::Input {
    // The raw lines are kept so the label row can be read as text.
    LineList lines;
    RowStore rows;
};

const MakeTab::Input* MakeTab::LoadInput(std::unique_ptr<Input>& input, MakeTabResult& result) const
{
    // A run reads the file once: a second call, from Build after CheckFields has computed colour
    // statistics, gives the same input.
    if (input) return input.get();
    auto read = std::make_unique<Input>();
    if (Status status = TextFileReader::ReadLines(options.inputFileName, read->lines); !status) {
        Fail(result, status.message());
        return nullptr;
    }
    RowParser::Parse(read->lines, 0, read->lines.size(), LineTokeniser(LoadMode::Default), read->rows);
    input = std::move(read);
    return input.get();
}

bool MakeTab::CheckInput(MakeTabResult& result) const
{
    const std::string& input = options.inputFileName;
    std::error_code ec;
    // An empty name fails here, before the file system is asked.
    if (input.empty()) return Fail(result, "Invalid input filename: " + input);
    if (!std::filesystem::is_regular_file(input, ec))
        return Fail(result, "Invalid input filename - DOES NOT EXISTS: " + input);
    result.outputFileName = options.outputFileName;
    // With no output name, "survey.csv" gives "survey.csv_Points.tab" for a point table or
    // "survey.csv_FlightPath.tab" when a line column is set.
    if (result.outputFileName.empty())
        result.outputFileName = input + (options.lineColumn == -1 ? "_Points.tab" : "_FlightPath.tab");
    result.flightPath = options.lineColumn != -1;
    result.log.push_back("Input filename: " + input + "\nOutput filename: " + result.outputFileName);
    return true;
}

bool MakeTab::CheckFields(std::unique_ptr<Input>& input, MakeTabResult& result) const
{
    if (options.xColumn < 0 || options.yColumn < 0) return Fail(result, "Invalid X or Y field references");
    result.hasLink = options.linkColumn != -1;
    result.hasColour = options.colourColumn != -1;
    result.colourRange = options.colourRange;
    // Statistics are computed only when a colour column is set and the caller gave no range; this
    // may be where the input is first read.
    if (result.hasColour && !result.colourRange) {
        result.log.push_back("Calculating stats for colour lookup for Index: " + std::to_string(options.colourColumn));
        const Input* read = LoadInput(input, result);
        if (read == nullptr) return false;
        StatsCalculator statistics;
        // The table's null value is missing data, not a colour value.
        statistics.nullValue = FileGrid::kDefaultNullValue;
        const RowStore& rows = read->rows;
        // A negative skip count counts as zero.
        for (int row = std::max(options.linesToSkip, 0); row < rows.size(); ++row)
            statistics.AddText(rows.Cell(row, options.colourColumn));
        result.colourRange = std::pair{statistics.Min(), statistics.Max()};
        result.log.push_back("\tStats: Min: " + Fixed3(statistics.Min()) +
                             "\n\tStats: Max: " + Fixed3(statistics.Max()));
    }
    return true;
}

bool MakeTab::ProjectionStep(MakeTabResult& result) const
{
    result.coordinateString = options.coordinateString;
    if (options.projectionName.empty()) {
        // The caller's own choice stands; a projection list line is turned into its CoordSys text.
        if (!IsCoordSysText(result.coordinateString))
            result.coordinateString = ProjectionList::BuildCoordSys(SplitCommaText(result.coordinateString));
    } else {
        const std::optional<std::filesystem::path> file = FindProjectionFile(options.projectionFile);
        if (!file) return Fail(result, "No projection list found to look up: " + options.projectionName);
        Result<ProjectionList> list = ProjectionList::Load(*file);
        if (!list) return Fail(result, list.message());
        const ProjectionList::Match match = list->lookUp(options.projectionName);
        // A match whose CoordSys text is nothing but the prefix holds no projection and counts as
        // not found.
        if (!match.found || match.coordSys == ProjectionList::kCoordSysPrefix)
            return Fail(result, "Projection not found: " + options.projectionName + " (in " + file->string() + ")");
        result.coordinateString = match.coordSys;
    }
    result.log.push_back("Coordinate String: " + result.coordinateString);
    return true;
}

MakeTabResult MakeTab::run(ProgressSink& progress) const
{
    MakeTabResult result;
    std::unique_ptr<Input> input;
    // The steps run in this order and stop at the first failure; the input pointer is shared so
    // the file is read at most once.
    if (CheckInput(result) && CheckFields(input, result) && ProjectionStep(result)) Build(input, result, progress);
    return result;
}

void MakeTab::Build(std::unique_ptr<Input>& input, MakeTabResult& result, ProgressSink& progress) const
{
    const MakeTabOptions& o = options;
    const Input* read = LoadInput(input, result);
    if (read == nullptr) return;
    const RowStore& rows = read->rows;
    const float nullValue = FileGrid::kDefaultNullValue;

    const bool flightPath = result.flightPath;
    const bool hasLink = result.hasLink;
    const bool hasColour = result.hasColour;
    std::vector<std::string> columnNames;
    // Column names come from splitting the label row at commas.
    if (o.labelRow >= 0) columnNames = SplitCommaText(read->lines.At(o.labelRow));
    std::vector<int>& extraColumns = result.extraColumns;
    extraColumns = o.extraColumns;
    // With all fields, a point table appends every labelled column after the extra columns given
    // in the options.
    if (!flightPath && o.allFields && !columnNames.empty())
        for (std::size_t col = 0; col < columnNames.size(); ++col) extraColumns.push_back(static_cast<int>(col));
    const auto nameOf = [&](int col) {
        // Column 3 with fewer than four labels is named "Field3".
        return col >= 0 && static_cast<std::size_t>(col) < columnNames.size() ? columnNames[col]
                                                                              : "Field" + std::to_string(col);
    };

    COLOURS colours(COLOURS::luPSEUDO, o.invertColours);
    if (hasColour && result.colourRange) colours.SetRange(result.colourRange->first, result.colourRange->second);
    const auto colourOf = [&](int row) {
        // Without a colour column, every feature gets colour 0.
        if (!hasColour) return Colour{0};
        const double value = StatsCalculator::StringToNumber(rows.Cell(row, o.colourColumn), 0, true);
        return colours.ColourOf(static_cast<float>(value), true);
    };

    MITAB table;
    table.coordSys = result.coordinateString;
    const int link = !flightPath && !hasLink ? 0 : o.linkColumn;  // a point table without a link uses column 0
    if (flightPath) table.addField({"Line", 1, 20, 0});
    // The fields follow the order of the attributes built below: Line, then Link (always in a
    // point table, in a line table only with a link column), then the extra columns (in a point
    // table only with all fields), and the line length in km last.
    if (flightPath ? hasLink : true) table.addField({"Link", 1, 254, 0});
    if (flightPath || o.allFields)
        for (const int col : extraColumns) table.addField({nameOf(col), 1, 254, 0});
    if (flightPath) table.addField({"Length_km", 5, 0, 0});

    const auto coordinatesOf = [&](int row) -> std::optional<Vertex> {
        // A cell that does not parse becomes the null value. The comparison is made in float, so a
        // value equal to the null after rounding to float also marks the row as unlocated, and the
        // row is skipped.
        const double x = ParseCellNumber(rows.Cell(row, o.xColumn)).value_or(nullValue);
        const double y = ParseCellNumber(rows.Cell(row, o.yColumn)).value_or(nullValue);
        if (static_cast<float>(x) == nullValue || static_cast<float>(y) == nullValue) return std::nullopt;
        return Vertex{x, y};
    };
    const int firstRow = std::max(o.linesToSkip, 0);
    // A table without a single located row is no flight path or point table: nothing is written.
    const auto noRowsMessage = [&] {
        return "No rows with X and Y values in \"" + o.inputFileName + "\"; no table was written.";
    };

    Status written;
    std::size_t& featuresWritten = result.featuresWritten;
    // A line is a run of consecutive rows with the same line name, compared without case; a name
    // that comes back after another name starts a new feature. Rows without X and Y are skipped
    // and do not break a run.
    if (flightPath) {
        std::optional<POLYGON> current;
        // The first located row starts a line whatever this holds, since no line is open yet.
        std::string previous = "OLD_LINE";
        float currentSize = o.size;
        const auto finish = [&] {
            if (!current) return;
            // The length is taken after the last vertex is added: 2500 m gives 2.5 km, written
            // with two decimals.
            current->attributes.push_back(FormatFixed(static_cast<float>(current->lengthOf() / 1000.0), 2));
            table.addFeature(std::move(*current));
            current.reset();
            ++featuresWritten;
        };
        for (int row = firstRow; row < rows.size(); ++row) {
            const std::optional<Vertex> v = coordinatesOf(row);
            if (!v) continue;
            const std::string_view lineName = rows.Cell(row, o.lineColumn);
            if (!current || !EqualsIgnoringCase(lineName, previous)) {
                finish();
                current.emplace();
                // Attributes go in field order: the line name, the link, then the extra columns,
                // with the length added when the line ends.
                current->attributes.emplace_back(lineName);
                if (hasLink) current->attributes.emplace_back(rows.Cell(row, o.linkColumn));
                for (const int col : extraColumns) current->attributes.emplace_back(rows.Cell(row, col));
                current->colour = colourOf(row);
                // Colour and size come from a line's first row. When the size cell holds no number
                // it counts as 1, so the size is sizeScale.
                if (o.sizeColumn != -1)
                    currentSize =
                        o.sizeScale * static_cast<float>(ParseCellNumber(rows.Cell(row, o.sizeColumn)).value_or(1.0));
                // Sizes are truncated, not rounded: 2.9 gives 2.
                current->size = static_cast<std::int32_t>(std::trunc(currentSize));
                previous = std::string(lineName);
            }
            current->addVertex(*v);
        }
        finish();
        if (featuresWritten == 0) {
            Fail(result, noRowsMessage());
            return;
        }
        written = table.writeLineTable(result.outputFileName, progress);
    } else {
        // Points go to the table one at a time: a table of millions of points is never held as features. The
        // first pass finds the extent the table's bounds come from.
        std::optional<MapInfoBounds> extent;
        std::int64_t count = 0;
        // The first pass counts the located rows and finds their extent, from which come the
        // table's bounds and the progress total.
        for (int row = firstRow; row < rows.size(); ++row) {
            if (const std::optional<Vertex> v = coordinatesOf(row)) {
                MITAB::Widen(extent, *v);
                ++count;
            }
        }
        if (count == 0) {
            Fail(result, noRowsMessage());
            return;
        }
        POLYGON point;
        // The row index and the point are captured by reference. Each call resumes after the last
        // row given and refills the same point, so the pointer it returns stays valid only until
        // the next call.
        int row = firstRow;
        written = table.writePointTable(
            result.outputFileName, extent,
            [&]() -> const POLYGON* {
                for (; row < rows.size(); ++row) {
                    const std::optional<Vertex> v = coordinatesOf(row);
                    if (!v) continue;
                    point = POLYGON();
                    // The Link attribute comes from `link`, which is column 0 when no link column
                    // was given.
                    point.attributes.emplace_back(rows.Cell(row, link));
                    if (o.allFields)
                        for (const int col : extraColumns) point.attributes.emplace_back(rows.Cell(row, col));
                    point.addVertex(*v);
                    point.colour = colourOf(row);
                    point.size = static_cast<std::int32_t>(std::trunc(o.size));
                    // The row moves on before returning so the next call does not give this row
                    // again.
                    ++row;
                    // Counted as each point is handed over; the count is set back to zero below if
                    // the write fails.
                    ++featuresWritten;
                    return &point;
                }
                return nullptr;
            },
            count, progress);
    }
    // The writer's warnings reach the log even when the write failed.
    for (const std::string& warning : table.Warnings()) result.log.push_back(warning);
    if (!written) {
        result.log.push_back(written.message());
        result.status = written;
        // A failed or cancelled write reports no features, so the count never includes points of a
        // table that was not written.
        featuresWritten = 0;
        return;
    }
    if (flightPath) {
        result.log.push_back("\nPath Completed OK");
    } else if (o.allFields) {
        result.log.push_back("\nPoints Completed - All Fields - OK : # Points : " + std::to_string(featuresWritten));
    } else {
        result.log.push_back("\nPoints Completed OK");
    }
}

}  // namespace vorlix
