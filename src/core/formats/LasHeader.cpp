// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/LasHeader.h"

#include "core/table/CellNumber.h"
#include "core/table/LineTokeniser.h"
#include "core/table/TextMatch.h"
#include "core/util/CommaText.h"
#include "core/util/Numbers.h"

namespace vorlix {
// Example: "NULL.  -999.25 : null value" has its first "." at 4 and a ":" after it, giving
// "-999.25". A colon before the first dot, as in "A:B.C", gives an empty field.
std::string LasHeader::ValueField(std::string_view line)
{
    const std::size_t dot = line.find('.');
    const std::size_t colon = line.find(':');
    if (dot == std::string_view::npos || colon == std::string_view::npos || colon <= dot) return {};
    return std::string(TrimBlanks(line.substr(dot + 1, colon - dot - 1)));
}

// Example: {"DEPT", "GR"} gives "DEPT,GR"; an empty list gives an empty line.
std::string LasHeader::JoinedLine(const std::vector<std::string>& items)
{
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) line += ',';
        AppendCommaTextItem(line, items[i]);
    }
    return line;
}

std::vector<std::string> LasHeader::JoinWrappedSteps(const LineList& lines, std::size_t curves)
{
    const LineTokeniser tokeniser;
    std::vector<std::string> steps;
    std::string step;
    std::size_t cells = 0;
    // Example with 4 curves: "1000.0" (1 cell) then "1 2 3" (3 cells) make the step "1000.0 1 2
    // 3". A line that overshoots the count still ends the step, and its extra cells are not
    // carried into the next one.
    for (const std::string_view line : lines) {
        if (!step.empty()) step += ' ';
        step += line;
        cells += tokeniser.CountCells(line);
        if (cells >= curves) {
            steps.push_back(std::move(step));
            step.clear();
            cells = 0;
        }
    }
    // A blank leftover is dropped rather than kept as a step.
    if (!TrimBlanks(step).empty()) steps.push_back(std::move(step));
    return steps;
}

LasHeader LasHeader::Read(const LineList& lines)
{
    LasHeader header;
    // Any line that contains "NULL" anywhere, in any case, and has a number in its value field
    // sets the value. A later such line overrides an earlier one.
    const auto noteNull = [&](std::string_view line) {
        if (!ContainsIgnoringCase(line, "NULL")) return;
        if (const auto value = ParseCellNumber(ValueField(line))) header.nullValue = static_cast<float>(*value);
    };
    const auto noteWrap = [&](std::string_view line) {
        const std::string_view trimmed = TrimBlanks(line);
        // The character after "WRAP" must be "." or a blank, so longer mnemonics that begin with
        // WRAP are not taken. Only lines before "~CURVE" are checked.
        if (StartsWithIgnoringCase(trimmed, "WRAP") && trimmed.size() > 4 && (trimmed[4] == '.' || trimmed[4] == ' '))
            header.wrapped = EqualsIgnoringCase(ValueField(trimmed), "YES");
    };

    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        noteNull(lines[i]);
        noteWrap(lines[i]);
        if (StartsWithIgnoringCase(lines[i], "~CURVE")) break;
    }
    // With no "~CURVE" line, the names, the units and dataLine all stay empty.
    if (i == lines.size()) return header;
    header.curveLine = i;

    for (++i; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        noteNull(line);
        // The loop leaves i on this "~" line, so the "~A" search below starts there and finds it
        // when it directly follows the curves.
        if (line.starts_with('~')) break;
        if (line.starts_with('#') || TrimBlanks(line).empty()) continue;
        const std::size_t dot = line.find('.');
        const std::size_t colon = line.find(':');
        // With no "." the name runs up to the ":", and with neither it is the whole trimmed line.
        const std::size_t nameEnd = dot != std::string_view::npos ? dot : colon;
        header.names.emplace_back(TrimBlanks(line.substr(0, nameEnd)));
        header.units.push_back(ValueField(line));
    }
    for (; i < lines.size(); ++i) {
        noteNull(lines[i]);
        if (StartsWithIgnoringCase(lines[i], "~A")) {
            header.dataLine = i;
            break;
        }
    }
    return header;
}

}  // namespace vorlix
