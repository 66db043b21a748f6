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
#include "core/table/TextFileReader.h"
#include "core/table/TextMatch.h"
#include "core/util/CommaText.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

std::string Fixed3(double value)
{
    return FormatFixed(value, 3);
}

bool IsCoordSysText(std::string_view text)
{
    return StartsWithIgnoringCase(TrimBlanks(text), "CoordSys");
}

}  // namespace

/// The input file split into rows by the default delimited-text rule.
struct MakeTab::Input {
    LineList lines;
    RowStore rows;
};

const MakeTab::Input* MakeTab::LoadInput(std::unique_ptr<Input>& input)
{
    if (input) return input.get();
    auto read = std::make_unique<Input>();
    if (Status status = TextFileReader::ReadLines(inputFileName, read->lines); !status) {
        log.push_back(status.message());
        return nullptr;
    }
    RowParser::Parse(read->lines, 0, read->lines.size(), LineTokeniser(LoadMode::Default), read->rows);
    input = std::move(read);
    return input.get();
}

int MakeTab::CheckInput()
{
    std::error_code ec;
    if (inputFileName.empty()) {
        log.push_back("Invalid input filename: " + inputFileName);
        return 1;
    }
    if (!std::filesystem::is_regular_file(inputFileName, ec)) {
        log.push_back("Invalid input filename - DOES NOT EXISTS: " + inputFileName);
        return 1;
    }
    if (outputFileName.empty()) outputFileName = inputFileName + (lineColumn == -1 ? "_Points.tab" : "_FlightPath.tab");
    flightPath = lineColumn != -1;
    log.push_back("Input filename: " + inputFileName + "\nOutput filename: " + outputFileName);
    return 0;
}

int MakeTab::CheckFields(std::unique_ptr<Input>& input)
{
    if (xColumn < 0 || yColumn < 0) {
        log.push_back("Invalid X or Y field references");
        return 1;
    }
    hasLink = linkColumn != -1;
    hasColour = colourColumn != -1;
    if (hasColour && colourStatistics.Count() != 2) {
        log.push_back("Calculating stats for colour lookup for Index: " + std::to_string(colourColumn));
        const Input* read = LoadInput(input);
        if (read == nullptr) return 1;
        colourStatistics.Reset();
        // The table's null value is missing data, not a colour value.
        colourStatistics.nullValue = FileGrid::kDefaultNullValue;
        const RowStore& rows = read->rows;
        for (int row = std::max(linesToSkip, 0); row < rows.size(); ++row)
            colourStatistics.AddText(rows.Cell(row, colourColumn));
        log.push_back("\tStats: Min: " + Fixed3(colourStatistics.Min()) +
                      "\n\tStats: Max: " + Fixed3(colourStatistics.Max()));
    }
    return 0;
}

int MakeTab::ProjectionStep()
{
    if (projectionName.empty()) {
        // The caller's own choice stands; a projection list line is turned into its CoordSys text.
        if (!IsCoordSysText(coordinateString))
            coordinateString = ProjectionList::BuildCoordSys(SplitCommaText(coordinateString));
    } else {
        const std::optional<std::filesystem::path> file = FindProjectionFile(projectionFile);
        if (!file) {
            log.push_back("No projection list found to look up: " + projectionName);
            return 1;
        }
        Result<ProjectionList> list = ProjectionList::Load(*file);
        if (!list) {
            log.push_back(list.message());
            return 1;
        }
        const ProjectionList::Match match = list->lookUp(projectionName);
        if (!match.found || match.coordSys == ProjectionList::kCoordSysPrefix) {
            log.push_back("Projection not found: " + projectionName + " (in " + file->string() + ")");
            return 1;
        }
        coordinateString = match.coordSys;
    }
    log.push_back("Coordinate String: " + coordinateString);
    return 0;
}

bool MakeTab::run(ProgressSink& progress)
{
    std::unique_ptr<Input> input;
    if (CheckInput() != 0) return false;
    if (CheckFields(input) != 0) return false;
    if (ProjectionStep() != 0) return false;
    return Build(input, progress);
}

bool MakeTab::Build(std::unique_ptr<Input>& input, ProgressSink& progress)
{
    const Input* read = LoadInput(input);
    if (read == nullptr) return false;
    const RowStore& rows = read->rows;
    const float nullValue = FileGrid::kDefaultNullValue;

    std::vector<std::string> columnNames;
    if (labelRow >= 0) columnNames = SplitCommaText(read->lines.At(labelRow));
    if (!flightPath && allFields && !columnNames.empty())
        for (std::size_t col = 0; col < columnNames.size(); ++col) extraColumns.push_back(static_cast<int>(col));
    const auto nameOf = [&](int col) {
        return col >= 0 && static_cast<std::size_t>(col) < columnNames.size() ? columnNames[col]
                                                                              : "Field" + std::to_string(col);
    };

    COLOURS colours(COLOURS::luPSEUDO, invertColours);
    if (hasColour) colours.SetRange(colourStatistics.Min(), colourStatistics.Max());
    const auto colourOf = [&](int row) {
        if (!hasColour) return Colour{0};
        const double value = StatsCalculator::StringToNumber(rows.Cell(row, colourColumn), 0, true);
        return colours.ColourOf(static_cast<float>(value), true);
    };

    MITAB table;
    table.coordSys = coordinateString;
    const int link = !flightPath && !hasLink ? 0 : linkColumn;  // a point table without a link uses column 0
    if (flightPath) table.addField({"Line", 1, 20, 0});
    if (flightPath ? hasLink : true) table.addField({"Link", 1, 254, 0});
    if (flightPath || allFields)
        for (const int col : extraColumns) table.addField({nameOf(col), 1, 254, 0});
    if (flightPath) table.addField({"Length_km", 5, 0, 0});

    const auto coordinatesOf = [&](int row) -> std::optional<Vertex> {
        const double x = ParseCellNumber(rows.Cell(row, xColumn)).value_or(nullValue);
        const double y = ParseCellNumber(rows.Cell(row, yColumn)).value_or(nullValue);
        if (static_cast<float>(x) == nullValue || static_cast<float>(y) == nullValue) return std::nullopt;
        return Vertex{x, y};
    };
    const int firstRow = std::max(linesToSkip, 0);

    Status written;
    std::size_t pointsWritten = 0;
    if (flightPath) {
        std::optional<POLYGON> current;
        std::string previous = "OLD_LINE";
        float currentSize = size;
        const auto finish = [&] {
            if (!current) return;
            current->attributes.push_back(FormatFixed(static_cast<float>(current->lengthOf() / 1000.0), 2));
            table.addFeature(std::move(*current));
            current.reset();
        };
        for (int row = firstRow; row < rows.size(); ++row) {
            const std::optional<Vertex> v = coordinatesOf(row);
            if (!v) continue;
            const std::string_view lineName = rows.Cell(row, lineColumn);
            if (!current || !EqualsIgnoringCase(lineName, previous)) {
                finish();
                current.emplace();
                current->attributes.emplace_back(lineName);
                if (hasLink) current->attributes.emplace_back(rows.Cell(row, linkColumn));
                for (const int col : extraColumns) current->attributes.emplace_back(rows.Cell(row, col));
                current->colour = colourOf(row);
                if (sizeColumn != -1)
                    currentSize =
                        sizeScale * static_cast<float>(ParseCellNumber(rows.Cell(row, sizeColumn)).value_or(1.0));
                current->size = static_cast<std::int32_t>(std::trunc(currentSize));
                previous = std::string(lineName);
            }
            current->addVertex(*v);
        }
        finish();
        written = table.writeLineTable(outputFileName, progress);
    } else {
        // Points go to the table one at a time: a table of millions of points is never held as features. The
        // first pass finds the extent the table's bounds come from.
        std::optional<MapInfoBounds> extent;
        std::int64_t count = 0;
        for (int row = firstRow; row < rows.size(); ++row) {
            if (const std::optional<Vertex> v = coordinatesOf(row)) {
                MITAB::Widen(extent, *v);
                ++count;
            }
        }
        POLYGON point;
        int row = firstRow;
        written = table.writePointTable(
            outputFileName, extent,
            [&]() -> const POLYGON* {
                for (; row < rows.size(); ++row) {
                    const std::optional<Vertex> v = coordinatesOf(row);
                    if (!v) continue;
                    point = POLYGON();
                    point.attributes.emplace_back(rows.Cell(row, link));
                    if (allFields)
                        for (const int col : extraColumns) point.attributes.emplace_back(rows.Cell(row, col));
                    point.addVertex(*v);
                    point.colour = colourOf(row);
                    point.size = static_cast<std::int32_t>(std::trunc(size));
                    ++row;
                    ++pointsWritten;
                    return &point;
                }
                return nullptr;
            },
            count, progress);
    }
    for (const std::string& warning : table.warnings()) log.push_back(warning);
    if (!written) {
        log.push_back(written.message());
        return false;
    }
    if (flightPath) {
        log.push_back("\nPath Completed OK");
    } else if (allFields) {
        log.push_back("\nPoints Completed - All Fields - OK : # Points : " + std::to_string(pointsWritten));
    } else {
        log.push_back("\nPoints Completed OK");
    }
    return true;
}

}  // namespace vorlix
