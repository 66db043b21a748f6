// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Result.h"

namespace vorlix {

/// The text header of an ER Mapper raster (".ers"): nested "Name Begin" ... "Name End" blocks of "Key = value"
/// lines, with "#" comments (outside quotes), quoted strings with backslash escapes, and values in braces that
/// may span lines. Keys are matched without regard to case.
class ErMapperHeader {
public:
    /// Parses the header text; fails on unbalanced blocks or a value that never ends.
    static Result<ErMapperHeader> Parse(std::string_view text);

    /// The value of the first key whose dotted path ends with `path` ("RasterInfo.CellInfo.Xdimension",
    /// "Xdimension" or "CellInfo.Xdimension"), compared without regard to case; quotes and braces removed.
    std::optional<std::string> Value(std::string_view path) const;
    /// The same, read as a number (degrees:minutes:seconds allowed); nothing when it is not one.
    std::optional<double> Number(std::string_view path) const;

    /// Every key with its full dotted path, in file order.
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

/// Reads "143:35:46.5" (degrees, minutes, seconds; the sign of the degrees applies to the whole) or a plain
/// decimal number.
std::optional<double> ParseErMapperAngleOrNumber(std::string_view text);

}  // namespace vorlix
