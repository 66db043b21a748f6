// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

#include "core/grids/GridHeader.h"
#include "core/util/Result.h"

namespace vorlix {

/// The 4096-bin histogram of a grid: the equalised level (0..4096) of every bin and the cumulative counts of the
/// last equalisation, over the range minimum..maximum. Its levels come from a ".hst" file beside the grid or from
/// EqualiseHistogram. (The cells per bin that a view drew are the view's: GridPicture::counts.)
class GridHistogram {
public:
    static constexpr int kBins = 4096;
    /// Bytes of a ".hst" file: 2 ignored, the range as two float32, the 4096 levels as int32.
    static constexpr std::size_t kFileSize = 2 + 4 + 4 + 4 * kBins;

    std::filesystem::path path;  ///< the ".hst" file, when one was read
    bool loaded = false;         ///< the levels came from a file
    bool computed = false;       ///< the levels are usable
    float minimum = 1e32f;       ///< empty range: minimum above maximum
    float maximum = -1e32f;
    std::array<std::int32_t, kBins> lookup{};
    std::array<std::int32_t, kBins> cumulative{};

    bool HasRange() const { return minimum <= maximum; }

    /// Reads the levels and the range from a ".hst" file. Fails, leaving the histogram as it was, when the file
    /// is missing, too short or holds a range that is not a number.
    Status ReadFile(const std::filesystem::path& file);

    /// Equalises over the range lo..hi the cells of a grid of `columns` x `rows` (rows from the south),
    /// sampling at most about 513 x 513 of them. A range with lo = hi leaves everything as it is; one with lo > hi
    /// is replaced by the sampled cells' range, which is also given back in `storedMin`/`storedMax`. With
    /// `allowRefinement` the range is narrowed (up to three passes) until the middle of the distribution fills at
    /// least 2000 bins, cutting `fraction` of every hundredth of the samples from each tail. Returns false for a
    /// grid of fewer than two rows or columns, or when three passes did not settle the range (the last pass is
    /// equalised all the same, so the levels are always usable).
    bool Equalise(std::span<const float> cells, int columns, int rows, float fraction, float lo, float hi,
                  bool allowRefinement, float& storedMin, float& storedMax);

    /// Fills `lookup` (and `cumulative`) from the bin counts held in `lookup`.
    void LevelsFromCounts(std::int64_t samples);
};

}  // namespace vorlix
