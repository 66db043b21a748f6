// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "core/db/BatchRunner.h"
#include "core/table/StringGrid.h"
#include "core/util/Result.h"

namespace vorlix::ui {

class TaskProgress;

/// Rows of a batch's output, parsed on the worker thread and handed to the window.
struct BatchRows {
    StringGrid rows;                     ///< the next output lines as grid rows (the very first is the header)
    std::optional<db::BatchStep> shown;  ///< the last statement that ran well, for the top strip
};

/// The worker side of "Execute - Query per line": after the statements, a few times a second, the output lines
/// not yet shown become grid rows and go to the window, which appends them to its grid. Each line is parsed
/// once, and the rows shown in the end are exactly those of BatchRunner::OutputGrid over all lines.
class BatchRowFeed {
public:
    /// `show` runs on the interface thread with each piece, in order.
    BatchRowFeed(TaskProgress& progress, std::function<void(BatchRows)> show);

    /// After every statement (BatchRunner's afterStatement).
    void AfterStatement(const db::BatchOutcome& sofar);
    /// Once the batch has ended, finished or cancelled: sends what is left. Fails when the lines cannot be split.
    Status Finish(const db::BatchOutcome& outcome);

private:
    Status Publish(const db::BatchOutcome& sofar, bool last);

    TaskProgress& progress_;
    std::function<void(BatchRows)> show_;
    std::size_t parsedLines_ = 0;
};

}  // namespace vorlix::ui
