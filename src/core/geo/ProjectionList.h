// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Result.h"

namespace vorlix {

/// A projection list in the row layout of MapInfo's MAPINFOW.PRJ: cells separated by commas and blanks, double
/// quotes grouping. A row whose first cell contains "---" starts a category named by that cell without the
/// dashes; its members are the following rows up to the first row whose first cell is empty. A member row holds
/// the member's name, then the projection type, datum, units and up to six projection parameters:
///
///     "--- Map Grid of Australia (GDA 94) ---"
///     "MGA Zone 53 (GDA 94)\p28353", 8, 116, 7, 135, 0, 0.9996, 500000, 10000000
class ProjectionList {
public:
    struct Member {
        std::string name;
        std::vector<std::string> cells;  ///< the whole row, name included
    };
    struct Category {
        std::string name;
        int line = 0;  ///< zero-based line of the category row
        std::vector<Member> members;
    };
    /// What a search found: the first line containing the text, its category and member (-1 when none) and the
    /// CoordSys text built from the line.
    struct Match {
        bool found = false;
        int line = -1;
        int category = -1;
        int member = -1;
        std::string coordSys;
    };

    /// The CoordSys text that a search found nowhere yields: the prefix with nothing after it.
    static constexpr const char* kCoordSysPrefix = "  CoordSys Earth Projection ";

    /// Reads a list file. Fails when the file cannot be read or holds no category.
    static Result<ProjectionList> Load(const std::filesystem::path& path);
    /// Builds the list from text already read (no check for categories).
    static ProjectionList FromText(std::string_view text, std::filesystem::path source = {});

    /// The CoordSys text of a member row's cells: the prefix, then cell 1, "," + cell 2, ", \"m\"" when a fourth
    /// cell exists (the units are always written as metres), then "," + each of cells 4 to 9 that exist.
    static std::string BuildCoordSys(const std::vector<std::string>& cells);

    /// Finds the first line containing `searchText` (without regard to case), the category above it and the
    /// member of that name.
    Match lookUp(std::string_view searchText) const;

    const std::vector<Category>& Categories() const { return categories_; }
    const std::filesystem::path& Path() const { return path_; }
    std::size_t LineCount() const { return lines_.size(); }

private:
    std::filesystem::path path_;
    std::vector<std::string> lines_;
    std::vector<std::string> firstCells_;  ///< the first cell of every line ("" for a line without cells)
    std::vector<Category> categories_;
};

}  // namespace vorlix
