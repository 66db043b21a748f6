// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>

namespace vorlix::db {

/// A number as the data-access layer shows a floating-point field: the shortest general decimal form with at
/// most 15 significant digits ("0.1", "444.555", the single 0.1 widened as "0.100000001490116"), whole numbers
/// below 10^15 without a decimal point, and exponents written without "+" or leading zeros ("1E-5", "1.5E20").
std::string FloatToText(double value);

}  // namespace vorlix::db
