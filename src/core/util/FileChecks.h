// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// The checks every command makes on the files it reads and writes, before any reader, writer or library sees them:
// an output may never be one of the inputs, an existing file is replaced only when the user agreed, and an input
// must be a regular file (a FIFO or device would block a reader forever).

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/util/Result.h"

namespace vorlix {

/// True when `a` and `b` name one existing file: the same device and file number, so "A", "./A", a hard link and
/// a symbolic link to it all count. False when either does not exist.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

/// Refuses an output that is the same file as one of `inputs`, with a message naming both:
/// "Cannot write \"OUT\": it is the input file \"IN\"; nothing was written."
Status RefuseInputAsOutput(const std::filesystem::path& output, std::span<const std::filesystem::path> inputs);

/// Whether `output` may be written: a folder, a FIFO or device and a read-only file are refused, and an existing
/// file is refused unless `replaceExisting` (the user's agreement, e.g. `--force` or a confirmed question).
/// `howToReplace` ends the message about an existing file (e.g. "give --force to replace it").
Status CheckOutputTarget(const std::filesystem::path& output, bool replaceExisting, std::string_view howToReplace = {});

/// Both checks above for every output of one command; the first refusal.
Status CheckOutputs(std::span<const std::filesystem::path> outputs, std::span<const std::filesystem::path> inputs,
                    bool replaceExisting, std::string_view howToReplace = {});

/// Why `path` cannot be read as an input file, or nothing when it can: "the file does not exist", "it is a
/// directory", "it is not a regular file" (a FIFO, device or socket, which would block a reader) or the system's
/// reason (e.g. "Permission denied"). Nothing is opened.
std::optional<std::string> InputFileProblem(const std::filesystem::path& path);

/// Whether `path` can be read as an input file: refuses a missing file ("does not exist"), a folder ("is a
/// directory"), a FIFO, device or socket ("is not a regular file") and an unreadable file ("Permission denied").
Status CheckInputFile(const std::filesystem::path& path);

/// True when `path` exists and its permissions let nobody (or not this process) write it.
bool IsReadOnlyFile(const std::filesystem::path& path);

}  // namespace vorlix
