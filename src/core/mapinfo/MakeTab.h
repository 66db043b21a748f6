// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/table/StatsCalculator.h"
#include "core/util/Progress.h"

namespace vorlix {

/// The batch table maker: reads a delimited text file and writes a MapInfo flight-path line table (when a line
/// column is given) or a point table from chosen columns, coloured by a column's value, sized by a column, with
/// extra attribute columns. What it did, and why it stopped, goes to `log`.
class MakeTab {
public:
    /// The projection list line the coordinate string starts as.
    static constexpr const char* kDefaultCoordinateString =
        "\"MGA Zone 53 (GDA 94)\\p28353\", 8, 33, 7, 135, 0, 0.9996, 500000, 10000000";

    MakeTab() = default;

    /// Checks the input, the columns and the projection, then builds and writes the table. Returns true when a
    /// table was written; otherwise nothing was written and `log` says why.
    bool run(ProgressSink& progress = NullProgress::Instance());

    std::string inputFileName;
    /// The .tab to write; when empty, the input name followed by "_Points.tab" or "_FlightPath.tab".
    std::string outputFileName;
    std::vector<std::string> log;
    int xColumn = -1;
    int yColumn = -1;
    /// The column holding the line name; -1 makes a point table.
    int lineColumn = -1;
    int linkColumn = -1;
    int colourColumn = -1;
    /// The column whose value, times `sizeScale`, sets the pen width of the lines from its row on.
    int sizeColumn = -1;
    float sizeScale = 1.0f;
    /// Zero-based line of the column names; -1 for none.
    int labelRow = -1;
    /// Lines before the first data line.
    int linesToSkip = 1;
    /// Symbol size or pen width.
    float size = 1.0f;
    bool invertColours = false;
    /// The projection looked up in the projection list. Empty keeps `coordinateString` as given (a CoordSys
    /// text, or a projection list line).
    std::string projectionName = "MGA Zone 53";
    /// The projection list to look the name up in; empty tries MAPINFOW.PRJ and the usual places, then the
    /// list the program ships.
    std::string projectionFile;
    std::string coordinateString = kDefaultCoordinateString;
    bool hasLink = false;
    bool hasColour = false;
    /// A point table with every column as a field.
    bool allFields = false;
    /// Minimum and maximum of the colour column; a caller may preset them as exactly two values.
    StatsCalculator colourStatistics;
    std::vector<int> extraColumns;
    bool flightPath = true;

private:
    /// The input file split into rows. A run reads it once, in the first step that needs it.
    struct Input;

    int CheckInput();
    int CheckFields(std::unique_ptr<Input>& input);
    int ProjectionStep();
    bool Build(std::unique_ptr<Input>& input, ProgressSink& progress);
    /// The input, read on the first call of a run; null, with the reason logged, when it cannot be read.
    const Input* LoadInput(std::unique_ptr<Input>& input);
};

}  // namespace vorlix
