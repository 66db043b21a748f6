// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/StatsPages.h"

#include <algorithm>
#include <cstdio>

#include "core/table/CellNumber.h"
#include "core/table/StatsProcessor.h"
#include "core/table/TextMatch.h"

namespace vorlix {

// The heading counts distinct values, not rows: a column whose 40 cells hold only "A" and "B" gets
// "label (2)" followed by the two texts. The reserve leaves one slot more than the values for that
// heading.
std::vector<std::string> DistinctValuesMemo(const FileGrid& table, int col, int firstRow)
{
    const std::vector<DistinctValue> values = table.DistinctValues(col, firstRow);
    std::vector<std::string> memo;
    memo.reserve(values.size() + 1);
    memo.push_back(std::string(table.Cell(col, table.LabelsRow())) + " (" + std::to_string(values.size()) + ")");
    for (const DistinctValue& value : values) memo.push_back(value.text);
    return memo;
}

std::vector<std::string> AllDistinctValues(const FileGrid& table, int firstRow, StringGrid& grid)
{
    // Every column's list is gathered before the grid is sized because SetCell ignores writes
    // outside the grid, so the row count must be known first.
    std::vector<std::vector<DistinctValue>> columns;
    std::size_t longest = 1;
    for (int c = 0; c < table.ColumnCount(); ++c) {
        columns.push_back(table.DistinctValues(c, firstRow));
        // Each column needs its values plus one heading row. With lists of 3 and 0 values, longest
        // becomes 4, and the empty column gets only its heading.
        longest = std::max(longest, columns.back().size() + 1);
    }
    // The floor of 2 rows holds even with no columns: a table with 0 columns gives a 0 x 2 grid
    // and a memo of just the empty line and the ORIGINAL line.
    grid.SetSize(table.ColumnCount(), static_cast<int>(std::max<std::size_t>(longest, 2)));
    std::vector<std::string> memo;
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const auto& values = columns[static_cast<std::size_t>(c)];
        const std::string heading =
            std::string(table.Cell(c, table.LabelsRow())) + " (" + std::to_string(values.size()) + ")";
        grid.SetCell(c, 0, heading);
        for (std::size_t i = 0; i < values.size(); ++i) grid.SetCell(c, static_cast<int>(i) + 1, values[i].text);
        memo.push_back(heading);
    }
    memo.emplace_back();
    // A negative firstRow counts as 0. With 101 rows and firstRow 1, the line reads "ORIGINAL
    // 100".
    memo.push_back("ORIGINAL " + std::to_string(table.RowCount() - std::max(firstRow, 0)));
    return memo;
}

std::string SelectionStatsText(const StringGrid& grid, const GridRect& selection, float nullValue, int stringWidth)
{
    // Every selected cell is counted in `cells`, nulls included, so `cells` equals Count plus
    // Nulls only when AddText accepts every text it is given.
    StatsCalculator stats(0.0F, stringWidth);
    stats.nullValue = nullValue;
    int cells = 0;
    for (int r = selection.top; r <= selection.bottom; ++r) {
        for (int c = selection.left; c <= selection.right; ++c) {
            ++cells;
            const std::string_view text = grid.Cell(c, r);
            const auto number = ParseCellNumber(text);
            const float value = number ? static_cast<float>(*number) : StatsCalculator::kNotANumber;
            // A text that ParseCellNumber cannot read becomes -99999 and so lands here as a null.
            // Only the remaining texts reach AddText, which classifies them again by itself.
            if (EqualsIgnoringCase(text, "-1E+32") || value == nullValue || value == StatsCalculator::kNotANumber) {
                ++stats.nulls;
            } else {
                stats.AddText(text);
            }
        }
    }
    // Grid indexes are 0-based and the text is 1-based: left 2 and right 4 give "Cols: 3, to: 5",
    // and left equal to right gives "Col: 3".
    const auto span = [](const char* one, const char* many, int first, int last) {
        return first == last ? std::string(one) + std::to_string(first + 1)
                             : std::string(many) + std::to_string(first + 1) + ", to: " + std::to_string(last + 1);
    };
    const std::string columns = span("Col: ", "Cols: ", selection.left, selection.right);
    const std::string rowsText = span("Row: ", "Rows: ", selection.top, selection.bottom);
    // snprintf cuts the text at 1023 characters rather than overrunning the buffer.
    char text[1024];
    std::snprintf(text, sizeof text,
                  "Mean: %s,    Median: %s,     Count: %s,    Nulls: %s,    Min: %s,    Max: %s,    Sum: %s,    %s,"
                  "    %s,   Selected Cells: %d",
                  stats.StatText(StatsCalculator::kMean).c_str(), stats.StatText(StatsCalculator::kMedian).c_str(),
                  stats.StatText(StatsCalculator::kCount).c_str(), stats.StatText(StatsCalculator::kNulls).c_str(),
                  stats.StatText(StatsCalculator::kMin).c_str(), stats.StatText(StatsCalculator::kMax).c_str(),
                  stats.StatText(StatsCalculator::kSum).c_str(), columns.c_str(), rowsText.c_str(), cells);
    return text;
}

std::string SelectionSegmentText(double length, std::string_view directionText)
{
    char number[64];
    // "%10.5f" pads to at least ten characters, so 3.5 prints as "   3.50000".
    std::snprintf(number, sizeof number, "%10.5f", length);
    return std::string("    -  LENGTH: ") + number + "  " + std::string(directionText);
}

std::optional<std::string> CorrelationText(const StringGrid& grid, const GridRect& selection, float nullValue)
{
    // The selection must span exactly two columns (right = left + 1) and at least one row.
    // Otherwise no text is produced, and the status bar gets no correlation part.
    if (selection.right - selection.left != 1 || selection.IsEmpty()) return std::nullopt;
    StatsProcessor processor(nullValue);
    for (int r = selection.top; r <= selection.bottom; ++r)
        processor.AddTexts(grid.Cell(selection.left, r), grid.Cell(selection.right, r));
    char text[64];
    std::snprintf(text, sizeof text, "Correlation : %6.4f", processor.Correlation());
    return std::string(text);
}

}  // namespace vorlix
