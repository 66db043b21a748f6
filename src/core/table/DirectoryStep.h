// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

/// The names of the files in `directory` whose names end in `extension` (without regard to case), sorted
/// without regard to case. Empty when the folder cannot be read.
std::vector<std::string> FilesWithExtension(const std::string& directory, std::string_view extension);

/// Where "Next File in Directory" (+1) and "Previous File in Directory" (-1) go.
struct DirectoryStep {
    std::size_t index = 0;  ///< the file reached in the list
    bool wrapped = false;   ///< the step went past an end and came round to the other one
};

/// Steps from `current` (a name in `names`, compared without regard to case; a name not in the list counts as
/// position -1) by `direction`, wrapping past either end. Nothing when the list is empty.
std::optional<DirectoryStep> StepInDirectory(const std::vector<std::string>& names, std::string_view current,
                                             int direction);

}  // namespace vorlix
