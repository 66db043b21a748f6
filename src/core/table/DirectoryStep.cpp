// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/DirectoryStep.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/table/AFile.h"
#include "core/table/TextMatch.h"

namespace vorlix {

std::vector<std::string> FilesWithExtension(const std::string& directory, std::string_view extension)
{
    std::vector<std::string> names;
    std::error_code ec;
    // An empty directory name means the current working directory.
    const std::string folder = directory.empty() ? std::string(".") : AFile::NativePath(directory);
    // The error_code overloads never throw. A folder that can't be opened skips the loop, and an
    // error while iterating stops it, keeping the names gathered so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // Entries that are not regular files are skipped, including entries whose type can't be
        // read, for which this returns false.
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        // A name shorter than the extension can't end with it, and this check also keeps the
        // substr below in range. An empty extension matches every file.
        if (name.size() < extension.size()) continue;
        if (!EqualsIgnoringCase(std::string_view(name).substr(name.size() - extension.size()), extension)) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string lowerA = AsciiLowerCopy(a);
        const std::string lowerB = AsciiLowerCopy(b);
        // Names are ordered by their lower-case form. Names that differ only in case fall back to
        // byte order, so the order is total and the same on every run.
        return lowerA != lowerB ? lowerA < lowerB : a < b;
    });
    return names;
}

std::optional<DirectoryStep> StepInDirectory(const std::vector<std::string>& names, std::string_view current,
                                             int direction)
{
    if (names.empty()) return std::nullopt;
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const std::string& name) { return EqualsIgnoringCase(name, current); });
    // A name not found counts as -1. So +1 goes to index 0 without wrapping, while -1 reaches -2
    // and wraps to the last name.
    const long position = found == names.end() ? -1 : static_cast<long>(found - names.begin());
    const long count = static_cast<long>(names.size());
    long next = position + direction;
    DirectoryStep step;
    // With three names, position 2 and +1, next is 3 and wraps to 0 with wrapped set. Any
    // overshoot lands on the first or last name; the step is not taken modulo the count.
    if (next >= count) {
        next = 0;
        step.wrapped = true;
    } else if (next < 0) {
        next = count - 1;
        step.wrapped = true;
    }
    step.index = static_cast<std::size_t>(next);
    return step;
}

}  // namespace vorlix
