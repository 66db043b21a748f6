// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridOverlayTools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "core/grids/GridTools.h"
#include "core/mapinfo/MapInfoLayer.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/FileChecks.h"
#include "core/util/NumberText.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// False when the overlay has no polygons.
bool InsideAny(const GridOverlay& overlay, double x, double y)
{
    return std::any_of(overlay.polygons.begin(), overlay.polygons.end(),
                       [&](const POLYGON& p) { return p.containsPoint(x, y); });
}

// A negative or too large attribute index gives an empty string instead of failing.
std::string AttributeText(const POLYGON& polygon, int attribute)
{
    if (attribute < 0 || static_cast<std::size_t>(attribute) >= polygon.attributes.size()) return {};
    return polygon.attributes[static_cast<std::size_t>(attribute)];
}

// Each of the characters / : * ? < > | becomes "_", so "A/B" gives "A_B".
std::string SafeForFileName(std::string text)
{
    for (char& c : text) {
        if (std::string_view("/:*?<>|").find(c) != std::string_view::npos) c = '_';
    }
    return text;
}

}  // namespace

Result<GridOverlay> ReadGridOverlay(const std::filesystem::path& path)
{
    std::error_code ec;
    // The error_code overload makes a path that cannot be inspected count as not a file, instead
    // of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return Status::Error("Overlay MapInfo TAB file name is invalid!");
    Result<MapInfoLayer> layer = MapInfoLayer::Read(path);
    if (!layer) return layer.status();
    GridOverlay overlay;
    overlay.path = path;
    // Polygons are moved out of the layer one by one. maxX and maxY stay at -1e32 when no vertex
    // is read.
    for (POLYGON& polygon : layer->ToPolygons()) {
        for (const Vertex& v : polygon.vertices) {
            overlay.maxX = std::max(overlay.maxX, v.x);
            overlay.maxY = std::max(overlay.maxY, v.y);
        }
        overlay.polygons.push_back(std::move(polygon));
    }
    return overlay;
}

// Cells are stored row by row, so cell (c, r) is at c + r * NE.
void ClipGrid(GridDataDB& grid, const GridOverlay& overlay, bool inside)
{
    GridCells& cells = grid.MutableCells();
    const GridHeader& h = grid.Header();
    for (int r = 0; r < h.NV; ++r) {
        const double y = grid.CellY(r);
        for (int c = 0; c < h.NE; ++c) {
            const double x = grid.CellX(c);
            bool clear = false;
            for (const POLYGON& polygon : overlay.polygons) {
                const bool contains = polygon.containsPoint(x, y);
                // Without `inside`, one polygon not containing the centre is enough to clear the
                // cell. With two separate polygons, every cell is then cleared.
                if (inside ? contains : !contains) {
                    clear = true;
                    break;
                }
            }
            if (clear)
                cells[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * static_cast<std::size_t>(h.NE)] =
                    kGridNull;
        }
    }
    // Must follow the direct edits made through MutableCells. The log call's result is
    // deliberately ignored.
    grid.CellsChanged();
    (void)grid.AppendOperationLog("\"Cliped with overlay:\"," + overlay.path.string());
}

// Polygons whose attribute gives the same name share one output grid through indexOfName. A cell
// inside overlapping polygons is copied to each of their grids.
std::vector<std::pair<std::string, GridDataDB>> SplitGridByPolygonAttribute(const GridDataDB& grid,
                                                                            const GridOverlay& overlay, int attribute)
{
    std::vector<std::pair<std::string, GridDataDB>> outputs;
    std::map<std::string, std::size_t> indexOfName;
    // Each polygon's output is found when the polygon first holds a cell (so outputs keep the order in which the
    // cells meet them), then reused: no name is built per cell.
    constexpr std::size_t kNotYet = static_cast<std::size_t>(-1);
    std::vector<std::size_t> outputOfPolygon(overlay.polygons.size(), kNotYet);
    const std::string baseName = grid.BaseName();
    const std::string extension = grid.Extension();
    const GridHeader& h = grid.Header();
    for (int r = 0; r < h.NV; ++r) {
        for (int c = 0; c < h.NE; ++c) {
            const float v = grid.CellValue(c, r);
            // Missing cells are skipped, so a polygon that covers only missing cells produces no
            // output.
            if (!grid.IsValid(v)) continue;
            for (std::size_t p = 0; p < overlay.polygons.size(); ++p) {
                const POLYGON& polygon = overlay.polygons[p];
                if (!polygon.containsPoint(grid.CellX(c), grid.CellY(r))) continue;
                if (outputOfPolygon[p] == kNotYet) {
                    const std::string name =
                        FormatText("%s_%s%s", baseName.c_str(),
                                   SafeForFileName(AttributeText(polygon, attribute)).c_str(), extension.c_str());
                    auto [it, inserted] = indexOfName.try_emplace(name, outputs.size());
                    // A new name gets a grid made by EmptyCopy. A repeated name reuses the grid
                    // stored at its index.
                    if (inserted) outputs.emplace_back(name, EmptyCopy(grid));
                    outputOfPolygon[p] = it->second;
                }
                outputs[outputOfPolygon[p]]
                    .second.MutableCells()[static_cast<std::size_t>(c) +
                                           static_cast<std::size_t>(r) * static_cast<std::size_t>(h.NE)] = v;
            }
        }
    }
    // Called once per output after all the writes, not once per cell.
    for (auto& [name, output] : outputs) output.CellsChanged();
    return outputs;
}

// Polygons are applied in order, so where two overlap, the later polygon's value wins.
GridDataDB GridFromPolygonAttribute(const GridDataDB& grid, const GridOverlay& overlay, int attribute)
{
    GridDataDB result = EmptyCopy(grid);
    GridCells& cells = result.MutableCells();
    const GridHeader& h = grid.Header();
    for (const POLYGON& polygon : overlay.polygons) {
        const std::optional<double> number = ParseDecimalNumber(AttributeText(polygon, attribute));
        // Text that is not a number, or whose magnitude is 1e30 or more, becomes kGridNull. "12.5"
        // gives 12.5; "abc" and "1e31" give null.
        const float value = number && std::fabs(*number) < 1e30 ? static_cast<float>(*number) : kGridNull;
        for (int r = 0; r < h.NV; ++r) {
            for (int c = 0; c < h.NE; ++c) {
                if (polygon.containsPoint(grid.CellX(c), grid.CellY(r)))
                    cells[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * static_cast<std::size_t>(h.NE)] =
                        value;
            }
        }
    }
    result.CellsChanged();
    return result;
}

Result<StationFileOptions> ParseStationFileAnswers(const std::optional<std::string>& direction,
                                                   const std::optional<std::string>& lineSpacing,
                                                   const std::optional<std::string>& stationSpacing,
                                                   const std::optional<std::string>& startLine)
{
    StationFileOptions options;
    // Compared in upper case, so "ns" and "Ew" are accepted.
    if (direction) {
        std::string upper(*direction);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper != "NS" && upper != "EW") return Status::Error("Incorrect line direction - must be NS or EW!");
        options.northSouth = upper == "NS";
    }
    // A cancelled answer keeps the default. Otherwise the text must parse as an integer of at
    // least 1, so "0" is refused.
    const auto positive = [](const std::optional<std::string>& answer, int& value, const char* message) -> Status {
        if (!answer) return Status::Ok();
        const std::optional<std::int32_t> number = ParseDecimalInteger(*answer);
        if (!number || *number < 1) return Status::Error(message);
        value = *number;
        return Status::Ok();
    };
    // The answers are checked in this order, and only the first failure is returned.
    if (Status s = positive(lineSpacing, options.lineSpacing, "Incorrect line spacing - must be positive integer"); !s)
        return s;
    if (Status s =
            positive(stationSpacing, options.stationSpacing, "Incorrect station spacing - must be positive integer");
        !s)
        return s;
    if (Status s = positive(startLine, options.startLine, "Incorrect Start Line - must be positive integer"); !s)
        return s;
    return options;
}

Result<std::vector<std::filesystem::path>> WriteStationFiles(const GridDataDB& grid, const GridOverlay& overlay,
                                                             const StationFileOptions& options)
{
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    const GridExtents& e = grid.Extents();
    // Maps a ground position to the cell containing it.
    const auto valueAt = [&](double x, double y) {
        return static_cast<double>(grid.CellValue(grid.ColumnOfX(x), grid.RowOfY(y)));
    };
    // The minimum is truncated, then moved down to a multiple of the spacing: 529037.8 with
    // spacing 50 gives 529037 - 37 = 529000.
    const auto firstStation = [&](double minimum) {
        const auto whole = static_cast<std::int64_t>(minimum);
        return static_cast<double>(whole - whole % options.stationSpacing);
    };
    const double lineEnd = options.northSouth ? std::min(e.maxX, overlay.maxX) : std::min(e.maxY, overlay.maxY);
    for (double line = options.startLine; line < lineEnd; line += options.lineSpacing) {
        std::string text;
        if (options.northSouth) {
            // For NS lines the line value is the easting and stations step north. Each record
            // holds station, easting, northing and value.
            for (double y = firstStation(e.minY); y < e.maxY; y += options.stationSpacing) {
                if (InsideAny(overlay, line, y))
                    text += FormatText("%9.0f %8.1f %9.1f %10.4f\n", y, line, y, valueAt(line, y));
            }
        } else {
            for (double x = firstStation(e.minX); x < e.maxX; x += options.stationSpacing) {
                if (InsideAny(overlay, x, line))
                    text += FormatText("%9.0f %8.1f %9.1f %10.4f\n", x, x, line, valueAt(x, line));
            }
        }
        if (text.empty()) continue;
        // A line of 529000 in NS mode becomes "529000E.stn".
        const std::filesystem::path file =
            grid.Folder() / (FormatText("%.0f", line) + (options.northSouth ? "E.stn" : "N.stn"));
        files.emplace_back(file, std::move(text));
    }
    // Every target is checked before the first is written, so a refusal leaves no part of the set behind.
    for (const auto& [file, text] : files) {
        if (Status target = CheckOutputTarget(file, options.replaceExisting, options.howToReplace); !target)
            return target;
    }
    std::vector<std::filesystem::path> written;
    for (const auto& [file, text] : files) {
        // A write failure returns at once, and files already written stay.
        if (Status saved = WriteFileAtomically(file, text); !saved) return saved;
        written.push_back(file);
    }
    return written;
}

}  // namespace vorlix
