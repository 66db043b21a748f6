// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/mapinfo/MapInfoTextHeaders.h"

#include <optional>
#include <vector>

#include "core/geo/FormatFixed.h"
#include "core/mapinfo/MapInfoFieldName.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// Most headers end their lines with CR LF; PlotRasterHeader uses LF.
constexpr const char* kCrLf = "\r\n";

// Reads the digits of a format code as the program always has: a text that is not a whole number gives the
// fallback.
int IntegerOr(std::string_view text, int fallback)
{
    // "A" gives an empty text and so the fallback, "A12" gives 12, and "Ax" gives the fallback.
    const std::optional<std::int32_t> value = ParseDecimalInteger(text);
    return value ? *value : fallback;
}

// With endAfterLast unset, {"a","b"} gives "a\r\nb"; when it is set, a line end follows the last
// line too.
std::string JoinLines(const std::vector<std::string>& lines, const char* end, bool endAfterLast)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (endAfterLast || i + 1 < lines.size()) text += end;
    }
    return text;
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string PointText(double x, double y, int decimals)
{
    // The world coordinates use 6 decimals in grid headers and 1 in plot headers.
    return "(" + FormatFixed(x, decimals) + "," + FormatFixed(y, decimals) + ")";
}

std::string PixelText(int x, int y)
{
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// True for the types DfnFormatToMapInfoType makes when they are within MapInfo's limits.
bool IsMapInfoFieldType(std::string_view type)
{
    type = TrimBlanks(type);
    if (type == "Integer" || type == "Float") return true;
    // Reads the comma-separated whole numbers between the prefix and the closing ")"; any item
    // that is not a whole number rejects the type. "Decimal (10, 4)" gives {10, 4}, which passes:
    // width 10, and 4 decimals, fewer than 10.
    const auto numbers = [&](std::string_view prefix) -> std::optional<std::vector<std::int32_t>> {
        if (type.substr(0, prefix.size()) != prefix || type.back() != ')') return std::nullopt;
        std::vector<std::int32_t> values;
        std::string_view rest = type.substr(prefix.size(), type.size() - prefix.size() - 1);
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            const std::optional<std::int32_t> value = ParseDecimalInteger(TrimBlanks(rest.substr(0, comma)));
            if (!value) return std::nullopt;
            values.push_back(*value);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return values;
    };
    // "String (300)" fails the 254 limit, and "Decimal (8, 8)" fails because its decimals are not
    // fewer than its width.
    if (const auto width = numbers("String ("); width && width->size() == 1)
        return (*width)[0] >= 1 && (*width)[0] <= 254;
    if (const auto digits = numbers("Decimal ("); digits && digits->size() == 2) {
        const std::int32_t w = (*digits)[0], d = (*digits)[1];
        return w >= 1 && w <= 20 && d >= 0 && d <= 16 && d < w;
    }
    return false;
}

const std::vector<std::string> kRasterPreamble = {"!table", "!version 300", "!charset WindowsLatin1"};

}  // namespace

std::string DfnFormatToMapInfoType(std::string_view code)
{
    // Every type made here starts with four spaces. An empty or unknown code comes back unchanged,
    // and AsciiTableHeader's check then rejects it.
    if (code.empty()) return std::string(code);
    const std::string_view rest = code.substr(1);
    switch (code.front()) {
        case 'A':
        case 'a':
            return "    String (" + std::to_string(IntegerOr(rest, 20)) + ")";
        case 'F':
        case 'f': {
            const std::size_t point = code.find('.');
            // Without a full stop neither part is a number, so both take their defaults (F8 gives 10, 4).
            const std::string_view widthText = point == std::string_view::npos ? code : code.substr(1, point - 1);
            const std::string_view decimalsText = point == std::string_view::npos ? code : code.substr(point + 1);
            return "    Decimal (" + std::to_string(IntegerOr(widthText, 10)) + ", " +
                   std::to_string(IntegerOr(decimalsText, 4)) + ")";
        }
        case 'I':
        case 'i':
            // Any digits after "I" are ignored.
            return "    Integer";
        case 'E':
        case 'e':
        case 'D':
        case 'd':
            return "    Float";  // exponent formats hold real numbers of any size
        default:
            return std::string(code);
    }
}

Result<std::string> AsciiTableHeader(std::string_view tableBaseName, const std::vector<std::string>& fieldNames,
                                     const std::vector<std::string>& formatCodes)
{
    if (fieldNames.empty()) return Status::Error("The table has no field descriptions to write a MapInfo header.");
    if (fieldNames.size() != formatCodes.size())
        return Status::Error("The table's field names and formats differ in number.");
    // The lines are joined with CR LF, a line end following the last one too. Each field line is
    // the name as given, followed by its type.
    std::vector<std::string> lines = {"!table",
                                      "!version 300",
                                      "!charset WindowsLatin1",
                                      " ",
                                      "Definition Table",
                                      "  File " + Quoted(std::string(tableBaseName) + ".dat"),
                                      "  Type ASCII Delimiter 32 Charset \"WindowsLatin1\"",
                                      "  Fields " + std::to_string(fieldNames.size())};
    for (std::size_t i = 0; i < fieldNames.size(); ++i) {
        const std::string type = DfnFormatToMapInfoType(formatCodes[i]);
        // The first field whose format gives no acceptable type stops the header, and the message
        // names that field and its format.
        if (!IsMapInfoFieldType(type))
            return Status::Error("The field \"" + fieldNames[i] + "\" has the format \"" + formatCodes[i] +
                                 "\", which gives no MapInfo field type within MapInfo's limits (String 1 to 254 "
                                 "characters, Decimal 1 to 20 digits with fewer decimals, at most 16).");
        lines.push_back("    " + fieldNames[i] + "  " + type + ";");
    }
    return JoinLines(lines, kCrLf, true);
}

std::filesystem::path AsciiTableHeaderPath(const std::filesystem::path& tablePath)
{
    std::filesystem::path header = tablePath;
    // "_.tab" is added after the whole file name, extension included: "survey.xyz" gives
    // "survey.xyz_.tab".
    header += "_.tab";
    return header;
}

std::string GridRasterHeader(std::string_view imageFileName, const ControlPoint& pt1, const ControlPoint& pt2,
                             int columns, const ControlPoint& pt3, int rows, std::string_view coordSys)
{
    // Three control points tie the image to the map: Pt 1 is pixel (0,0), Pt 2 is (columns,0) and
    // Pt 3 is (0,rows). No line end follows the last line.
    std::vector<std::string> lines = kRasterPreamble;
    lines.insert(lines.end(),
                 {" ", "Definition Table", "  File " + Quoted(imageFileName), "  Type \"RASTER\"",
                  "  " + PointText(pt1.worldX, pt1.worldY, 6) + " (0,0) Label \"Pt 1\",",
                  "  " + PointText(pt2.worldX, pt2.worldY, 6) + " " + PixelText(columns, 0) + " Label \"Pt 2\",",
                  "  " + PointText(pt3.worldX, pt3.worldY, 6) + " " + PixelText(0, rows) + " Label \"Pt 3\"",
                  std::string(coordSys), "  Units \"m\"", "  RasterStyle 4 1", "  RasterStyle 7 16777215"});
    return JoinLines(lines, kCrLf, false);
}

std::string PlotRasterHeader(std::string_view imageFileName, const PlotAxes& a, std::string_view coordSys)
{
    // The four corners go clockwise from the top left: (xMin,yMax) at pixel (px0,py0), then
    // (xMax,yMax), (xMax,yMin) and (xMin,yMin) at the matching pixel corners.
    std::vector<std::string> lines = kRasterPreamble;
    lines.insert(lines.end(),
                 {"", "Definition Table", "  File " + Quoted(imageFileName), "  Type \"RASTER\"",
                  "  " + PointText(a.xMin, a.yMax, 1) + " " + PixelText(a.px0, a.py0) + " Label \"Pt 1\",",
                  "  " + PointText(a.xMax, a.yMax, 1) + " " + PixelText(a.px1, a.py0) + "  Label \"Pt 2\",",
                  "  " + PointText(a.xMax, a.yMin, 1) + " " + PixelText(a.px1, a.py1) + "  Label \"Pt 3\",",
                  "  " + PointText(a.xMin, a.yMin, 1) + " " + PixelText(a.px0, a.py1) + "  Label \"Pt 4\"",
                  std::string(coordSys), "  Units \"m\"", "  RasterStyle 4 1", "  RasterStyle 7 16777215"});
    return JoinLines(lines, "\n", true);
}

std::string ColourBarRasterHeader(std::string_view pngFileName)
{
    std::vector<std::string> lines = kRasterPreamble;
    // A unit square in a non-earth system: world (0,1) is pixel (0,0), (1,1) is (1,0) and (0,0) is
    // (0,1).
    lines.insert(lines.end(), {"", "Definition Table", "  File " + Quoted(pngFileName), "  Type \"RASTER\"",
                               "  (0,1) (0,0) Label \"Pt 1\",", "  (1,1) (1,0) Label \"Pt 2\",",
                               "  (0,0) (0,1) Label \"Pt 3\"", "  CoordSys NonEarth Units \"m\"", "  Units \"m\""});
    return JoinLines(lines, kCrLf, true);
}

ColourBarFiles ColourBarFileNames(const std::filesystem::path& folder, std::string_view tableBaseName,
                                  std::string_view colourColumnName)
{
    // The .bmp path keeps the uncleaned name. The .png and .tab paths replace each of "/:*?<>|"
    // with "_", so a base name "a:b" gives "a_b_CBar_" followed by the cleaned column name.
    const std::string name = std::string(tableBaseName) + "_CBar_" + CleanMapInfoFieldName(colourColumnName);
    // Only the file name is cleaned: the folder is a path that exists and keeps its separators.
    std::string cleaned = name;
    for (char& c : cleaned)
        if (std::string_view("/:*?<>|").find(c) != std::string_view::npos) c = '_';
    return {folder / (name + ".bmp"), folder / (cleaned + ".png"), folder / (cleaned + ".tab")};
}

}  // namespace vorlix
