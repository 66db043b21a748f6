// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/grids/GridHeader.h"
#include "core/grids/GridHistogram.h"
#include "core/grids/GridRaster.h"
#include "core/table/StatsCalculator.h"
#include "core/util/Result.h"

namespace vorlix {

/// Centre and edge extents of a grid. Empty (all +-1e32) until a grid is read.
struct GridExtents {
    double minX = 1e32, maxX = -1e32, minY = 1e32, maxY = -1e32;
    double edgeMinX = 1e32, edgeMaxX = -1e32, edgeMinY = 1e32, edgeMaxY = -1e32;
};

/// What to do before writing a grid to a path.
enum class GridWriteCheck {
    Write,             ///< go ahead
    RefuseOriginal,    ///< the path is the grid's own file: "Can't overwrite original grid file!"
    ConfirmOverwrite,  ///< the file exists: ask "Overwrite File: " + path, titled "FILE EXISTS!"
};

/// One grid in memory: header, float32 cells (rows from the south), ranges, statistics, the 4096-bin histogram
/// (from its ".hst" file or equalised) and extents. How the grid is shown is not here: each view keeps its own
/// settings and picture (GridDisplay), so one grid can be shown by several views at once. The grid viewer holds
/// one per open grid; the table commands and the grid tools read and write grids through it.
///
/// Views only read a grid: several may draw it at the same time on different threads, as long as nothing
/// changes it meanwhile.
class GridDataDB {
public:
    GridDataDB() = default;
    explicit GridDataDB(std::filesystem::path path);

    // ---- file ----
    void SetPath(std::filesystem::path path);
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Folder() const { return path_.parent_path(); }
    /// The files the grid was read from: its own and, for an ER Mapper grid, the data file its header names.
    std::vector<std::filesystem::path> SourceFiles() const;
    std::string BaseName() const { return path_.stem().string(); }
    std::string Extension() const { return path_.extension().string(); }

    /// Reads the grid by its extension (".grd" Geosoft, ".ers" ER Mapper, compared without regard to case).
    /// Does nothing when already loaded. Fails, leaving the data set not loaded, with a message naming the file.
    Status ReadGrid(std::int64_t maxCells = kMaxGridCells);
    /// Takes a grid already in memory (the grid tools build new grids this way).
    void SetRaster(GridRaster raster);
    bool IsLoaded() const { return loaded_; }

    // ---- cells ----
    const GridHeader& Header() const { return header_; }
    GridHeader& MutableHeader() { return header_; }
    const GridCells& Cells() const { return cells_; }
    /// The cells for changes; call CellsChanged() afterwards.
    GridCells& MutableCells() { return cells_; }
    /// Forgets the ranges computed from the cells.
    void CellsChanged() { statsDone_ = false; }
    /// Recomputes the extents after the header's origin or cell sizes were changed.
    void HeaderChanged() { ComputeExtents(); }
    const GridSourceFormat& Source() const { return source_; }
    float NullValue() const { return nullValue_; }
    void SetNullValue(float value) { nullValue_ = value; }

    /// A cell is valid when it is above -1e32 and differs from the null value.
    bool IsValid(float value) const { return value > kGridNull && value != nullValue_; }
    /// The cell's value; -1e32 outside the grid.
    float CellValue(int col, int row) const;
    /// Coordinates of a cell centre; the null value outside the grid.
    double CellX(int col) const;
    double CellY(int row) const;
    /// The column (row) whose cell holds the coordinate, by the edge extents; NE (NV) exactly on the far edge;
    /// -1 outside.
    int ColumnOfX(double x) const;
    int RowOfY(double y) const;

    // ---- pictures and coordinates ----
    const GridExtents& Extents() const { return extents_; }
    /// Image pixels per cell along each axis a view draws with unless it chooses otherwise: 4 below 200 cells on
    /// the longer side, 2 below 1000, else 1 (always 1 for an ER Mapper grid).
    int DisplayScale() const { return displayScale_; }
    /// The cell under an image pixel of an image `width` x `height` (row 0 of the grid at the bottom).
    struct ImageCell {
        int col = 0;
        int row = 0;
        float value = kGridNull;
    };
    ImageCell ImageToCell(int px, int py, int width, int height) const;
    /// World coordinates of an image pixel; nothing when the image is narrower than 2 pixels or the pixel lies
    /// outside it.
    std::optional<std::pair<double, double>> ImageToWorld(int px, int py, int width, int height) const;
    /// An image size within width x height that keeps the grid's shape.
    std::pair<int, int> FitImage(int width, int height) const;

    // ---- ranges and histogram ----
    /// Minimum and maximum of the valid cells (computed once until the cells change). A view that wants them as
    /// its display range asks GridDisplay::UseCalculatedRange.
    void CalcMinMax();
    bool StatsDone() const { return statsDone_; }
    float CalcMin() const { return calcMin_; }
    float CalcMax() const { return calcMax_; }

    GridHistogram& Histogram() { return histogram_; }
    const GridHistogram& Histogram() const { return histogram_; }
    /// The ".hst" beside the grid (the grid path with ".grd" or ".ers" replaced), unless the histogram already
    /// came from a file. False when there is none or it cannot be read.
    bool ReadHistogramFile();
    /// Equalises the histogram over the cells (see GridHistogram::Equalise), taking the histogram's range, else
    /// `viewMin`..`viewMax` (the range a view shows, with refinement), else the stored IZMIN..IZMAX. Without a
    /// view range, the valid cells' range stands in for it once CalcMinMax has found it.
    bool EqualiseHistogram(float fraction, float viewMin = 1e32f, float viewMax = -1e32f);

    // ---- writers ----
    /// Whether `path` may be written: refuses the grid's own file unless `force`, asks before overwriting an
    /// existing file unless `force`. With `addExtension`, ".grd" is appended first when missing (see
    /// GeosoftOutputPath).
    GridWriteCheck CheckGeosoftWrite(const std::filesystem::path& path, bool addExtension, bool force) const;
    /// `path`, with ".grd" appended when `addExtension` is set and the name does not end in ".grd" (any case).
    static std::filesystem::path GeosoftOutputPath(const std::filesystem::path& path, bool addExtension);
    /// Writes the grid as a float32 Geosoft grid (stored range = the computed one). A grid that is not loaded is
    /// not written.
    Status WriteGeosoftGrid(const std::filesystem::path& path, bool addExtension);
    /// "East,North,<base name>" and one "%6.1f,%7.1f,%.3f" line per valid cell; the default path is the grid's
    /// path + ".xyz". Returns the path written.
    Result<std::filesystem::path> WriteXyz(const std::filesystem::path& path = {}) const;
    /// The histogram table with the cells per bin a view counted when it drew the grid (GridPicture::counts);
    /// the default path is the grid's path + "_histogram..xyz".
    Result<std::filesystem::path> SaveHistogramText(std::span<const std::int32_t> counts,
                                                    const std::filesystem::path& path = {}) const;
    /// The statistics of all cells (three decimals; missing cells count as nulls), computed when asked for.
    StatsCalculator Statistics() const;
    /// Appends the details block: header, ranges, histogram and the statistics report.
    void DetailsText(std::vector<std::string>& lines) const;
    /// The ranges block of the details text.
    std::string RangesText() const;
    /// Appends a block to "GridOpperation.log" in the grid's folder.
    Status AppendOperationLog(const std::string& text) const;

private:
    void ComputeExtents();

    /// True when the stored IZMIN..IZMAX is a usable range that holds every valid cell (after CalcMinMax).
    bool StoredRangeHoldsCells() const;

    std::filesystem::path path_;
    GridHeader header_;
    GridSourceFormat source_;
    GridCells cells_;
    bool loaded_ = false;
    bool statsDone_ = false;
    float nullValue_ = kGridNull;
    float calcMin_ = 1e32f;  // may be the stored range (ReadGrid)
    float calcMax_ = -1e32f;
    float validMin_ = 1e32f;  // the range of the valid cells, as CalcMinMax found it
    float validMax_ = -1e32f;
    GridExtents extents_;
    int displayScale_ = 1;
    GridHistogram histogram_;
};

}  // namespace vorlix
