// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix {

/// What the batch table maker is asked to do. A run reads these and never changes them: the same options run
/// twice write the same table.
struct MakeTabOptions {
    /// The projection list line the coordinate string starts as.
    static constexpr const char* kDefaultCoordinateString =
        "\"MGA Zone 53 (GDA 94)\\p28353\", 8, 33, 7, 135, 0, 0.9996, 500000, 10000000";

    std::string inputFileName;
    /// The .tab to write; when empty, the input name followed by "_Points.tab" or "_FlightPath.tab".
    std::string outputFileName;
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
    /// A point table with every column as a field.
    bool allFields = false;
    /// Minimum and maximum of the colour column when the caller knows them; otherwise a run computes them.
    std::optional<std::pair<float, float>> colourRange;
    /// Further attribute columns.
    std::vector<int> extraColumns;
};

/// What a run of the batch table maker did.
struct MakeTabResult {
    /// Ok when a table was written; otherwise failed (the log says why) or cancelled, and nothing was written.
    Status status;
    /// What the run did and why it stopped, for the caller to show.
    std::vector<std::string> log;
    /// The table written (derived from the input name when the options gave none).
    std::string outputFileName;
    /// The CoordSys text of the table, after the projection step.
    std::string coordinateString;
    bool flightPath = true;  ///< a line table (a line column was given)
    bool hasLink = false;
    bool hasColour = false;
    /// The colour range used: the caller's or the one computed from the colour column.
    std::optional<std::pair<float, float>> colourRange;
    /// The attribute columns written after the link (with all fields: every column of the labels).
    std::vector<int> extraColumns;
    /// Features written: lines of a line table, points of a point table.
    std::size_t featuresWritten = 0;

    bool Written() const { return status.ok(); }
    explicit operator bool() const { return Written(); }
};

/// The batch table maker: reads a delimited text file and writes a MapInfo flight-path line table (when a line
/// column is given) or a point table from chosen columns, coloured by a column's value, sized by a column, with
/// extra attribute columns.
class MakeTab {
public:
    MakeTab() = default;
    explicit MakeTab(MakeTabOptions makeTabOptions) : options(std::move(makeTabOptions)) {}

    MakeTabOptions options;

    /// Checks the input, the columns and the projection, then builds and writes the table. The result says
    /// whether a table was written (a failed check writes nothing, and its log says why).
    MakeTabResult run(ProgressSink& progress = NullProgress::Instance()) const;

private:
    /// The input file split into rows. A run reads it once, in the first step that needs it.
    struct Input;

    bool CheckInput(MakeTabResult& result) const;
    bool CheckFields(std::unique_ptr<Input>& input, MakeTabResult& result) const;
    bool ProjectionStep(MakeTabResult& result) const;
    void Build(std::unique_ptr<Input>& input, MakeTabResult& result, ProgressSink& progress) const;
    /// The input, read on the first call of a run; null, with the reason logged, when it cannot be read.
    const Input* LoadInput(std::unique_ptr<Input>& input, MakeTabResult& result) const;
};

}  // namespace vorlix
