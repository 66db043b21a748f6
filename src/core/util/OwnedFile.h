// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// The one owned C stream of the program and 64-bit positions in it. `long`, which std::fseek and std::ftell take
// and give, is 32 bits on Windows: every seek and tell goes through these so that files over 2 GiB work there too.

#include <cstdint>
#include <cstdio>
#include <memory>

namespace vorlix {

/// Closes a stream (nothing for null).
struct FileCloser {
    void operator()(std::FILE* file) const
    {
        if (file != nullptr) std::fclose(file);
    }
};

/// A C stream that is closed when it goes out of scope.
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

/// Moves the position to `offset` bytes from `origin` (SEEK_SET, SEEK_CUR or SEEK_END); true on success.
bool SeekFile(std::FILE* file, std::int64_t offset, int origin = SEEK_SET);
/// The position in bytes from the start; -1 on failure.
std::int64_t TellFile(std::FILE* file);
/// The size in bytes of an open file (found by seeking to its end, where the position is left); -1 on failure.
std::int64_t SizeOfOpenFile(std::FILE* file);

}  // namespace vorlix
