// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix {

class FileGrid;
class StringGrid;

/// Files above this size are never loaded without asking.
inline constexpr std::uint64_t kLargeFileSize = 50000000;
/// Files above this size load directly into the grid when the user says Yes.
inline constexpr std::uint64_t kDirectLoadSize = 120000000;

/// The Yes/No/Cancel question the window asks before loading a large file.
struct LargeFileQuestion {
    std::string caption;  ///< "Large File Warning!"
    std::string text;
};

/// The question for a file of `size` bytes, or nothing when the file is small enough to load without asking.
std::optional<LargeFileQuestion> AskBeforeLoading(std::uint64_t size);

enum class LargeFileAnswer { Yes, No, Cancel };

/// How a file is to be loaded.
enum class LoadPlan {
    Full,        ///< Open as usual
    HeaderOnly,  ///< the first ten lines only
    Direct,      ///< ten lines into the table, every line straight into the grid
    Nothing,     ///< leave the current table as it is
};

/// The plan for a file of `size` bytes given the answer to the question (no answer: no question was asked).
LoadPlan PlanLoad(std::uint64_t size, std::optional<LargeFileAnswer> answer);

/// The size with two decimals in the largest unit that keeps it below 1024 ("%.2f MB"; 1 KB = 1024 bytes).
std::string FormatFileSize(std::uint64_t size);

/// The direct load: the table gets the first ten lines, the grid every line of the file (split by the default
/// rule), so that the grid shows all rows while the table holds ten. Returns the number of grid rows.
Result<int> LoadDirectIntoGrid(FileGrid& table, StringGrid& grid, const std::string& fileName,
                               ProgressSink& progress = NullProgress::Instance());

}  // namespace vorlix
