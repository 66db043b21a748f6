// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <string>

#include "core/table/StringGrid.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// The message shown after a grid was saved.
inline constexpr const char* kSavedDataMessage = "Saved data to file";

/// One grid row as a comma-separated line (without a line end): the cells joined by ",", a cell enclosed in
/// double quotes (inner quotes doubled) when it holds a blank, a control character, a double quote or a comma,
/// and a row of a single empty cell written as two double quotes.
std::string GridCsvLine(const StringGrid& grid, int row);

/// The whole grid, header row included, each line ended by CR LF.
std::string GridCsvText(const StringGrid& grid);

/// Writes the grid to `path` as `GridCsvText` (atomically: the file is replaced only when all was written). A
/// grid without rows writes no file and counts as success. A failure's message is "Error Saving File: " + the
/// file name + a line feed + the reason.
Status SaveGridCsv(const StringGrid& grid, const std::filesystem::path& path);

}  // namespace vorlix::db
