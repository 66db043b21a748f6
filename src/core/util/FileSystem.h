// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// The few file calls that differ between platforms, kept in one place.

#include <cstdio>
#include <filesystem>
#include <string>

namespace vorlix {

/// Opens `path` for binary writing only when no file of that name exists yet (errno EEXIST otherwise).
std::FILE* OpenFileExclusive(const std::filesystem::path& path);

/// Opens `path` for binary reading; the path may hold any characters the file system allows.
std::FILE* OpenFileForReading(const std::filesystem::path& path);

/// Eight random letters and digits, for names of temporary files.
std::string RandomFileSuffix();

/// A name for a temporary file beside `target`: the same folder, "." + its name + ".tmp-" + a random suffix.
std::filesystem::path TemporarySiblingPath(const std::filesystem::path& target);

/// Asks the operating system to put the file's written data on disk; true on success.
bool SyncFileToDisk(std::FILE* file);

}  // namespace vorlix
