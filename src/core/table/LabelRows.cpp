// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/LabelRows.h"

namespace vorlix {

LabelRowSpins ApplyLabelRowRules(LabelRowSpins spins, int tableLabelsRow)
{
    if (tableLabelsRow >= spins.labels && spins.first >= spins.labels) spins.first = spins.labels + 1;
    if (spins.labels >= spins.first) spins.first = spins.labels + 1;
    return spins;
}

std::vector<std::string> GeneratedColumnNames(int count)
{
    std::vector<std::string> names;
    if (count <= 0) return names;
    // floor(log10(count)) + 2, counted in integers so that 10, 100, ... get their extra digit exactly.
    int width = 1;
    for (int rest = count; rest >= 10; rest /= 10) ++width;
    ++width;
    names.reserve(static_cast<std::size_t>(count));
    for (int c = 1; c <= count; ++c) {
        std::string digits = std::to_string(c);
        if (static_cast<int>(digits.size()) < width)
            digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
        names.push_back("Column: " + digits);
    }
    return names;
}

}  // namespace vorlix
