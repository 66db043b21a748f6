// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <vector>

#include "core/db/Connection.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// The fixed "fix DTM" elevation update of an inversion database: the elevations of [Location Lookup Table] and
/// [Stations Table] become [Station Inversions].[DTM] - [HeliZ], then [Station Inversions].DTM takes the stations'
/// elevation, and a row ('DTM', count) in [Database Display Settings] marks the database as done.
///
/// The updates run inside one savepoint: a statement that fails, or a cancel through the progress sink, rolls back
/// every change made so far, so that the database is either fixed once or left as it was (a half-applied run
/// would subtract the heights a second time when run again).
class FixDtm {
public:
    struct Outcome {
        std::vector<std::string> messages;  ///< what to show, in order (confirmations are left out in silent mode)
        bool alreadyRun = false;            ///< the marker row was there; nothing was changed
        long long locationRows = 0;
        long long stationRows = 0;
        long long inversionRows = 0;
        bool completed = false;  ///< all three updates changed rows and the marker was written
        /// Ok, the statement that failed or the cancel (nothing was changed then); the button stays enabled unless
        /// it is ok.
        Status status;
        bool DisablesButton() const { return status.ok(); }
    };

    /// Runs the sequence. In silent mode (the command-line switch) only error messages are collected.
    static Outcome Run(Connection& connection, bool silent, ProgressSink& progress = NullProgress::Instance());

    /// The message of a run stopped through its progress sink.
    static constexpr const char* kCancelled = "The fix-DTM update was cancelled: nothing was changed.";
};

}  // namespace vorlix::db
