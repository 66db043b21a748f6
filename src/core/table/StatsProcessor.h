// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <string_view>

#include "core/table/StatsCalculator.h"

namespace vorlix {

/// Pairs of values for the correlation of two columns: one calculator per side (outlier factor 12), the sum of
/// the products and the number of pairs accepted.
class StatsProcessor {
public:
    explicit StatsProcessor(float nullValue);

    StatsCalculator x;
    StatsCalculator y;
    double sumXY = 0;
    std::int32_t pairs = 0;

    /// Accepts the pair when both values differ from their null value and from -99999 and lie strictly between
    /// -1e30 and 1e30.
    bool AddPair(double xValue, double yValue);
    /// The same from two cell texts (trimmed and read as decimal numbers).
    bool AddTexts(std::string_view xText, std::string_view yText);
    /// Pearson's r from the pairs; 1 when either side has no spread or there are fewer than two pairs.
    double Correlation();
};

}  // namespace vorlix
