// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridTools.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "core/util/NumberText.h"

namespace vorlix {

bool SameGridShape(const GridDataDB& a, const GridDataDB& b)
{
    const GridHeader& x = a.Header();
    const GridHeader& y = b.Header();
    // The origins are not compared, so grids at different places still count as the same shape.
    return x.NE == y.NE && x.NV == y.NV && x.DE == y.DE && x.DV == y.DV;
}

Status SubtractGrid(GridDataDB& a, const GridDataDB& b)
{
    // Fails before touching any cell.
    if (!a.IsLoaded() || !b.IsLoaded() || !SameGridShape(a, b)) return Status::Error(kGridsNotEqualMessage);
    GridCells& cells = a.MutableCells();
    const GridCells& other = b.Cells();
    // Index-by-index pairing is sound because equal NE and NV give both arrays the same layout.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Each value is tested with its own grid's IsValid, since the two grids may declare
        // different nulls.
        cells[i] = a.IsValid(cells[i]) && b.IsValid(other[i]) ? cells[i] - other[i] : kGridNull;
    }
    a.CellsChanged();
    // The range is recomputed from the new cells, then copied into IZMIN and IZMAX and used as the
    // equalisation range.
    a.CalcMinMax();
    a.MutableHeader().IZMIN = a.CalcMin();
    a.MutableHeader().IZMAX = a.CalcMax();
    a.EqualiseHistogram(0.95f, a.CalcMin(), a.CalcMax());
    return Status::Ok();
}

Result<RgbaImage> TernaryImage(GridDataDB& red, GridDataDB& green, GridDataDB& blue, int scale)
{
    if (!red.IsLoaded() || !green.IsLoaded() || !blue.IsLoaded() || !SameGridShape(red, green) ||
        !SameGridShape(red, blue))
        return Status::Error(kGridsNotEqualMessage);
    scale = std::max(scale, 1);
    GridDataDB* grids[3] = {&red, &green, &blue};
    // Each grid's computed range is refreshed so that CalcMin and CalcMax below reflect its
    // current cells.
    for (GridDataDB* grid : grids) grid->CalcMinMax();
    const int columns = red.Header().NE;
    const int rows = red.Header().NV;
    RgbaImage image;
    image.width = columns * scale;
    image.height = rows * scale;
    // The prefill is overwritten, since every cell writes all of its scale x scale pixels.
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0xFF000000u);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Channel 0 goes in the low byte, 1 in the next and 2 in the third. Red 255, green 0
            // and blue 128 give 0xFF8000FF.
            std::uint32_t pixel = 0xFF000000u;
            for (int channel = 0; channel < 3; ++channel) {
                const GridDataDB& grid = *grids[channel];
                const float v = grid.CellValue(c, r);
                const double span = static_cast<double>(grid.CalcMax()) - grid.CalcMin();
                std::uint32_t index = 0;
                if (grid.IsValid(v) && span > 0)
                    index = static_cast<std::uint32_t>(static_cast<int>((v - grid.CalcMin()) / span * 255.0)) & 0xFFu;
                pixel |= index << (8 * channel);
            }
            // Rows are flipped as in the renderer, so grid row 0 lands at the bottom.
            const int top = (rows - 1 - r) * scale;
            for (int dy = 0; dy < scale; ++dy) {
                std::uint32_t* line =
                    image.pixels.data() + static_cast<std::size_t>(top + dy) * static_cast<std::size_t>(image.width);
                for (int dx = 0; dx < scale; ++dx) line[c * scale + dx] = pixel;
            }
        }
    }
    return image;
}

void TrimColumns(GridDataDB& grid, int margin)
{
    // A zero or negative margin and an unloaded grid are left alone.
    if (margin <= 0 || !grid.IsLoaded()) return;
    const int columns = grid.Header().NE;
    GridCells& cells = grid.MutableCells();
    for (int r = 0; r < grid.Header().NV; ++r) {
        float* row = cells.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns);
        for (int c = 0; c < columns; ++c) {
            // Both edges go: with 10 columns and margin 3, columns 0-2 and 7-9 become missing.
            if (c < margin || c >= columns - margin) row[c] = kGridNull;
        }
    }
    grid.CellsChanged();
}

std::string TrimOutputName(const GridDataDB& grid, const std::string& marginText)
{
    // The margin text is used exactly as given, not parsed.
    return grid.BaseName() + "_LRTrim_" + marginText + ".grd";
}

std::string ShiftOutputName(const GridDataDB& grid)
{
    // The file name keeps its extension, so "a.grd" becomes "a.grd_ORI_MOVED.grd".
    return grid.Path().filename().string() + "_ORI_MOVED.grd";
}

void ShiftOrigin(GridDataDB& grid)
{
    // Only the header's Y0 moves; the cells are untouched.
    grid.MutableHeader().Y0 += 25.0;
    grid.HeaderChanged();
}

GridDataDB EmptyCopy(const GridDataDB& grid)
{
    GridDataDB copy(grid.Path());
    // The copy keeps the header, null value and source format of `grid` and the same path, but
    // every cell is kGridNull.
    GridRaster raster{grid.Header(), GridCells(grid.Cells().size(), kGridNull), grid.NullValue(), grid.Source()};
    copy.SetRaster(std::move(raster));
    return copy;
}

Result<std::vector<std::pair<std::string, GridDataDB>>> SeparateByClasses(const GridDataDB& grid,
                                                                          const GridDataDB& classes)
{
    // Only NE and NV are compared here; the cell sizes may differ.
    if (!grid.IsLoaded() || !classes.IsLoaded() || grid.Header().NE != classes.Header().NE ||
        grid.Header().NV != classes.Header().NV)
        return Status::Error(kGridsNotEqualMessage);
    std::map<int, std::size_t> indexOfClass;
    std::vector<std::pair<std::string, GridDataDB>> outputs;
    const GridCells& cells = grid.Cells();
    const GridCells& classCells = classes.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const float classValue = classCells[i];
        // Missing classes are skipped, as are magnitudes above 2e9, so the int cast below stays
        // within int.
        if (!classes.IsValid(classValue) || std::fabs(classValue) > 2e9f) continue;
        // Truncates toward zero: 3.7 gives class 3, and -0.5 gives class 0.
        const int cls = static_cast<int>(classValue);
        // A class seen for the first time takes the next output slot, so the outputs are ordered
        // by first appearance in cell order.
        auto [it, inserted] = indexOfClass.try_emplace(cls, outputs.size());
        if (inserted) {
            char name[512];
            // The class is zero-padded to five places: 7 gives "00007", and -3 gives "-0003".
            std::snprintf(name, sizeof name, "%s_%05d%s", grid.BaseName().c_str(), cls, grid.Extension().c_str());
            outputs.emplace_back(name, EmptyCopy(grid));
        }
        // Every cell with a usable class goes to exactly one output; the other outputs keep
        // kGridNull there.
        outputs[it->second].second.MutableCells()[i] = cells[i];
    }
    // Each output is told of its changed cells once, after all of them are filled.
    for (auto& [name, output] : outputs) output.CellsChanged();
    return outputs;
}

std::string ClipSuffix(const std::filesystem::path& gridPath, bool automaticNames)
{
    if (!automaticNames) return "_CLIP.grd";
    // The folder as the path writes it: Windows paths keep their backslashes wherever the program runs.
    const std::string text = gridPath.string();
    const std::size_t lastSeparator = text.find_last_of("\\/");
    const std::string folder = lastSeparator == std::string::npos ? std::string() : text.substr(0, lastSeparator);
    // The last digit may lie in an earlier folder, so the text is cut at the next separator.
    // "D:\data2\x\g.grd" gives folder "D:\data2\x", then "2\x", then "2", so "2C.grd".
    const std::size_t digit = folder.find_last_of("0123456789");
    if (digit == std::string::npos) return "_CLIP.grd";
    std::string suffix = folder.substr(digit);
    const std::size_t separator = suffix.find_first_of("\\/");
    if (separator != std::string::npos) suffix.resize(separator);
    return suffix + "C.grd";
}

std::filesystem::path ClipOutputPath(const std::filesystem::path& gridPath, bool automaticNames)
{
    const std::string text = gridPath.string();
    // Drops the last four characters, so "C:\z4\a.grd" with automatic names becomes
    // "C:\z4\a4C.grd"; a shorter path loses all of its text.
    return text.substr(0, text.size() >= 4 ? text.size() - 4 : 0) + ClipSuffix(gridPath, automaticNames);
}

}  // namespace vorlix
