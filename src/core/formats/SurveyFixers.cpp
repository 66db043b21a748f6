// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/SurveyFixers.h"

#include <cmath>

#include "core/table/CellNumber.h"
#include "core/table/FileGrid.h"
#include "core/table/TextMatch.h"
#include "core/util/FileChecks.h"
#include "core/util/NumberText.h"
#include "core/util/Numbers.h"

namespace vorlix {

double DegreesFromDms(std::string_view text)
{
    const std::string_view trimmed = TrimBlanks(text);
    // A sign at either end makes the whole value negative; both together still give a single
    // minus.
    const bool negative = (!trimmed.empty() && (trimmed.back() == 'W' || trimmed.back() == 'S' ||
                                                trimmed.back() == 'w' || trimmed.back() == 's')) ||
                          (!trimmed.empty() && trimmed.front() == '-');
    double parts[3] = {0, 0, 0};
    int found = 0;
    std::size_t i = 0;
    // Digits and "." form each number, and anything else separates them. Example: "-30:15:22.5"
    // gives parts 30, 15 and 22.5, so (22.5/60 + 15)/60 + 30 = 30.25625, negated to -30.25625.
    while (i < trimmed.size() && found < 3) {
        const auto isNumberChar = [&](std::size_t k) {
            return (trimmed[k] >= '0' && trimmed[k] <= '9') || trimmed[k] == '.';
        };
        while (i < trimmed.size() && !isNumberChar(i)) ++i;
        const std::size_t start = i;
        while (i < trimmed.size() && isNumberChar(i)) ++i;
        if (i == start) break;
        // A run that does not parse (such as "1.2.3") leaves its part at 0 but still uses up a
        // slot.
        if (const auto value = ParseDecimalNumber(trimmed.substr(start, i - start))) parts[found] = *value;
        ++found;
    }
    const double value = (parts[2] / 60 + parts[1]) / 60 + parts[0];
    return negative ? -value : value;
}

std::string DmsText(double degrees)
{
    const bool negative = degrees < 0;
    const double magnitude = std::fabs(degrees);
    long long whole = static_cast<long long>(std::floor(magnitude));
    const double minutesAll = (magnitude - static_cast<double>(whole)) * 60;
    long long minutes = static_cast<long long>(std::floor(minutesAll));
    // Seconds are rounded to four decimals and then carried. For example, 59.99999 rounds to
    // 60.0000, which becomes 0 seconds and one more minute; that minute may in turn carry into the
    // degrees.
    double seconds = std::round((minutesAll - static_cast<double>(minutes)) * 60 * 10000) / 10000;
    if (seconds >= 60) {
        seconds -= 60;
        ++minutes;
    }
    if (minutes >= 60) {
        minutes -= 60;
        ++whole;
    }
    // Example: 30.25625 gives 30 degrees, 15.375 minutes and 22.5 seconds, printed
    // "30:15:22.50000".
    return FormatText("%s%lld:%02lld:%08.5f", negative ? "-" : "", whole, minutes, seconds);
}

const std::string& GravityHeading()
{
    static const std::string heading =
        "Pt,Line,Stn,Date,Day,Time,Lat,Long,WGS84_Ht,East,North,AHD_Ht,Meter_Ser_No,Meter_Rdg,Meter_Error,ETC,  "
        "Drift,Corr_Meter,dg,Obs_g,Anom,Freeair,Bouguer_dens,Bouguer_Anom,DecLat,DecLong,StrLatDMS,StrLongDMS";
    return heading;
}

namespace {

// Cuts the cell at fixed positions, taking characters 3 and 6 as separators: "030 15 22.5S"
// becomes "030:15:22.5S". Pieces past the end of a short cell are empty.
std::string Rewritten(std::string_view cell)
{
    const auto piece = [&](std::size_t from, std::size_t count) {
        return from < cell.size() ? std::string(cell.substr(from, count)) : std::string();
    };
    return piece(0, 3) + ":" + piece(4, 2) + ":" + piece(7, std::string_view::npos);
}

}  // namespace

Status FixGravityFile(const std::string& source, const std::string& output)
{
    if (SameFile(source, output)) return Status::Error("Cannot write over " + source);
    FileGrid table;
    if (Status status = table.Open(source); !status) return status;
    if (table.RowCount() == 0) return Status::Error("Unable to read input file!");
    // The heading is put in front of the file's lines and the table is reloaded from them, so row
    // 0 holds the 28 names and data starts at row 1.
    std::vector<std::string> lines = table.Lines().ToVector();
    lines.insert(lines.begin(), GravityHeading());
    if (Status status = table.LoadLines(lines); !status) return status;
    table.SetFirstDataRow(1);
    std::vector<CellEdit> edits;
    for (int r = 1; r < table.RowCount(); ++r) {
        // Only rows with exactly 24 cells get the added cells 24 to 27 (DecLat to StrLongDMS in
        // the heading); other rows are left as read.
        if (table.Rows().CellCount(r) != 24) continue;
        const double lat = DegreesFromDms(table.Cell(6, r));
        const double lon = DegreesFromDms(table.Cell(7, r));
        // Passing through float rounds the degrees to single precision before seven decimals are
        // printed.
        edits.push_back({24, r, FormatText("%11.7f", static_cast<double>(static_cast<float>(lat)))});
        edits.push_back({25, r, FormatText("%11.7f", static_cast<double>(static_cast<float>(lon)))});
        edits.push_back({26, r, DmsText(lat)});
        edits.push_back({27, r, DmsText(lon)});
        // All edits are collected first and applied together, so columns 6 and 7 are read
        // unchanged above even though they are rewritten here.
        edits.push_back({6, r, Rewritten(table.Cell(6, r))});
        edits.push_back({7, r, Rewritten(table.Cell(7, r))});
    }
    table.SetCells(edits);
    return table.SaveCsv("", output, false);
}

int FixIpNorthings(FileGrid& table, int labelsRow)
{
    std::vector<int> columns;
    // Each label is compared whole and without case on the one labels row; each column is taken at
    // most once.
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const std::string_view label = table.Cell(c, labelsRow);
        for (const char* name : {"C1Y", "C2Y", "P1Y", "P2Y", "PltPt"}) {
            if (EqualsIgnoringCase(label, name)) {
                columns.push_back(c);
                break;
            }
        }
    }
    std::vector<CellEdit> edits;
    for (int r = labelsRow + 1; r < table.RowCount(); ++r) {
        for (const int c : columns) {
            // A row too short to reach a column is skipped for that column.
            if (c >= table.Rows().CellCount(r)) continue;
            const double value = ParseCellNumber(table.Cell(c, r)).value_or(0) + 6700000.0;
            // The format depends on the column index, not the label. Example: "45.5" in column 3
            // gives 6700045.5, printed "6700045.5".
            edits.push_back({c, r, FormatText(c <= 4 ? "%9.1f" : "%9.2f", value)});
        }
    }
    table.SetCells(edits);
    return static_cast<int>(columns.size());
}

std::vector<std::string> LogResistivityLines(const FileGrid& table)
{
    std::vector<std::string> lines;
    for (int r = 0; r < table.RowCount(); ++r) {
        const float v = table.CellAsFloat(0, r);
        // kNotANumber marks a cell that is not a number.
        if (v <= 0 || v == FileGrid::kNotANumber)
            lines.emplace_back(" 1.00000E+05");
        else
            lines.push_back(FormatText(" %11.5E", std::log10(1.0 / v)));
    }
    return lines;
}

}  // namespace vorlix
