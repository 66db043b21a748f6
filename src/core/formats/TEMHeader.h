// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/table/TableContent.h"

namespace vorlix {

class FileGrid;

/// The header of a TEM survey table (".tem"): where the channel file is, and which column holds the line,
/// station, coordinates, elevation, component, current and each time channel. It is read from a table of the
/// file's first ten lines, and travels with the loaded table as its format details.
class TEMHeader final : public FormatDetails {
public:
    static constexpr const char* kDefaultChannelFile = "SmartTEM_0p5Hz.chn";
    static constexpr const char* kNoChannelFile = "ERR# My Utils TC01 - No Channel file specified in TEM file!";
    static constexpr const char* kCountsDiffer = "ERR# My Utils T001 - Count is different; centre vs widths";
    static constexpr const char* kNoColumns = "ERR# 0046 - column indexes cannot be determined!";
    static constexpr const char* kTimeCount =
        "ERR# My Utils TC02 - Time count is different; times in .TEM dont match times in .chn";
    static constexpr const char* kNotEnoughColumns =
        "ERR# My Utils TF01 - Haven't found enough data columns - need Line, Station, East/x, North/y, "
        "DEM[DTM/RL], [Current], [C], Ch1 to Ch";

    std::int16_t lineColumn = -1;
    std::int16_t stationColumn = -1;
    std::int16_t eastColumn = -1;
    std::int16_t northColumn = -1;
    std::int16_t elevationColumn = -1;
    std::int16_t componentColumn = -1;
    std::int16_t currentColumn = -1;
    std::int16_t firstChannelColumn = -1;
    std::int16_t lastChannelColumn = -1;
    std::vector<std::string> components;  ///< distinct values of the component column
    std::int16_t channelCount = -1;       ///< channels of the channel file; -1 before reading
    bool hasComponent = false;
    bool hasCurrent = false;
    std::vector<std::int16_t> channelColumns;  ///< column of channel 1, 2, ...
    std::vector<float> centreTimes;
    std::vector<float> widths;

    std::string channelFile;  ///< the channel file used (or looked for)
    /// The channel file was named in the table ("ChannelFile:"): the window keeps it in the settings (section
    /// "ZelmarUtils", value "ChannelFile").
    bool channelFileNamedInTable = false;
    std::string message;  ///< why the header could not be read; empty after success
    int labelsRow = 0;    ///< the row of the column names in the table the header was read from

    /// Fills the header from the table's rows, `labelsRow` with the row of the column names. True when the
    /// table is a usable TEM table; otherwise `message` says why.
    bool ReadTEMHeader(const FileGrid& table);

    /// Reads a channel file: every row whose first field is a number >= 0 is one channel (centre time; width
    /// from the second field when that is a number >= 0, else 0.1).
    bool ReadChannelFile(const std::string& path);

private:
    bool Fail(const std::string& text);
    std::string FindChannelFile(const FileGrid& table);
    /// Finds each role's column (only on `onlyRow` unless it is -1) and the lowest and highest row they are on.
    void FindRoles(const FileGrid& table, int onlyRow);

    int lowestRow_ = 100;
    int highestRow_ = -100;
};

}  // namespace vorlix
