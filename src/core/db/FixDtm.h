// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <vector>

#include "core/db/Connection.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// The fixed "fix DTM" elevation update of an inversion database: the elevations of [Location Lookup Table] and
/// [Stations Table] become [Station Inversions].[DTM] - [HeliZ], then [Station Inversions].DTM takes the stations'
/// elevation, and a row ('DTM', count) in [Database Display Settings] marks the database as done.
class FixDtm {
public:
    struct Outcome {
        std::vector<std::string> messages;  ///< what to show, in order (confirmations are left out in silent mode)
        bool alreadyRun = false;            ///< the marker row was there; nothing was changed
        long long locationRows = 0;
        long long stationRows = 0;
        long long inversionRows = 0;
        bool completed = false;  ///< all three updates changed rows and the marker was written
        Status error;            ///< a statement that failed: the button is then not disabled
        bool DisablesButton() const { return error.ok(); }
    };

    /// Runs the sequence. In silent mode (the command-line switch) only error messages are collected.
    static Outcome Run(Connection& connection, bool silent);
};

}  // namespace vorlix::db
