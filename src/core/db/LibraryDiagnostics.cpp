// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/LibraryDiagnostics.h"

#include <cstdio>

namespace vorlix::db {
namespace {

std::mutex& CaptureLock()
{
    static std::mutex lock;
    return lock;
}

#if defined(__GLIBC__)
// The buffer the error stream writes to during a capture; null when none could be made (nothing is caught then).
// It lives as long as the process.
std::FILE* Sink()
{
    static char* buffer = nullptr;
    static std::size_t size = 0;
    static std::FILE* const sink = open_memstream(&buffer, &size);
    return sink;
}
#endif

}  // namespace

LibraryDiagnostics::LibraryDiagnostics() : lock_(CaptureLock())
{
#if defined(__GLIBC__)
    // glibc's stderr is a variable the library reads at every call: pointing it at the buffer catches the library's
    // lines without touching the process's file descriptors (and costs next to nothing per call).
    std::FILE* sink = Sink();
    if (sink == nullptr) return;
    start_ = std::ftell(sink);
    saved_ = stderr;
    stderr = sink;
#endif
}

LibraryDiagnostics::~LibraryDiagnostics()
{
    Finish();
}

bool LibraryDiagnostics::Finish()
{
#if defined(__GLIBC__)
    if (saved_ != nullptr) {
        stderr = static_cast<std::FILE*>(saved_);
        saved_ = nullptr;
        std::FILE* sink = Sink();
        wrote_ = std::ftell(sink) != start_;
        if (wrote_) std::rewind(sink);  // the text is not kept: only that there was some
    }
#endif
    if (lock_.owns_lock()) lock_.unlock();
    return wrote_;
}

}  // namespace vorlix::db
