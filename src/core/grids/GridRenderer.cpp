// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridRenderer.h"

#include <algorithm>

#include "core/colour/COLOURS.h"

namespace vorlix {
namespace {

// ORed onto every drawn pixel so its top (alpha) byte is always full; on its own it is also the
// fill for a grid with nothing to draw.
constexpr std::uint32_t kOpaque = 0xFF000000u;
// The colour a missing cell gets before kOpaque is added.
constexpr std::uint32_t kMissingColour = 0xFFFFFFu;

}  // namespace

// The built-in table is built first and is replaced only when the path names a regular file. The
// error_code overload keeps is_regular_file from throwing, and a failed load is ignored, so the
// built-in table stays.
COLOURS GridColourTable(const GridDisplaySettings& settings)
{
    COLOURS colours(settings.grey ? COLOURS::luGREY : COLOURS::luRAINBOW);
    std::error_code ec;
    if (!settings.colourFile.empty() && std::filesystem::is_regular_file(settings.colourFile, ec))
        (void)colours.LoadTable(settings.colourFile.string(), settings.invertColourFile);  // unreadable: the default
    return colours;
}

Status GridRenderer::Render(const GridDataDB& grid, const GridDisplaySettings& settings, GridPicture& picture,
                            ProgressSink& progress)
{
    const GridHeader& h = grid.Header();
    const int columns = h.NE;
    const int rows = h.NV;
    const int scale = settings.ScaleFor(grid);
    RgbaImage& image = picture.image;
    // Scale, counts, size and view plan are set before the loaded check, so even a grid with
    // nothing to draw leaves a picture of the right size with zeroed counts.
    picture.scale = scale;
    picture.counts.fill(0);
    image.width = columns * scale;
    image.height = rows * scale;
    const std::size_t pixelCount = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    const GridExtents& e = grid.Extents();
    picture.viewPlan = {0, 0, image.width, image.height, e.edgeMinX, e.edgeMaxX, e.edgeMinY, e.edgeMaxY};
    if (!grid.IsLoaded() || columns <= 0 || rows <= 0) {
        // Nothing to draw: every pixel gets kOpaque alone.
        image.pixels.assign(pixelCount, kOpaque);
        return Status::Ok();
    }
    // Only resized, not cleared: if drawing is cancelled, the rows not yet reached keep whatever
    // the reused buffer held.
    image.pixels.resize(pixelCount);  // every pixel is written below

    COLOURS colours = GridColourTable(settings);
    const GridHistogram& histogram = grid.Histogram();
    const bool histogramMode = settings.histogramMode;
    const float minimum = histogramMode ? histogram.minimum : settings.displayMin;
    const float maximum = histogramMode ? histogram.maximum : settings.displayMax;
    // One histogram bin's width. A range that is empty, reversed or NaN fails the test below and
    // gets 0.001, so binOf never divides by zero.
    float width = (maximum - minimum) / static_cast<float>(GridHistogram::kBins);
    if (!(width > 0)) width = 0.001f;
    colours.SetRange(minimum, maximum);
    // Fixed limits replace the table's range only; bins are still taken over minimum..maximum from
    // above.
    if (settings.fixedLimits) colours.SetRange(settings.displayMin, settings.displayMax);
    GridBinCounts& counts = picture.counts;
    // The histogram levels (0..4096) map onto the table in steps of 16.
    const std::vector<Colour>& table = colours.Table();
    // Maps a histogram level to a table entry, level / 16, clamped at both ends. For example level
    // 40 gives entry 2, and an entry past a short table gives its last colour. An empty table
    // yields 0, which becomes kOpaque after the OR.
    const auto levelColour = [&](int level) -> Colour {
        if (table.empty()) return 0;
        const int entry = level / 16;
        if (entry < 0) return table.front();
        return static_cast<std::size_t>(entry) < table.size() ? table[static_cast<std::size_t>(entry)] : table.back();
    };
    // Returns -1 below minimum or for NaN (the !(t >= 0) test catches both), kBins at or above the
    // top, else the truncated bin. For example minimum 10, width 0.5, v 11.2 gives t 2.4, so bin
    // 2.
    const auto binOf = [&](float v) {
        const float t = (v - minimum) / width;
        if (!(t >= 0)) return -1;
        return t >= static_cast<float>(GridHistogram::kBins) ? GridHistogram::kBins : static_cast<int>(t);
    };

    progress.Begin("Drawing grid", rows / 10);
    const GridCells& allCells = grid.Cells();
    std::vector<std::uint32_t> line(static_cast<std::size_t>(columns));
    for (int r = 0; r < rows; ++r) {
        const float* cells = allCells.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns);
        for (int c = 0; c < columns; ++c) {
            const float v = cells[c];
            Colour colour = kMissingColour;
            if (grid.IsValid(v)) {
                const int bin = binOf(v);
                const bool inside = bin >= 0 && bin < GridHistogram::kBins;
                if (histogramMode) {
                    int level = 0;
                    // Only cells inside the range are counted. Above the top the level is kBins -
                    // 1; below the bottom it stays 0, the table's first entries.
                    if (inside) {
                        level = histogram.lookup[static_cast<std::size_t>(bin)];
                        ++counts[static_cast<std::size_t>(bin)];
                    } else if (bin >= GridHistogram::kBins) {
                        level = GridHistogram::kBins - 1;
                    }
                    colour = levelColour(level);
                } else {
                    if (inside) ++counts[static_cast<std::size_t>(bin)];
                    // In range mode the colour comes from the table's own range, which fixed
                    // limits may have changed, while counting still uses the bins.
                    colour = colours.ColourOf(v, false);
                }
            }
            line[static_cast<std::size_t>(c)] = colour | kOpaque;
        }
        // The first row is drawn at the bottom of the picture.
        const int top = (rows - 1 - r) * scale;
        for (int dy = 0; dy < scale; ++dy) {
            std::uint32_t* out =
                image.pixels.data() + static_cast<std::size_t>(top + dy) * static_cast<std::size_t>(image.width);
            if (scale == 1) {
                std::copy(line.begin(), line.end(), out);
                continue;
            }
            // Each cell repeats scale times across the line; the dy loop repeats the whole line
            // scale times down.
            for (int c = 0; c < columns; ++c) std::fill_n(out + c * scale, scale, line[static_cast<std::size_t>(c)]);
        }
        // Progress moves once per ten rows, so Begin's total of rows / 10 is reached at the last
        // full block: r 9 reports 1, r 19 reports 2. Cancellation is only checked here.
        if (r % 10 == 9) {
            progress.Advance(r / 10 + 1);
            if (progress.IsCancelled()) return Status::Cancelled(kCancelled);
        }
    }
    return Status::Ok();
}

Status GridRenderer::LoadGridImage(GridDataDB& grid, GridDisplay& display, const GridLoadOptions& options,
                                   ProgressSink& progress)
{
    // A failed read is returned unchanged and nothing is drawn.
    if (Status read = grid.ReadGrid(); !read) return read;
    // The valid cells' range is what equalisation falls back on when neither the histogram nor the view has a
    // range. A Geosoft grid knows it from reading; an ER Mapper grid has no stored range to fall back on further
    // (its IZMIN and IZMAX are both 0), and without this its equalised picture came out in a single colour.
    grid.CalcMinMax();
    GridDisplaySettings& settings = display.settings;
    // The short-circuit skips reading the ".hst" file when recomputing is asked for. Otherwise
    // equalisation runs only when that file cannot be read.
    if (options.recomputeHistogram || !grid.ReadHistogramFile())
        grid.EqualiseHistogram(0.95f, settings.displayMin, settings.displayMax);
    // The display range is chosen only when neither histogram mode nor fixed limits govern the
    // colours.
    if (!settings.histogramMode && !settings.fixedLimits) {
        if (options.calculatedRange) {
            display.UseCalculatedRange(grid);
        } else {
            display.UseStoredRange(grid);
        }
    }
    // Draws with the settings as just updated, into the view's own picture.
    return Render(grid, settings, display.picture, progress);
}

}  // namespace vorlix
