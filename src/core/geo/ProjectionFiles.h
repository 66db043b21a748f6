// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorlix {

/// The projection list used when none has been chosen: MapInfo's own, in the current folder.
inline constexpr const char* kDefaultProjectionFile = "MAPINFOW.PRJ";
/// The name of the projection list the program ships (in data/ of the source tree and of the build).
inline constexpr const char* kShippedProjectionFile = "projections.prj";

/// The projection list files to try, in order: the stored choice (`kDefaultProjectionFile` when empty), the
/// usual MapInfo installation folders on Windows, then the list the program ships (beside the executable, in
/// an installed share folder, in the source tree).
std::vector<std::filesystem::path> ProjectionFileCandidates(const std::string& storedFile);

/// The first candidate that exists as a file, if any.
std::optional<std::filesystem::path> FindProjectionFile(const std::string& storedFile);

/// The places where the shipped list may be, in order.
std::vector<std::filesystem::path> ShippedProjectionFileCandidates();

/// The folder of the running program's executable; empty when the platform cannot tell.
std::filesystem::path ExecutableDirectory();

}  // namespace vorlix
