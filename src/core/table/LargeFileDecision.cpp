// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/LargeFileDecision.h"

#include <array>
#include <cstdio>

#include "core/table/FileGrid.h"
#include "core/table/MyFile.h"
#include "core/table/StringGrid.h"

namespace vorlix {

std::string FormatFileSize(std::uint64_t size)
{
    static constexpr std::array<const char*, 7> kUnits = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(size);
    std::size_t unit = 0;
    // The loop stops at EB, so kUnits is never indexed past its end for any 64-bit size; 52428800
    // bytes is divided twice and prints as "50.00 MB".
    while (value >= 1024 && unit + 1 < kUnits.size()) {
        value /= 1024;
        ++unit;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", value, kUnits[unit]);
    return text;
}

std::optional<LargeFileQuestion> AskBeforeLoading(std::uint64_t size)
{
    // A file of exactly kLargeFileSize bytes still loads without a question.
    if (size <= kLargeFileSize) return std::nullopt;
    LargeFileQuestion question;
    question.caption = "Large File Warning!";
    question.text = "File size is: " + FormatFileSize(size) + "\nDo you want to load Large File?" +
                    "\n\n\t'Yes' - Load file" + "\n\t'No'  - Load first 10 lines only" + "\n\t'Cancel' - Do not load";
    // Only files above kDirectLoadSize get this note, the same bound at which PlanLoad turns Yes
    // into Direct.
    if (size > kDirectLoadSize) question.text += "\n\n\t(on 'Yes' loading will be direct! Some functions may not work)";
    return question;
}

LoadPlan PlanLoad(std::uint64_t size, std::optional<LargeFileAnswer> answer)
{
    // Without an answer, a large file is treated like a small one and loaded whole.
    if (size <= kLargeFileSize || !answer) return LoadPlan::Full;
    switch (*answer) {
        case LargeFileAnswer::Yes:
            return size > kDirectLoadSize ? LoadPlan::Direct : LoadPlan::Full;
        case LargeFileAnswer::No:
            return LoadPlan::HeaderOnly;
        case LargeFileAnswer::Cancel:
            break;
    }
    // Cancel leaves the switch through its break and ends here.
    return LoadPlan::Nothing;
}

Result<int> LoadDirectIntoGrid(FileGrid& table, StringGrid& grid, const std::string& fileName, ProgressSink& progress)
{
    FileGrid::LoadOptions options = table.Options();
    const bool headerOnly = options.headerOnly;
    // The table is opened with headerOnly forced on, so it takes only the first lines whatever the
    // caller set.
    options.headerOnly = true;
    table.SetOptions(options);
    const Status opened = table.Open(fileName);
    // The caller's option is put back before the open result is checked, so a failed open leaves
    // the options unchanged.
    options.headerOnly = headerOnly;
    table.SetOptions(options);
    if (!opened) return opened;
    // The grid is cleared only after the table opened, so a failed open keeps the grid's rows.
    grid.Clear();
    MyFile file(fileName);
    const int rows = file.LoadIntoGrid(grid, progress);
    return rows;
}

}  // namespace vorlix
