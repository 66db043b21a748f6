// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/util/OwnedFile.h"

#if !defined(_WIN32)
#include <sys/types.h>
#endif

namespace vorlix {

bool SeekFile(std::FILE* file, std::int64_t offset, int origin)
{
    // A null stream fails here instead of being handed to the C library.
    if (file == nullptr) return false;
#if defined(_WIN32)
    return _fseeki64(file, offset, origin) == 0;
#else
    // The cast to off_t must not shorten 64-bit offsets; 32-bit systems need 64-bit file offsets
    // enabled for this to hold.
    static_assert(sizeof(off_t) >= 8, "build with 64-bit file offsets");
    return fseeko(file, static_cast<off_t>(offset), origin) == 0;
#endif
}

std::int64_t TellFile(std::FILE* file)
{
    if (file == nullptr) return -1;
#if defined(_WIN32)
    return _ftelli64(file);
#else
    // ftello returns -1 on failure, and the cast keeps it as -1.
    return static_cast<std::int64_t>(ftello(file));
#endif
}

std::int64_t SizeOfOpenFile(std::FILE* file)
{
    // The position is left at the end, so a caller that reads afterwards must first seek back.
    if (!SeekFile(file, 0, SEEK_END)) return -1;
    return TellFile(file);
}

}  // namespace vorlix
