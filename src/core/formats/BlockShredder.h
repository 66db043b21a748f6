// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <vector>

namespace vorlix {

class FileGrid;

/// Block shredding: turns a file of header blocks and data lines into one delimited text in which every data
/// line carries the current values of chosen header items.
struct BlockShredder {
    struct MapRow {
        std::string blockString;  ///< found (without case) in a header line's first cell
        std::string columnName;   ///< the output column it fills
    };

    std::string starter = "$Rx";     ///< lines above the first line whose first cell holds it become comments
    std::string beginChar = "$";     ///< header lines start with its first character
    std::string dataBlockEnd = " ";  ///< a raw line equal to it ends a data block
    std::string stripEnd = " m";     ///< a value loses this text and what follows it
    std::vector<MapRow> map = DefaultMap();

    struct Output {
        std::vector<std::string> lines;     ///< the joined lines (the first holds the column names)
        std::vector<std::string> comments;  ///< "COMM " + each line above the starter
    };

    static std::vector<MapRow> DefaultMap();
    /// Shreds the table's raw lines (and their first cells).
    Output Run(const FileGrid& table) const;
};

}  // namespace vorlix
