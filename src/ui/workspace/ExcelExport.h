// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <string>

#include "core/table/RowStore.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix::ui {

/// The name a worksheet can take from `name`: at most 31 characters, without []:*?/\ (replaced by "_"), never
/// empty.
std::string WorksheetName(std::string name);

/// Writes `rows` as a new spreadsheet workbook into `folder`: one worksheet named after `sheetName`, every cell
/// that reads as a number written as a number, the others as text. Returns the workbook's path. Any thread.
Result<std::filesystem::path> WriteExcelWorkbook(const RowStore& rows, const std::string& sheetName,
                                                 const std::filesystem::path& folder,
                                                 ProgressSink& progress = NullProgress::Instance());

}  // namespace vorlix::ui
