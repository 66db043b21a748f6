// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>

#include "core/db/Connection.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// Makes an editable SQLite copy of a database: every table with its columns' types (text compared without
/// regard to case, as Access compares it), all rows with memo text and blob bytes as they are. The saved queries of
/// an Access file become views where their SQL runs in any SQLite, else tables of the rows they give at the time
/// of the copy; the table vorlix_export_notes says for each one which it became, or why it was left out. The
/// primary keys and indexes of Access tables come along (named "table.index").
class SqliteExporter {
public:
    /// Writes the copy to `target`, which is replaced only when the whole copy succeeded (the work goes to a
    /// temporary file beside it). Fails with a message naming the table or file that could not be copied; the
    /// source is only read.
    static Status Export(Connection& source, const std::filesystem::path& target,
                         ProgressSink& progress = NullProgress::Instance());
};

}  // namespace vorlix::db
