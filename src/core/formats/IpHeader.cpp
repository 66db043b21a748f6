// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/IpHeader.h"

#include <cstdlib>
#include <filesystem>

#include "core/table/FileGrid.h"
#include "core/table/TextMatch.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/NumberText.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// Added to Tx dipole and receiver station values when the header is rewritten.
constexpr int kNorthingOffset = 6700000;

// The value of a section (the line after "[NAME]", found whole and without case), or nothing.
std::optional<std::string> Section(const FileGrid& table, std::string_view name)
{
    const LineMatch match = table.LineAfter(name, 1, true, false);
    if (!match.found) return std::nullopt;
    return match.line;
}

std::string Trimmed(const std::optional<std::string>& value)
{
    return value ? std::string(TrimBlanks(*value)) : std::string();
}

std::string Replaced(std::string text, char from, char to)
{
    for (char& c : text) {
        if (c == from) c = to;
    }
    return text;
}

std::string WithoutLast(std::string_view text)
{
    return std::string(text.substr(0, text.empty() ? 0 : text.size() - 1));
}

std::string Text(const FileGrid& table, int col, int row)
{
    return std::string(TrimBlanks(table.Cell(col, row)));
}

Status WriteLines(const std::string& name, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return WriteFileAtomically(name, text);
}

}  // namespace

const std::string& IpHeaderHeading()
{
    static const std::string heading =
        "File,ULine,Line,ArrayType,TxRx,East,North,Length,#Elec,TXCurr,ScanDrift,Date,Time,dateTime,BinFile,"
        "BinFileSize,Application,DeviceName,FileType,TriggerMode,ScanRate,#scans,ScanChannels,ProjectName,RampWidth,"
        "Measurments,DeSpikeTh,RollUp,RemoveTellurics,NotchCentre,NotchWidth,#Repeats";
    return heading;
}

std::vector<std::string> DecodeIpHeader(const FileGrid& table)
{
    std::vector<std::string> out{IpHeaderHeading()};
    if (!HasExtension(table.Extension(), ".bi^")) return out;

    // The quoted full path and a comma open every row, error rows too.
    const std::string q = "\"" + table.Directory() + table.FileNameWithExt() + "\",";
    const std::string binName = table.BaseName() + ".bin";
    std::error_code ec;
    // The error_code form of file_size does not throw; a missing sibling ".bin" fills BinFile and
    // BinFileSize with an error marker and "N/A".
    const auto binSize = std::filesystem::file_size(table.Directory() + binName, ec);
    const std::string binary =
        ec ? std::string(",_ERROR_NO_MATCHING_BIN_FILE_________,N/A") : "," + binName + "," + std::to_string(binSize);

    const auto start = Section(table, "[START TIME]");
    // The start time's blanks become commas, so a "date time" value fills Date and Time, and
    // underscores for dateTime; without the section each of the two is a lone comma.
    const std::string dateTime = start ? "," + Replaced(*start, ' ', ',') : ",";
    const std::string stamp = start ? "," + Replaced(*start, ' ', '_') : ",";

    const auto channels = Section(table, "[SCAN CHANNELS]");
    // Each missing required section ends decoding with one error row after the heading.
    if (!channels) {
        out.push_back(q + "NO_SCAN_CHANNELS_FOUND");
        return out;
    }
    // The channel count bounds the receiver rows; text that is not an integer gives 0 and so none.
    const int count = ParseDecimalInteger(*channels).value_or(0);
    // The tail fills #Elec onward: channel count, Tx current, scan drift, date, time, stamp, bin
    // name and size, then the sixteen quoted sections in heading order.
    std::string tail = "," + Trimmed(channels) + "," + Trimmed(Section(table, "[Tx Current (mAmp)]")) + "," +
                       Trimmed(Section(table, "[SCAN DRIFT]")) + dateTime + stamp + binary;
    for (const char* name :
         {"[APPLICATION]", "[DEVICE NAME]", "[FILE TYPE]", "[TRIGGER MODE]", "[SCAN RATE (Hz)]", "[NUMBER OF SCANS]",
          "[SCAN CHANNELS]", "[Project Name]", "[Ramp Width]", "[Measurements]", "[De-Spike Threshold]", "[Roll-up]",
          "[Remove Tellurics]", "[Notch Centre]", "[Notch Width]", "[Number of Repeats]"})
        tail += ", \"" + Trimmed(Section(table, name)) + "\"";
    // Receiver rows put the dipole length in the Length column ahead of the same tail.
    const std::string receiverTail = "," + Trimmed(Section(table, "[Dipole Length]")) + tail;

    const auto arrayType = Section(table, "[Array Type]");
    if (!arrayType) {
        out.push_back(q + "NO_ARRAY_TYPE_FOUND");
        return out;
    }
    const std::string a = "," + *arrayType;
    const auto lineNumber = Section(table, "[Line Number]");
    if (!lineNumber) {
        out.push_back(q + "NO_LINE_NUMER_FOUND");
        return out;
    }
    const std::string& l = *lineNumber;
    const std::string shortLine = WithoutLast(l);
    const LineMatch tx = table.FindLine("[Tx Dipole]", true, false);
    if (!tx.found) {
        out.push_back(q + "NO_TX_DIPOLE_FOUND");
        return out;
    }
    const std::string from = Text(table, 0, tx.index + 1);
    const std::string to = Text(table, 1, tx.index + 1);
    // Length is the absolute difference of the two electrode cells on the line after "[Tx
    // Dipole]", non-integers counting as 0: 300 and 100 give 200.
    const long long length =
        std::llabs(static_cast<long long>(ParseDecimalInteger(to).value_or(0)) - ParseDecimalInteger(from).value_or(0));
    const auto transmitter = [&](const std::string& electrode) {
        // Transmitter rows: ULine is the line number plus "Tx", East the line number without its
        // last character, North the electrode.
        return q + l + "Tx," + l + a + ",Tx," + shortLine + "," + electrode + "," + std::to_string(length) + tail;
    };
    out.push_back(transmitter(from));
    // Equal electrodes, case ignored, give one transmitter row instead of two.
    if (!EqualsIgnoringCase(from, to)) out.push_back(transmitter(to));

    const auto receiver = [&](const std::string& kind, std::string_view station, std::string_view north) {
        return q + std::string(station) + kind + "," + l + a + "," + kind + "," + WithoutLast(station) + "," +
               std::string(north) + receiverTail;
    };
    const int rows = table.RowCount();
    if (const LineMatch e = table.FindLine("[Rx Electrodes]", true, false); e.found) {
        // Electrode rows start three lines below the heading, station in column 1 and north in
        // column 2, stopping at the table's end.
        for (int j = 0; j < count && e.index + 3 + j < rows; ++j)
            out.push_back(receiver("RxE", table.Cell(1, e.index + 3 + j), table.Cell(2, e.index + 3 + j)));
    } else if (const LineMatch d = table.FindLine("[Rx Dipoles]", true, false); d.found) {
        // Dipole rows start two lines below; station comes from column 7, and the first dipole
        // adds an extra row whose north is column 1, so count dipoles give count+1 rows.
        for (int k = 0; k < count && d.index + 2 + k < rows; ++k) {
            const std::string_view station = table.Cell(7, d.index + 2 + k);
            if (k == 0) out.push_back(receiver("Rx", station, table.Cell(1, d.index + 2)));
            out.push_back(receiver("Rx", station, table.Cell(2, d.index + 2 + k)));
        }
    }
    return out;
}

Status RewriteIpHeader(const FileGrid& table)
{
    std::vector<std::string> lines = table.Lines().ToVector();
    (void)WriteLines(table.Directory() + table.BaseName() + "_backup_bin_hat.bak", lines);
    const auto lineAt = [&](int i) -> std::string* {
        return i >= 0 && i < static_cast<int>(lines.size()) ? &lines[static_cast<std::size_t>(i)] : nullptr;
    };
    if (const LineMatch found = table.FindLine("[Array Type]", true, false); found.found) {
        if (std::string* line = lineAt(found.index + 1)) *line = "Dipole-Pole";
    }
    if (const LineMatch found = table.FindLine("[Tx Dipole]", true, false); found.found) {
        // New values come from the table's cells, read before any change, with -99999 passed as
        // the fallback for a non-integer cell, then shifted by the offset.
        const long long n = static_cast<long long>(table.CellAsInt(0, found.index + 1, -99999)) + kNorthingOffset;
        if (std::string* line = lineAt(found.index + 1))
            *line = FormatText("%lld  %lld %s %s", n, n + 200, "555800", "   0             0");
    }
    int count = 0;
    if (const LineMatch found = table.FindLine("[Rx Electrodes]", true, true); found.found)
        count = table.CellAsInt(0, found.index + 1, 32);
    if (const LineMatch found = table.FindLine("ID  Line      Station   Depth   Gain Channel", true, true);
        found.found) {
        // Rows below the station heading are renumbered from 1, with column 2 shifted by the
        // offset; rewriting stops at the last line.
        for (int i = 0; i < count; ++i) {
            const int row = found.index + 1 + i;
            std::string* line = lineAt(row);
            if (line == nullptr) break;
            *line = FormatText("%d  %s  %lld  %s  %s %s", i + 1, std::string(table.Cell(1, row)).c_str(),
                               static_cast<long long>(table.CellAsInt(2, row, -99999)) + kNorthingOffset,
                               std::string(table.Cell(3, row)).c_str(), std::string(table.Cell(4, row)).c_str(),
                               std::string(table.Cell(5, row)).c_str());
        }
    }
    // The result replaces the table's own file; lines of sections not found keep their text.
    return WriteLines(table.FileName(), lines);
}

}  // namespace vorlix
