// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>

#include "core/db/Connection.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// Makes an editable SQLite copy of a database: every table with its columns' types (text compared without
/// regard to case, as Access compares it), all rows with memo text and blob bytes as they are, and the saved
/// queries that run here as views.
class SqliteExporter {
public:
    /// Writes the copy to `target`, which is replaced only when the whole copy succeeded (the work goes to a
    /// temporary file beside it). Fails with a message naming the table or file that could not be copied; the
    /// source is only read.
    static Status Export(Connection& source, const std::filesystem::path& target,
                         ProgressSink& progress = NullProgress::Instance());
};

}  // namespace vorlix::db
