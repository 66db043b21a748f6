// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <string>

namespace vorlix {

/// A running minimum, maximum and count (of values, or of row indices for distinct-value lists).
class MinMax {
public:
    float min = 1e32F;
    float max = -1e32F;
    std::int32_t count = 0;
    std::string label1;
    std::string label2;

    void Add(float value)
    {
        if (value < min) min = value;
        if (value > max) max = value;
        ++count;
    }
    /// `max` - `min`, or 0.0001 when the two are equal.
    float Range() const { return max == min ? 0.0001F : max - min; }
};

}  // namespace vorlix
