// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridDataDB.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/grids/ErMapperGridFile.h"
#include "core/grids/GeosoftGridFile.h"
#include "core/table/StatsCalculator.h"
#include "core/table/TextMatch.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/FileChecks.h"
#include "core/util/NumberText.h"
#include "core/util/OwnedFile.h"
#include "core/util/Version.h"

namespace vorlix {
namespace {

// Holds one loaded grid, meaning its path, header, float cells in rows of NE, null value, source
// details, extents, cached range and histogram, and serves coordinate lookups, statistics and file
// output from it. ReadGrid picks a reader by extension and hands the raster to SetRaster, which
// stores it, clears the cached range and recomputes extents. CalcMinMax caches the range behind
// statsDone_. The Geosoft and histogram writers both use that cached range. DisplayScaleFor picks
// 4 when the longer side is under 200 cells, 2 under 1000, otherwise 1.
int DisplayScaleFor(const GridHeader& h)
{
    const int longer = std::max(h.NE, h.NV);
    if (longer < 200) return 4;
    if (longer < 1000) return 2;
    return 1;
}

}  // namespace

// Only the path is stored; nothing is read until ReadGrid.
GridDataDB::GridDataDB(std::filesystem::path path) : path_(std::move(path)) {}

// Only the path changes. Once a grid is loaded, ReadGrid still returns early and does not read the
// new file.
void GridDataDB::SetPath(std::filesystem::path path)
{
    path_ = std::move(path);
}

Status GridDataDB::ReadGrid(std::int64_t maxCells)
{
    // A second call is a no-op, even after SetPath.
    if (loaded_) return Status::Ok();
    if (const std::optional<std::string> problem = InputFileProblem(path_))
        return Status::Error("Cannot read the grid \"" + path_.string() + "\": " + *problem + ".");
    const std::string extension = path_.extension().string();
    // The match ignores case, so ".GRD" is read as Geosoft too.
    if (EqualsIgnoringCase(extension, ".grd")) {
        Result<GridRaster> raster = ReadGeosoftGrid(path_, maxCells);
        if (!raster) return raster.status();
        SetRaster(std::move(raster).value());
        // The range must be computed before the check below, because StoredRangeHoldsCells
        // compares the stored range with calcMin_ and calcMax_.
        CalcMinMax();
        // A stored range, when the file has one, stands for the grid's range; the display keeps the computed one.
        // A stored range that does not hold the cells (a damaged or misread header) is dropped.
        if (header_.IZMIN != header_.IZMAX && !StoredRangeHoldsCells()) header_.IZMIN = header_.IZMAX = 0.0f;
        // Stored 0..100 with cells spanning 10..90 sets calcMin_ and calcMax_ to 0 and 100, while
        // validMin_ and validMax_ keep 10 and 90. Cells spanning 10..150 clear the stored range
        // instead, and 10..150 stays.
        if (header_.IZMIN != header_.IZMAX) {
            calcMin_ = header_.IZMIN;
            calcMax_ = header_.IZMAX;
        }
        return Status::Ok();
    }
    if (EqualsIgnoringCase(extension, ".ers")) {
        Result<GridRaster> raster = ReadErMapperGrid(path_, maxCells);
        if (!raster) return raster.status();
        SetRaster(std::move(raster).value());
        // Overrides the scale SetRaster chose. No range is computed here, so statsDone_ stays
        // false.
        displayScale_ = 1;
        return Status::Ok();
    }
    return Status::Error("Cannot read the grid \"" + path_.string() +
                         "\": only Geosoft (.grd) and ER Mapper (.ers) grids can be read.");
}

// Clearing statsDone_ makes the next CalcMinMax rescan the new cells.
void GridDataDB::SetRaster(GridRaster raster)
{
    header_ = raster.header;
    cells_ = std::move(raster.cells);
    nullValue_ = raster.nullValue;
    source_ = raster.source;
    loaded_ = true;
    statsDone_ = false;
    displayScale_ = DisplayScaleFor(header_);
    ComputeExtents();
}

// Plain bounds are cell centres; edge bounds sit half a cell further out. With X0 100, DE 10 and
// NE 5 the centres run 100..140 and the edges 95..145.
void GridDataDB::ComputeExtents()
{
    const GridHeader& h = header_;
    extents_.minX = h.X0;
    extents_.maxX = h.X0 + (h.NE - 1) * h.DE;
    extents_.minY = h.Y0;
    extents_.maxY = h.Y0 + (h.NV - 1) * h.DV;
    extents_.edgeMinX = h.X0 - h.DE / 2;
    extents_.edgeMaxX = extents_.edgeMinX + h.NE * h.DE;
    extents_.edgeMinY = h.Y0 - h.DV / 2;
    extents_.edgeMaxY = extents_.edgeMinY + h.NV * h.DV;
}

// Cells are row-major with NE per row. Any out-of-range index, or an empty grid, yields kGridNull.
float GridDataDB::CellValue(int col, int row) const
{
    if (col < 0 || row < 0 || col >= header_.NE || row >= header_.NV || cells_.empty()) return kGridNull;
    return cells_[static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * static_cast<std::size_t>(header_.NE)];
}

// Outside the grid this returns nullValue_ rather than a coordinate.
double GridDataDB::CellX(int col) const
{
    return col >= 0 && col < header_.NE ? header_.X0 + col * header_.DE : nullValue_;
}

double GridDataDB::CellY(int row) const
{
    return row >= 0 && row < header_.NV ? header_.Y0 + row * header_.DV : nullValue_;
}

// With edges 95..145 and NE 5, x = 120 gives 25/50*5 = 2.5, truncated to column 2. x exactly on
// the upper edge gives NE, for which CellValue returns kGridNull.
int GridDataDB::ColumnOfX(double x) const
{
    const double span = extents_.edgeMaxX - extents_.edgeMinX;
    // Written as a negated test so that NaN is rejected as well.
    if (!(x >= extents_.edgeMinX && x <= extents_.edgeMaxX) || span <= 0) return -1;
    return static_cast<int>((x - extents_.edgeMinX) / span * header_.NE);
}

int GridDataDB::RowOfY(double y) const
{
    const double span = extents_.edgeMaxY - extents_.edgeMinY;
    if (!(y >= extents_.edgeMinY && y <= extents_.edgeMaxY) || span <= 0) return -1;
    return static_cast<int>((y - extents_.edgeMinY) / span * header_.NV);
}

// Image row 0 is the top while grid row 0 lies at Y0, so rows are flipped. With height 100 and NV
// 4, py 0 maps to row 3. Pixels are not range-checked here, but CellValue returns kGridNull
// outside the grid.
GridDataDB::ImageCell GridDataDB::ImageToCell(int px, int py, int width, int height) const
{
    ImageCell cell;
    if (width <= 0 || height <= 0) return cell;
    cell.col = static_cast<int>(static_cast<double>(px) / width * header_.NE);
    cell.row = header_.NV - static_cast<int>(static_cast<double>(py) / height * header_.NV) - 1;
    cell.value = CellValue(cell.col, cell.row);
    return cell;
}

// Pixel 0 maps to the lower edge and pixel width-1 to the upper edge. The division by width-1 is
// why sizes under 2 are refused.
std::optional<std::pair<double, double>> GridDataDB::ImageToWorld(int px, int py, int width, int height) const
{
    if (width < 2 || height < 2 || px < 0 || py < 0 || px >= width || py >= height) return std::nullopt;
    const double x =
        extents_.edgeMinX + static_cast<double>(px) / (width - 1) * (extents_.edgeMaxX - extents_.edgeMinX);
    const double y = extents_.edgeMinY +
                     static_cast<double>(height - py - 1) / (height - 1) * (extents_.edgeMaxY - extents_.edgeMinY);
    return std::pair{x, y};
}

// Shrinks one side of the window to match the grid's world aspect, (NE*DE)/(NV*DV). For a grid of
// aspect 2, an 800x600 window becomes 800x400 and a 1000x300 window becomes 600x300. Degenerate
// headers return the size unchanged.
std::pair<int, int> GridDataDB::FitImage(int width, int height) const
{
    if (height == 0 || header_.NE <= 0 || header_.NV <= 0 || header_.DE <= 0 || header_.DV <= 0) return {width, height};
    const float cellRatio = static_cast<float>(header_.DE / header_.DV);
    const float countRatio = static_cast<float>(header_.NE) / static_cast<float>(header_.NV);
    if (cellRatio * countRatio < static_cast<float>(width) / static_cast<float>(height)) {
        const float fitted = static_cast<float>(height) / (1.0f / countRatio) / (1.0f / cellRatio);
        return {static_cast<int>(fitted), height};
    }
    const float fitted = static_cast<float>(width) / countRatio / cellRatio;
    return {width, static_cast<int>(fitted)};
}

void GridDataDB::CalcMinMax()
{
    if (statsDone_) return;
    // When no cell is valid, lo stays above hi. Later code reads lo > hi as meaning there is no
    // valid cell.
    float lo = 1e32f;
    float hi = -1e32f;
    for (const float v : cells_) {
        if (!IsValid(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    calcMin_ = validMin_ = lo;
    calcMax_ = validMax_ = hi;
    statsDone_ = true;
}

// Uses histogram_.path when it names a regular file. Otherwise it replaces the last ".grd" or
// ".ers" in the grid path, found case-insensitively, with ".hst", so "Area.GRD" becomes
// "Area.hst". A loaded histogram is not reread.
bool GridDataDB::ReadHistogramFile()
{
    if (histogram_.loaded) return true;
    std::error_code ec;
    std::filesystem::path file = histogram_.path;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        const std::string gridPath = path_.string();
        const std::string lowered = AsciiLowerCopy(gridPath);
        std::size_t at = lowered.rfind(".grd");
        if (at == std::string::npos) at = lowered.rfind(".ers");
        if (at == std::string::npos) return false;
        file = gridPath.substr(0, at) + ".hst";
    }
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    return histogram_.ReadFile(file).ok();
}

// Range choice: the histogram's own range first. If that is inverted, the view range is used and
// refinement is allowed. If the view range is inverted too, the computed valid range is used once
// known. The header's stored range is the last resort.
bool GridDataDB::EqualiseHistogram(float fraction, float viewMin, float viewMax)
{
    float lo = histogram_.minimum;
    float hi = histogram_.maximum;
    bool allowRefinement = false;
    if (lo > hi) {
        lo = viewMin;
        hi = viewMax;
        if (lo > hi && statsDone_) {
            lo = validMin_;
            hi = validMax_;
        }
        allowRefinement = true;
    }
    if (lo > hi) {
        lo = header_.IZMIN;
        hi = header_.IZMAX;
    }
    return histogram_.Equalise(cells_, header_.NE, header_.NV, fraction, lo, hi, allowRefinement, header_.IZMIN,
                               header_.IZMAX);
}

// "out" becomes "out.grd" and "OUT.GRD" is kept. With addExtension false the path passes through
// unchanged.
std::filesystem::path GridDataDB::GeosoftOutputPath(const std::filesystem::path& path, bool addExtension)
{
    const std::string text = path.string();
    if (addExtension &&
        (text.size() < 4 || !EqualsIgnoringCase(std::string_view(text).substr(text.size() - 4), ".grd")))
        return text + ".grd";
    return path;
}

// Tolerance is 1e-5 of the largest magnitude, at least 1. With cells spanning 1000..2000 it is
// 0.02, so a stored minimum of 1000.01 still holds the cells.
bool GridDataDB::StoredRangeHoldsCells() const
{
    const double low = header_.IZMIN, high = header_.IZMAX;
    if (!std::isfinite(low) || !std::isfinite(high) || low > high) return false;
    if (std::fabs(low) >= 1e30 || std::fabs(high) >= 1e30) return false;  // a dummy, not a value
    if (!statsDone_ || calcMin_ > calcMax_) return true;                  // no valid cell to compare with
    const double tolerance =
        1e-5 * std::max({1.0, std::fabs(static_cast<double>(calcMin_)), std::fabs(static_cast<double>(calcMax_))});
    return low <= calcMin_ + tolerance && high >= calcMax_ - tolerance;
}

std::vector<std::filesystem::path> GridDataDB::SourceFiles() const
{
    std::vector<std::filesystem::path> files{path_};
    if (!source_.dataFile.empty()) files.push_back(source_.dataFile);
    return files;
}

// The checks apply only when addExtension is set and force is not; otherwise the answer is always
// Write. An error while testing existence counts as absent.
GridWriteCheck GridDataDB::CheckGeosoftWrite(const std::filesystem::path& path, bool addExtension, bool force) const
{
    const std::filesystem::path target = GeosoftOutputPath(path, addExtension);
    // The grid's own file by name or by identity (another spelling of the path, a hard or a symbolic link).
    if (addExtension && !force && (EqualsIgnoringCase(target.string(), path_.string()) || SameFile(target, path_)))
        return GridWriteCheck::RefuseOriginal;
    std::error_code ec;
    if (addExtension && !force && std::filesystem::exists(target, ec)) return GridWriteCheck::ConfirmOverwrite;
    return GridWriteCheck::Write;
}

// Does not call CheckGeosoftWrite, so callers must. It overwrites the in-memory header range with
// calcMin_ and calcMax_, which after a Geosoft read may be the stored range.
Status GridDataDB::WriteGeosoftGrid(const std::filesystem::path& path, bool addExtension)
{
    const std::filesystem::path target = GeosoftOutputPath(path, addExtension);
    if (!loaded_) return Status::Error("Cannot write the grid \"" + target.string() + "\": no grid is loaded.");
    if (!statsDone_) CalcMinMax();
    header_.IZMIN = calcMin_;
    header_.IZMAX = calcMax_;
    return WriteGeosoftGridFile(target, header_, cells_);
}

// The default target appends ".xyz" to the full grid path, so "a.grd" gives "a.grd.xyz". Only
// valid cells are written, from row 0 upward. Errors from Open and Commit are returned.
Result<std::filesystem::path> GridDataDB::WriteXyz(const std::filesystem::path& path) const
{
    const std::filesystem::path target = path.empty() ? std::filesystem::path(path_.string() + ".xyz") : path;
    if (!loaded_) return Status::Error("Cannot write \"" + target.string() + "\": no grid is loaded.");
    AtomicFileWriter writer(target);
    if (Status opened = writer.Open(); !opened) return opened;
    writer.Write("East,North," + BaseName() + "\n");
    char line[160];
    for (int r = 0; r < header_.NV; ++r) {
        for (int c = 0; c < header_.NE; ++c) {
            const float v = CellValue(c, r);
            if (!IsValid(v)) continue;
            // snprintf reports the length it needed, so a truncated line is clamped to the buffer
            // minus its terminator, and a negative error result writes nothing.
            const int n =
                std::snprintf(line, sizeof line, "%6.1f,%7.1f,%.3f\n", CellX(c), CellY(r), static_cast<double>(v));
            writer.Write(
                std::string_view(line, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof line) - 1))));
        }
    }
    if (Status committed = writer.Commit(); !committed) return committed;
    return target;
}

// A counts span shorter than kBins is padded with zero counts. Each bin's lower bound is calcMin_
// plus i equal steps of (calcMax_ - calcMin_) / kBins, so it relies on a computed range.
Result<std::filesystem::path> GridDataDB::SaveHistogramText(std::span<const std::int32_t> counts,
                                                            const std::filesystem::path& path) const
{
    const std::filesystem::path target =
        path.empty() ? std::filesystem::path(path_.string() + "_histogram..xyz") : path;
    std::string text = "Index,Value,Count,Cumilative,Value\r\n";
    for (int i = 0; i < GridHistogram::kBins; ++i) {
        const auto b = static_cast<std::size_t>(i);
        const double lower = calcMin_ + i * (static_cast<double>(calcMax_) - calcMin_) / GridHistogram::kBins;
        const std::int32_t count = b < counts.size() ? counts[b] : 0;
        text +=
            FormatText("%04i,%04i,%06i,%06i,%f\r\n", i, histogram_.lookup[b], count, histogram_.cumulative[b], lower);
    }
    if (Status written = WriteFileAtomically(target, text); !written) return written;
    return target;
}

// Reports centre bounds under "Grid Ranges" and edge bounds under "Image Ranges", with CRLF line
// endings.
std::string GridDataDB::RangesText() const
{
    const GridExtents& e = extents_;
    return FormatText("%s%s%9.2f%s%9.2f%s%9.2f%s%9.2f%s%9.2f%s%9.2f%s%9.2f%s%9.2f\r\n", "\r\nGrid Ranges\r\n",
                      "\tMin East: ", e.minX, "\tMax East: ", e.maxX, "\r\n\tMin North: ", e.minY,
                      "\tMax North: ", e.maxY, "\r\nImage Ranges\r\n\tMin East: ", e.edgeMinX,
                      "\tMax East: ", e.edgeMaxX, "\r\n\tMin North: ", e.edgeMinY, "\tMax North: ", e.edgeMaxY);
}

// Appends to the caller's vector. The computed range is listed only after CalcMinMax has run.
void GridDataDB::DetailsText(std::vector<std::string>& lines) const
{
    const auto number = [](double v) { return GeneralNumberText(v); };
    lines.push_back("---------------");
    lines.push_back("Grid File Name:  " + path_.string());
    lines.push_back("  cellStorage;    " + std::to_string(source_.elementSize));
    lines.push_back("  dataType;       " + std::to_string(source_.storageFormat));
    lines.push_back("  cellsPerLine;   " + std::to_string(header_.NE));
    lines.push_back("  NoLines;        " + std::to_string(header_.NV));
    lines.push_back("  Storage Type;   " + std::to_string(source_.orientation));
    lines.push_back("  xCellSize       " + number(header_.DE));
    lines.push_back("  yCellSize       " + number(header_.DV));
    lines.push_back("  XOrigin         " + number(header_.X0));
    lines.push_back("  YOrigin         " + number(header_.Y0));
    lines.push_back("  ReadMinVal      " + number(header_.IZMIN));
    lines.push_back("  ReadMaxVal      " + number(header_.IZMAX));
    if (statsDone_) {
        lines.push_back("  CalcMinVal      " + number(calcMin_));
        lines.push_back("  CalcMaxVal      " + number(calcMax_));
    }
    lines.push_back("  Histogram File; " + histogram_.path.string());
    lines.push_back("  Hist Min Val    " + number(histogram_.minimum));
    lines.push_back("  Hist Max Val    " + number(histogram_.maximum));
    lines.push_back(RangesText());
    lines.push_back("---------------");
    lines.push_back("STATISTICS");
    StatsCalculator statistics = Statistics();
    for (std::string& line : statistics.StatsText(true)) lines.push_back(std::move(line));
    lines.push_back("---------------");
}

// Passes only cells IsValid accepts into the calculator and counts the rest as nulls.
StatsCalculator GridDataDB::Statistics() const
{
    StatsCalculator statistics;
    statistics.precision = 3;
    statistics.nullValue = nullValue_;
    statistics.values.reserve(cells_.size());
    for (const float v : cells_) {
        // Missing cells and the null value count as nulls.
        if (IsValid(v)) {
            statistics.AddValue(v, true);
        } else {
            ++statistics.nulls;
        }
    }
    return statistics;
}

// Appends, in binary mode, one block per call to the log in Folder(). A short write returns an
// error, and OwnedFile closes the file on every return.
Status GridDataDB::AppendOperationLog(const std::string& text) const
{
    const std::filesystem::path log = Folder() / "GridOpperation.log";
    const OwnedFile file(std::fopen(log.string().c_str(), "ab"));
    if (!file) return Status::Error("Cannot write the operation log \"" + log.string() + "\".");
    const std::string block = "\"---- Grid Opperation LOG Opened ----\"\r\n" + VersionText() + "\r\n\"Grid File:\"," +
                              path_.string() + "\r\n" + text + "\r\n";
    if (std::fwrite(block.data(), 1, block.size(), file.get()) != block.size())
        return Status::Error("Cannot write the operation log \"" + log.string() + "\".");
    return Status::Ok();
}

}  // namespace vorlix
