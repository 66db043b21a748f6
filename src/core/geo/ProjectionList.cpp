// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/geo/ProjectionList.h"

#include <algorithm>

#include "core/table/FileGrid.h"
#include "core/table/TextMatch.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/CommaText.h"
#include "core/util/TextEncoding.h"

namespace vorlix {
namespace {

// Reads a projection list into lines, first cells and categories, and answers searches over it. A
// row whose first cell contains "---" opens a category, and a row with an empty first cell closes
// it. Other rows become members of the open category; rows outside any category stay in lines_
// only. lookUp finds a line, walks back to its category row and rebuilds the CoordSys text from
// that line.
constexpr std::string_view kCategoryMark = "---";

std::string WithoutCategoryMarks(std::string text)
{
    // The search resumes at the erase point, so "-----" loses its first three dashes and the
    // remaining "--" stays.
    for (std::size_t at = text.find(kCategoryMark); at != std::string::npos; at = text.find(kCategoryMark, at))
        text.erase(at, kCategoryMark.size());
    return text;
}

}  // namespace

ProjectionList ProjectionList::FromText(std::string_view text, std::filesystem::path source)
{
    ProjectionList list;
    list.path_ = std::move(source);
    // The list is read as a table: cells separated by commas and blanks, double quotes grouping.
    FileGrid table;
    table.LoadText(StripUtf8Bom(text));
    list.lines_ = table.Lines().ToVector();
    list.firstCells_.reserve(list.lines_.size());
    Category* current = nullptr;
    for (std::size_t i = 0; i < list.lines_.size(); ++i) {
        const int row = static_cast<int>(i);
        std::vector<std::string> cells;
        for (int col = 0; col < table.Rows().CellCount(row); ++col) cells.emplace_back(table.Cell(col, row));
        const std::string first = cells.empty() ? std::string() : cells.front();
        list.firstCells_.push_back(first);
        if (first.find(kCategoryMark) != std::string::npos) {
            list.categories_.push_back({WithoutCategoryMarks(first), static_cast<int>(i), {}});
            // Taken only after the push_back, because growing categories_ may move the earlier
            // categories.
            current = &list.categories_.back();
        } else if (first.empty()) {
            current = nullptr;
        } else if (current != nullptr) {
            current->members.push_back({first, std::move(cells)});
        }
    }
    return list;
}

Result<ProjectionList> ProjectionList::Load(const std::filesystem::path& path)
{
    Result<std::string> text = ReadWholeFile(path);
    if (!text) return text.status();
    ProjectionList list = FromText(text.value(), path);
    // A readable file with no category row is rejected, so a list from Load has at least one
    // category.
    if (list.categories_.empty())
        return Status::Error("The projection list \"" + path.string() +
                             "\" holds no projection category (a row whose first cell contains \"---\").");
    return list;
}

std::string ProjectionList::BuildCoordSys(const std::vector<std::string>& cells)
{
    // With cells {"A","1","2","3","4","5"} the text is the prefix plus 1,2, "m",4,5. Cell 3 never
    // appears, and cells past index 9 are dropped.
    std::string text = kCoordSysPrefix;
    if (cells.size() > 1) text += cells[1];
    if (cells.size() > 2) text += "," + cells[2];
    if (cells.size() > 3) text += ", \"m\"";
    for (std::size_t i = 4; i < cells.size() && i <= 9; ++i) text += "," + cells[i];
    return text;
}

ProjectionList::Match ProjectionList::lookUp(std::string_view searchText) const
{
    Match match;
    for (std::size_t i = 0; i < lines_.size() && !match.found; ++i) {
        if (ContainsIgnoringCase(lines_[i], searchText)) {
            match.found = true;
            match.line = static_cast<int>(i);
        }
    }
    if (!match.found) {
        match.coordSys = kCoordSysPrefix;
        return match;
    }
    int categoryLine = match.line;
    while (categoryLine > 0 && firstCells_[categoryLine].find(kCategoryMark) == std::string::npos) --categoryLine;
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        if (categories_[c].line != categoryLine) continue;
        match.category = static_cast<int>(c);
        const std::vector<Member>& members = categories_[c].members;
        const std::string& name = firstCells_[match.line];
        const auto member =
            std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == name; });
        if (member != members.end()) match.member = static_cast<int>(member - members.begin());
        break;
    }
    // Rebuilt from the found line split afresh, not from stored member cells, so a match on a line
    // that is not a member still yields text.
    match.coordSys = BuildCoordSys(SplitCommaText(lines_[match.line]));
    return match;
}

}  // namespace vorlix
