// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/BlockShredder.h"

#include <string_view>

#include "core/table/FileGrid.h"
#include "core/table/TextMatch.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// `value` cut before `strip` when that occurs past the first strip-length characters.
std::string_view CutAtStrip(std::string_view value, std::string_view strip)
{
    // Cuts only when `strip` starts after index strip.size(): with " m", "12.5 m" (found at 4)
    // becomes "12.5", but "1 m" (found at 1) stays whole.
    if (strip.empty()) return value;
    const std::size_t at = value.find(strip);
    if (at != std::string_view::npos && at > strip.size()) return value.substr(0, at);
    return value;
}

std::string_view After(std::string_view line, std::size_t k)
{
    return k < line.size() ? line.substr(k) : std::string_view();
}

struct RunItem {
    const BlockShredder::MapRow* row;
    std::string value;
};

}  // namespace

std::vector<BlockShredder::MapRow> BlockShredder::DefaultMap()
{
    // Two rows share "Tx1:", so one header line holding it fills both the Tx1 and Tx2 columns with
    // the same value.
    return {{"MEM:", "Read"}, {"LINE TX:", "TxLine"}, {"LINE RX:", "RxLine"}, {"Tx1:", "Tx1"}, {"Tx1:", "Tx2"}};
}

BlockShredder::Output BlockShredder::Run(const FileGrid& table) const
{
    Output out;
    const int rows = table.RowCount();
    const auto columns = static_cast<std::size_t>(std::max(table.ColumnCount(), 0));
    const char begin = beginChar.empty() ? '\0' : beginChar.front();
    const auto startsHeader = [&](int p) {
        const std::string_view cell = table.Cell(0, p);
        return !beginChar.empty() && !cell.empty() && cell.front() == begin;
    };

    int p = 0;
    if (!starter.empty()) {
        const CellMatch found = table.FindCell(AsciiLowerCopy(starter), false, 0);
        // Without a starter, or when it is not found, shredding starts at the first line and no
        // comments are made.
        if (found.found) p = found.row;
    }
    for (int i = 0; i < p; ++i) out.comments.push_back("COMM " + std::string(table.RawLine(i)));

    std::vector<RunItem> items;
    // Each map row found in each leading header line adds one item, in header-line then map order,
    // which fixes the column order; its value is the raw line after the block string's length,
    // counted from the line's start, trimmed and cut at the first blank.
    for (; p < rows && startsHeader(p); ++p) {
        const std::string_view cell = table.Cell(0, p);
        for (const MapRow& row : map) {
            if (row.blockString.empty() || !ContainsIgnoringCase(cell, row.blockString)) continue;
            std::string_view value = TrimBlanks(After(table.RawLine(p), row.blockString.size()));
            value = value.substr(0, value.find(' '));
            items.push_back({&row, std::string(CutAtStrip(value, stripEnd))});
        }
    }

    bool firstLine = true;
    while (p < rows) {
        // At a block end the following header lines update the items in place; these values keep
        // their blanks and are only cut at stripEnd.
        if (table.RawLine(p) == dataBlockEnd) {
            ++p;
            for (; p < rows && startsHeader(p); ++p) {
                const std::string_view cell = table.Cell(0, p);
                for (RunItem& item : items) {
                    if (ContainsIgnoringCase(cell, item.row->blockString))
                        item.value =
                            std::string(CutAtStrip(After(table.RawLine(p), item.row->blockString.size()), stripEnd));
                }
            }
            ++p;  // the block's own heading line is not written
            if (p >= rows) break;
        }
        std::string line;
        for (const RunItem& item : items) {
            // The first joined line puts the column names where later lines put values, followed
            // by the raw text of the first data line.
            line += firstLine ? item.row->columnName : item.value;
            line += ',';
        }
        firstLine = false;
        const std::string_view raw = table.RawLine(p);
        line += raw;
        // Raw lines no longer than the column count are dropped; with 3 columns, "1,2" is not
        // written.
        if (raw.size() > columns) out.lines.push_back(std::move(line));
        ++p;
    }
    return out;
}

}  // namespace vorlix
