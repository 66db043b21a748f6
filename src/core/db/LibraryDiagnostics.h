// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <mutex>

namespace vorlix::db {

/// Catches what the Access library writes on the standard error stream while one of its calls runs. The library
/// reports a page it cannot read ("beyond EOF", a map that does not match, a row it cannot split) only there, and
/// otherwise carries on with fewer rows: a call that wrote anything has failed. The text itself is never shown.
///
/// While an object of this class lives, the process's C error stream writes to a hidden buffer, so captures are kept
/// around single library calls; they run one at a time (a process-wide lock). Where the C library does not let the
/// stream be replaced, nothing is caught and the calls' own results are all there is to go on.
class LibraryDiagnostics {
public:
    LibraryDiagnostics();
    ~LibraryDiagnostics();
    LibraryDiagnostics(const LibraryDiagnostics&) = delete;
    LibraryDiagnostics& operator=(const LibraryDiagnostics&) = delete;

    /// Ends the capture; true when the library wrote anything during it.
    bool Finish();

private:
    std::unique_lock<std::mutex> lock_;
    void* saved_ = nullptr;
    long start_ = 0;
    bool wrote_ = false;
};

}  // namespace vorlix::db
