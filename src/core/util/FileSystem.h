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

/// A name for a temporary file or folder beside `target`: the same folder, "." + its name + ".tmp-" + the process
/// number + "-" + a random suffix. The process number lets a later writer tell a temporary left by a run that was
/// killed from one still being written.
std::filesystem::path TemporarySiblingPath(const std::filesystem::path& target);

/// Removes the temporaries of `target` (named as TemporarySiblingPath names them) whose process no longer runs on
/// this machine: what a run that was killed mid-way left behind. Files and folders alike; errors are ignored.
void RemoveStaleTemporaries(const std::filesystem::path& target);

/// Asks the operating system to put the file's written data on disk; true on success.
bool SyncFileToDisk(std::FILE* file);

}  // namespace vorlix
