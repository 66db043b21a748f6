// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// The MapInfo ".tab" texts the program writes itself: the header that lets MapInfo open a delimited text file
// as a table, and the raster registrations of grid images, chart images and colour bars.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Result.h"

namespace vorlix {

/// A world position registered to a pixel of an image.
struct ControlPoint {
    double worldX = 0;
    double worldY = 0;
};

/// The MapInfo field type of a DFN format code: "    String (n)" for A codes, "    Decimal (w, d)" for F codes,
/// "    Integer" for I codes, "    Float" for E and D codes (letters in either case); any other code unchanged.
std::string DfnFormatToMapInfoType(std::string_view formatCode);

/// The header of a delimited ".dat" table described by a DFN: one field per name with the type of its format
/// code. Lines end with CR LF. Fails when there are no names or the two lists differ in length.
Result<std::string> AsciiTableHeader(std::string_view tableBaseName, const std::vector<std::string>& fieldNames,
                                     const std::vector<std::string>& formatCodes);

/// Where the ASCII table header of a table goes: its own path followed by "_.tab" (line100.dat gives
/// line100.dat_.tab).
std::filesystem::path AsciiTableHeaderPath(const std::filesystem::path& tablePath);

/// The registration of a grid image from three control points: point 1 at pixel (0, 0), point 2 at
/// (columns, 0) and point 3 at (0, rows). CR LF between lines, none after the last.
std::string GridRasterHeader(std::string_view imageFileName, const ControlPoint& pt1, const ControlPoint& pt2,
                             int columns, const ControlPoint& pt3, int rows, std::string_view coordSys);

/// The axes of a chart saved as an image: the world ranges and the pixel positions of the axis ends.
struct PlotAxes {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int px0 = 0, px1 = 0;  ///< pixel X of the smaller and the larger end of the bottom axis
    int py0 = 0, py1 = 0;  ///< pixel Y of the top (maximum) and the bottom (minimum) of the left axis
};

/// The registration of a chart image with four corner points. Lines end with LF.
std::string PlotRasterHeader(std::string_view imageFileName, const PlotAxes& axes, std::string_view coordSys);

/// The registration of a colour bar image: a unit square in a non-earth system. Lines end with CR LF.
std::string ColourBarRasterHeader(std::string_view pngFileName);

/// The files of a saved colour bar: the chart is saved as `bitmap`, converted to `png`, and `tab` registers it.
struct ColourBarFiles {
    std::filesystem::path bitmap;
    std::filesystem::path png;
    std::filesystem::path tab;
};

/// The colour bar files of a table: its folder and base name, "_CBar_" and the colour column's name cleaned as
/// a MapInfo field name. In the PNG and TAB names the characters "/:*?<>|" of the file name become "_".
ColourBarFiles ColourBarFileNames(const std::filesystem::path& folder, std::string_view tableBaseName,
                                  std::string_view colourColumnName);

}  // namespace vorlix
