// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>

namespace vorlix {

/// A number in the program's default text form: the shortest general notation with at most `digits`
/// significant digits, an exponent only for very large or very small numbers, written without a plus sign or
/// leading zeros ("12.5", "329950", "0.100000001490116", "-1E32", "1.5E-5").
std::string GeneralNumberText(double value, int digits = 15);

/// printf-style formatting into a std::string. Numbers use the C locale's "." because the programs keep
/// LC_NUMERIC at "C" (see the program entries).
std::string FormatText(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace vorlix
