// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/table/LineList.h"

namespace vorlix {

/// What the loader needs from the header of a LAS well log: the curve names and units from the "~CURVE"
/// section, the null value, where the data ("~A") begins and whether the data is wrapped.
class LasHeader {
public:
    /// Scans `lines` as the LAS pass does: from the first line to the "~CURVE" line (noting any "NULL" value on
    /// the way), the curve definitions up to the next "~" line (skipping "#" lines), then on to the "~A" line.
    static LasHeader Read(const LineList& lines);

    bool HasCurves() const { return curveLine.has_value(); }
    bool HasData() const { return dataLine.has_value(); }

    std::optional<std::size_t> curveLine;  ///< the line that begins with "~CURVE"
    std::optional<std::size_t> dataLine;   ///< the line that begins with "~A"; the data starts after it
    std::vector<std::string> names;        ///< curve names, in order
    std::vector<std::string> units;        ///< their units (text between "." and ":")
    std::optional<float> nullValue;        ///< from a "NULL" line before the data
    bool wrapped = false;                  ///< a "WRAP" line says YES: one depth step spans several lines

    /// The names (or units) as one line of comma text; items with blanks, commas or quotes are quoted so that
    /// the default tokeniser gives one cell per curve.
    static std::string JoinedLine(const std::vector<std::string>& items);
    /// Wrapped data: the lines of each depth step joined with a blank, a step ending once it holds `curves`
    /// cells (split by the default rule); a short last step is kept as it is.
    static std::vector<std::string> JoinWrappedSteps(const LineList& lines, std::size_t curves);
    /// The text between the first "." and the first ":" of a line, trimmed; empty when either is missing.
    static std::string ValueField(std::string_view line);
};

}  // namespace vorlix
