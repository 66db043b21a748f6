// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/util/Result.h"

namespace vorlix {

/// Writes a file so that readers see either the old file or the complete new one: the bytes go to a temporary
/// file beside the target, which replaces the target only on `Commit`. A writer that is destroyed without a
/// successful commit removes its temporary file and leaves the target untouched. Where the system has unnamed
/// files (Linux) the temporary has no name until Commit, so a run killed mid-way leaves nothing behind; elsewhere
/// the named temporaries such runs left for the same target are removed before writing. A read-only target is
/// refused.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    /// Creates the temporary file. Fails with "Cannot create file \"<target>\". <reason>".
    Status Open();
    /// Appends bytes (buffered). Returns false once any write has failed; the failure is reported by Commit.
    bool Write(std::string_view bytes);
    bool Write(char c) { return Write(std::string_view(&c, 1)); }
    /// Flushes, closes and renames the temporary file over the target.
    Status Commit();
    /// Drops everything written; the target stays as it was.
    void Discard();

    const std::filesystem::path& target() const { return target_; }
    bool isOpen() const { return file_ != nullptr; }

private:
    Status Failure(const std::string& reason) const;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool OpenUnnamed();
    Status LinkUnnamed();

    std::FILE* file_ = nullptr;
    bool unnamed_ = false;  ///< the temporary is an unnamed file until Commit links it
    int writeError_ = 0;
};

/// Writes `contents` to `target` atomically.
Status WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

/// Reads a whole file. Fails with "Cannot open file \"<path>\". <reason>".
Result<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace vorlix
