// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>

#include "core/util/Result.h"

namespace vorlix {

class FileGrid;
class StringGrid;

// The text writers of the workspace. Every file is written to a temporary file beside the target and renamed
// into place only when complete, so a failed save never leaves a half-written file. Lines end with CR LF.

/// Every grid row as one line: cells joined by ","; a cell holding "," or " " is put between double quotes,
/// inner quotes left as they are. Fails (with the reason) when the file cannot be written.
Status WriteGridText(const StringGrid& grid, const std::string& fileName);

/// The table's rows as comma text (see FileGrid::SaveCsv).
Status SaveTableCsv(const FileGrid& table, std::string_view filter, const std::string& fileName, bool skipNulls);

/// The table's data rows printed with each column's print format, without separators (see
/// FileGrid::SaveFormatted).
Status SaveTableFormatted(FileGrid& table, const std::string& fileName);

/// The default of "Save Fixed Width Format - Field Width", and the setting read as a number (text that is not
/// an integer gives the default).
inline constexpr int kDefaultFixedWidth = 11;
int FixedWidthFromSetting(std::string_view setting);

/// The source file's lines, with each line from `labelsRow` on replaced by the grid row of that index, its
/// cells padded on the left to `width` characters (longer cells whole); lines above `labelsRow` and source lines
/// past the grid stay as they were, and grid rows past the source's end are added. Fails with "Error Saving
/// File: " + name + "\n" + the reason.
Status SaveFixedWidth(const StringGrid& grid, const std::string& sourceFileName, int labelsRow, int width,
                      const std::string& fileName);

}  // namespace vorlix
