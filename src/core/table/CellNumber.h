// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <optional>
#include <string_view>

namespace vorlix {

/// Reads a cell as a "decimal number", exactly as ParseDecimalNumber does (same shapes, same correctly rounded
/// value), but without its general machinery for the common survey cell ("6431234.56", "-12", "0.0031"): those
/// are converted directly, which keeps statistics over millions of cells fast.
std::optional<double> ParseCellNumber(std::string_view text);

}  // namespace vorlix
