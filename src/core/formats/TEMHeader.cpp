// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/TEMHeader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/table/FileGrid.h"
#include "core/table/TextMatch.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// One label to look for. With `exact` set, the whole cell must equal it without case; otherwise it
// may appear anywhere within the cell.
struct Keyword {
    const char* text;
    bool exact;  // "is" (equal without case) rather than "contains"
};

// A column role: `column` points at the header field it fills, the keywords are tried in order
// until one matches, and `row` keeps the row where that match was found.
struct Role {
    std::int16_t* column;
    std::vector<Keyword> keywords;
    bool optional;
    int row = -1;
};

}  // namespace

// Keeps the reason in `message` and returns false, so a caller can write "return Fail(...)".
bool TEMHeader::Fail(const std::string& text)
{
    message = text;
    return false;
}

std::string TEMHeader::FindChannelFile(const FileGrid& table)
{
    const CellMatch named = table.FindCell("ChannelFile:", false);
    if (named.found) {
        // "ChannelFile:name.chn" in one cell; written with a blank, the name is the next cell.
        std::string name(
            TrimBlanks(std::string_view(named.value).substr(std::min<std::size_t>(12, named.value.size()))));
        if (name.empty()) name = std::string(TrimBlanks(table.Cell(named.col + 1, named.row)));
        channelFileNamedInTable = true;
        return table.Directory() + name;
    }
    // The first "*.chn" of the table's folder, in name order.
    std::error_code ec;
    const std::filesystem::path folder(AFile::NativePath(table.Directory().empty() ? "." : table.Directory()));
    std::vector<std::string> found;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && name.size() > 4 && HasExtension(name.substr(name.size() - 4), ".chn"))
            found.push_back(name);
    }
    // min_element picks the smallest name by byte order, so "A.chn" wins over "b.chn".
    if (!found.empty()) return table.Directory() + *std::min_element(found.begin(), found.end());
    // This default name is returned whether or not the file exists; ReadTEMHeader then checks for
    // it.
    return table.Directory() + kDefaultChannelFile;
}

bool TEMHeader::ReadChannelFile(const std::string& path)
{
    centreTimes.clear();
    widths.clear();
    FileGrid channels;
    channels.Open(path);
    for (int r = 0; r < channels.RowCount(); ++r) {
        const float centre = channels.CellAsFloat(0, r);
        if (centre < 0) continue;  // also text, which reads as -99999
        const float width = channels.CellAsFloat(1, r);
        centreTimes.push_back(centre);
        // Example: the row "0.5, abc" gives centre 0.5 and width 0.1.
        widths.push_back(width >= 0 ? width : 0.1F);
    }
    return centreTimes.size() == widths.size();
}

void TEMHeader::FindRoles(const FileGrid& table, int onlyRow)
{
    // Roles are searched in this order. The line role falls back to a "NORTH" column, and the
    // northing role looks for one too, so both can land on the same column.
    std::vector<Role> roles = {
        {&stationColumn, {{"STATION", false}, {"STN", false}}, false},
        {&lineColumn, {{"LINE", false}, {"NORTH", false}}, false},
        {&eastColumn, {{"EAST", false}, {"X", true}}, false},
        {&northColumn, {{"NORTH", false}, {"Y", true}}, false},
        {&elevationColumn, {{"DEM", true}, {"DTM", true}, {"RL", true}}, false},
        {&componentColumn, {{"C", true}, {"COMP", true}}, true},
        {&currentColumn, {{"CURRENT", true}, {"CURR", true}}, true},
    };
    hasComponent = hasCurrent = false;
    components.clear();
    for (Role& role : roles) {
        *role.column = -1;
        for (const Keyword& keyword : role.keywords) {
            const CellMatch match = table.FindCell(keyword.text, keyword.exact, -1, onlyRow);
            if (!match.found) continue;
            *role.column = static_cast<std::int16_t>(std::min(match.col, 32767));
            role.row = match.row;
            // labelsRow follows the row of the latest role found. When the component role is
            // checked below, it is therefore that role's row, and the distinct values are read
            // from the next row on.
            labelsRow = std::min(match.row, 32766);
            break;
        }
        if (role.column == &componentColumn && componentColumn >= 0) {
            hasComponent = true;
            for (DistinctValue& value : table.DistinctValues(componentColumn, labelsRow + 1))
                components.push_back(std::move(value.text));
        }
        if (role.column == &currentColumn && currentColumn >= 0) hasCurrent = true;
    }
    // These are sentinels: if no role is found, lowest stays above highest and the rows count as
    // differing.
    lowestRow_ = 100;
    highestRow_ = -100;
    for (const Role& role : roles) {
        if (*role.column < 0) continue;
        lowestRow_ = std::min(lowestRow_, role.row);
        highestRow_ = std::max(highestRow_, role.row);
    }
}

bool TEMHeader::ReadTEMHeader(const FileGrid& table)
{
    message.clear();
    // Every result field is reset first, so a header object read again does not keep columns from
    // an earlier table.
    labelsRow = 0;
    channelFileNamedInTable = false;
    channelColumns.clear();
    firstChannelColumn = lastChannelColumn = -1;

    channelFile = FindChannelFile(table);
    std::error_code ec;
    // The path is tested even when it came from the fallback default name.
    if (!std::filesystem::is_regular_file(std::filesystem::path(AFile::NativePath(channelFile)), ec))
        return Fail(kNoChannelFile);
    if (!ReadChannelFile(channelFile)) return Fail(kCountsDiffer);
    // The count is clamped so it fits the 16-bit field.
    channelCount = static_cast<std::int16_t>(std::min<std::size_t>(centreTimes.size(), 32767));

    FindRoles(table, -1);
    // Keywords can also match words in lines above the column names. The search is then repeated
    // on the bottom-most row found, and it fails only if the roles still lie on different rows or
    // none is found.
    if (lowestRow_ != highestRow_) {
        FindRoles(table, highestRow_);
        if (lowestRow_ != highestRow_) return Fail(kNoColumns);
    }
    const int headerRow = lowestRow_;

    // Each channel n is looked for as "CH7" and then as "CH07", exactly, on the header row. The
    // search stops at the first missing channel, so later channels are not looked for.
    for (int n = 1; n <= channelCount; ++n) {
        char plain[16];
        char padded[16];
        std::snprintf(plain, sizeof plain, "CH%d", n);
        std::snprintf(padded, sizeof padded, "CH%02d", n);
        CellMatch match = table.FindCell(plain, true, -1, headerRow);
        if (!match.found) match = table.FindCell(padded, true, -1, headerRow);
        if (!match.found) break;
        channelColumns.push_back(static_cast<std::int16_t>(std::min(match.col, 32767)));
    }
    if (!channelColumns.empty()) {
        firstChannelColumn = channelColumns.front();
        lastChannelColumn = channelColumns.back();
    }
    if (static_cast<int>(channelColumns.size()) < channelCount) return Fail(kTimeCount);

    int found = static_cast<int>(channelColumns.size());
    for (const std::int16_t column :
         {lineColumn, stationColumn, eastColumn, northColumn, elevationColumn, componentColumn, currentColumn})
        found += column >= 0 ? 1 : 0;
    // The optional flags follow whether those columns were found, so this check holds only when
    // all five required roles were found. Example: 20 channels plus line, station, east, north,
    // elevation and current give 26 = 20 + 5 + 1.
    if (found != channelCount + 5 + (hasCurrent ? 1 : 0) + (hasComponent ? 1 : 0))
        return Fail(kNotEnoughColumns + std::to_string(channelCount));
    return true;
}

}  // namespace vorlix
