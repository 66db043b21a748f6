// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridHistogram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/util/ByteOrder.h"
#include "core/util/FileSystem.h"
#include "core/util/OwnedFile.h"

namespace vorlix {
namespace {

// The smallest step >= 1 that samples at most 513 positions along an axis of `count` cells.
int SamplingStep(int count)
{
    // E.g. 1025 cells: step 1 leaves 1024 intervals, step 2 leaves 512, so every second cell is
    // sampled, 513 in all; 513 cells or fewer, including 0 or 1, give step 1.
    int step = 1;
    while ((count - 1) / step > 512) ++step;
    return step;
}

}  // namespace

Status GridHistogram::ReadFile(const std::filesystem::path& file)
{
    const OwnedFile stream(OpenFileForReading(file));
    if (!stream) return Status::Error("Cannot open the histogram file \"" + file.string() + "\".");
    // Any failure returns before a member is touched, so the histogram keeps its previous range,
    // levels and path.
    std::vector<char> bytes(kFileSize);
    if (std::fread(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size())
        return Status::Error("The histogram file \"" + file.string() + "\" is too short.");
    const float fileMin = LoadLittleEndian<float>(bytes.data() + 2);
    const float fileMax = LoadLittleEndian<float>(bytes.data() + 6);
    if (!std::isfinite(fileMin) || !std::isfinite(fileMax))
        return Status::Error("The histogram file \"" + file.string() + "\" holds no usable range.");
    // Levels start at byte 10 and are clamped into 0..4096, so a damaged file cannot yield a level
    // outside that range.
    for (int b = 0; b < kBins; ++b)
        lookup[static_cast<std::size_t>(b)] =
            std::clamp(LoadLittleEndian<std::int32_t>(bytes.data() + 10 + 4 * b), 0, kBins);
    minimum = fileMin;
    maximum = fileMax;
    path = file;
    loaded = computed = true;
    return Status::Ok();
}

void GridHistogram::LevelsFromCounts(std::int64_t samples)
{
    if (samples <= 0) return;
    // Counts are scaled so that their sum stays near 32000: 263169 samples (513 x 513) give a
    // scale of about 0.12. Bin 0 is left out of the running sum.
    const double scale = samples <= 32000 ? 1.0 : 32000.0 / static_cast<double>(samples);
    cumulative.fill(0);
    cumulative[1] = static_cast<std::int32_t>(lookup[1] * scale);
    for (int b = 2; b < kBins; ++b)
        cumulative[static_cast<std::size_t>(b)] = static_cast<std::int32_t>(
            lookup[static_cast<std::size_t>(b)] * scale + cumulative[static_cast<std::size_t>(b) - 1]);
    const std::int64_t total = cumulative[kBins - 1];
    if (total <= 0) return;
    for (int b = 1; b < kBins; ++b) {
        const auto level =
            static_cast<std::int32_t>(std::int64_t{cumulative[static_cast<std::size_t>(b)]} * 4095 / total + 1);
        lookup[static_cast<std::size_t>(b)] = level;
        cumulative[static_cast<std::size_t>(b)] = level;
    }
    lookup[0] = 0;
    computed = true;
}

bool GridHistogram::Equalise(std::span<const float> cells, int columns, int rows, float fraction, float lo, float hi,
                             bool allowRefinement, float& storedMin, float& storedMax)
{
    if (columns <= 1 || rows <= 1 || cells.size() < static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
        return false;
    // A range of zero width cannot be binned; the histogram is left untouched and success is
    // reported.
    if (lo == hi) return true;
    const int stepX = SamplingStep(columns);
    const int stepY = SamplingStep(rows);
    const auto forEachSample = [&](auto visit) {
        for (int r = 0; r < rows; r += stepY) {
            const float* row = cells.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns);
            for (int c = 0; c < columns; c += stepX) visit(row[c]);
        }
    };

    std::int64_t samples = 0;
    // Without refinement only one pass is made, and it always counts as settled.
    bool settled = !allowRefinement;
    for (int pass = 1; pass <= 3; ++pass) {
        if (lo >= hi) {
            // No usable range: take the sampled cells' own.
            float sampledLo = 1e32f;
            float sampledHi = -1e32f;
            forEachSample([&](float v) {
                if (v > kGridNull) sampledLo = std::min(sampledLo, v), sampledHi = std::max(sampledHi, v);
            });
            if (sampledLo >= sampledHi) return true;  // all sampled cells equal, or none valid: nothing to spread
            lo = storedMin = sampledLo;
            hi = storedMax = sampledHi;
        }
        lookup.fill(0);
        cumulative.fill(0);
        samples = 0;
        // Bin 0 stays empty, because a value maps to its bin index + 1, clamped to 4095: with lo 0
        // and hi 4096 (width 1), the value 0 goes to bin 1, and every value from 4094 up lands in
        // bin 4095.
        const float width = (hi - lo) / static_cast<float>(kBins);
        forEachSample([&](float v) {
            if (v <= kGridNull || v < lo || v > hi) return;
            const int bin = std::min(static_cast<int>((v - lo) / width) + 1, kBins - 1);
            ++lookup[static_cast<std::size_t>(bin)];
            ++samples;
        });
        minimum = lo;
        maximum = hi;
        if (!allowRefinement) break;
        // The integer division comes first: fewer than 100 samples give a cut of 0 and end
        // refinement as settled; 263169 samples with fraction 0.5 cut 1315 from each tail.
        const auto cut = static_cast<std::int64_t>(static_cast<double>(samples / 100) * fraction);
        if (cut <= 0) {
            settled = true;
            break;
        }

        // Walk in from both ends until `cut` samples lie outside.
        int low = 2;
        // low starts with bins 1 and 2 already counted and climbs until at least `cut` samples lie
        // below it; high does the same downward from bins 4094 and 4095.
        std::int64_t sum = lookup[1] + lookup[2];
        while (sum < cut && low < kBins) {
            ++low;
            if (low < kBins) sum += lookup[static_cast<std::size_t>(low)];
        }
        int high = kBins - 2;
        sum = lookup[kBins - 2] + lookup[kBins - 1];
        while (sum < cut && high > 1) sum += lookup[static_cast<std::size_t>(--high)];
        // Widens a middle narrower than 1024 bins by one bin on each side per step; low stops at 3
        // and high at 4095, so the loop always ends.
        while (high - low < 1024) {
            low = std::max(low - 1, 3);
            high = std::min(high + 1, kBins - 1);
        }
        if (high - low >= 2000) {
            settled = true;
            break;
        }
        if (pass == 3) break;  // a fourth pass is not made: this range is used, and the call reports failure
        // The new range runs from the lower edge of bin low to the lower edge of bin high: with lo
        // 0, width 1, low 100 and high 1100 it becomes 99..1099.
        const float narrowedLo = static_cast<float>(low - 1) * width + lo;
        const float narrowedHi = static_cast<float>(high - 1) * width + lo;
        lo = narrowedLo;
        hi = narrowedHi;
    }
    // The levels come from the counts of the last pass made, whether or not it settled.
    LevelsFromCounts(samples);
    return settled;
}

}  // namespace vorlix
