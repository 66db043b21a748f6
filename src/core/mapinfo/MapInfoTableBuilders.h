// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// The table-building logic of the workspace's MapInfo commands: each function turns the loaded table (or its
// file, re-read from disk) and the window's column choices into a MITAB ready to be written, or filters rows by
// polygons. Dialogs, the projection chooser and messages stay with the window; failures carry the window's
// message text.

#include <filesystem>
#include <string>
#include <vector>

#include "core/geo/POLYGON.h"
#include "core/mapinfo/MITAB.h"
#include "core/util/Result.h"

namespace vorlix {

class FileGrid;

/// The window's column choices: indexes into the table's columns, -1 when nothing is chosen.
struct MapInfoColumns {
    int x = -1;
    int y = -1;
    int line = -1;
    int link = -1;
    int colour = -1;
};

/// How flight paths are coloured: the rainbow table when "Colour Lookup Table Rainbow" is ticked (else the
/// pseudo-colour table), read backwards when the XY plot's "Invert" is ticked.
struct FlightPathColouring {
    bool rainbow = false;
    bool invert = false;
};

inline constexpr const char* kFlightPathColumnsMessage = "Error! make sure the Line, X and Y are selected correclty!";
inline constexpr const char* kXYColumnsMessage = "Error! make sure the X and Y are selected correclty!";

/// "Save Flight Path From Table Grid...": one line feature per run of rows with the same line name (without
/// regard to case), from the table's data rows; rows with an empty line cell or a null coordinate are skipped.
Result<MITAB> FlightPathFromTable(FileGrid& table, const MapInfoColumns& columns, const FlightPathColouring& colouring);
/// "Save Flight Path From ASCII...": the same over the table's file, re-read from disk after its header lines.
Result<MITAB> FlightPathFromFile(FileGrid& table, const MapInfoColumns& columns, const FlightPathColouring& colouring);

/// "Save MI Tab Points...": a point per data line of the table's file, with the fields "East", "North" and the
/// link column (named by its label) when one is chosen.
Result<MITAB> PointTableFromFile(FileGrid& table, const MapInfoColumns& columns);
/// "Save MI Tab Points (All Columns)...": the same with every column as a field typed by its statistics
/// (which this computes).
Result<MITAB> PointTableAllColumnsFromFile(FileGrid& table, const MapInfoColumns& columns);

/// The four columns of "Save MI Vectors": the start and the end of each segment.
struct VectorColumns {
    int x1 = -1;
    int y1 = -1;
    int x2 = -1;
    int y2 = -1;
};
/// "Save to Map Info Table": a segment (or a point where its ends coincide) per data row, with its length in
/// "Length_m" and, with `allFields`, every column as a field typed by its statistics.
Result<MITAB> VectorTable(FileGrid& table, const VectorColumns& columns, bool allFields);

/// "Extract Hole ID's": one feature per line of the table's file, each line read as a file path: the path, the
/// hole ID from the file name (up to its first "_", else its first ".") and the name of its folder. The
/// features are short diagonal lines laid out one after another.
MITAB HoleIdTable(const FileGrid& table);
/// The two hole IDs of one path (file, folder); paths may use "\" or "/".
std::pair<std::string, std::string> HoleIdsOfPath(std::string_view path);

/// "Save Inside Polygon..": the table's header lines (none for a table read with a DFN description), then the
/// source line of every data row once for each polygon that contains its X and Y. Saved to `output` with
/// CR LF line ends; a DFN description (and its .des and .ddf) beside the table is copied beside the output.
Status SaveRowsInsidePolygons(const FileGrid& table, const MapInfoColumns& columns,
                              const std::vector<POLYGON>& polygons, const std::filesystem::path& output);
/// "Save inside polygon from ASCII": the table's file re-read from disk, its header lines copied, and each
/// further line kept once when any polygon contains its X and Y.
Status SaveLinesInsidePolygons(const FileGrid& table, const MapInfoColumns& columns,
                               const std::vector<POLYGON>& polygons, const std::filesystem::path& output);

}  // namespace vorlix
