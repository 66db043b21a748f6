// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/dbbrowser/BatchRowFeed.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/common/BackgroundTask.h"

namespace vorlix::ui {
namespace {

std::optional<db::BatchStep> LastGoodStep(const db::BatchOutcome& outcome)
{
    const auto good = std::find_if(outcome.steps.rbegin(), outcome.steps.rend(),
                                   [](const db::BatchStep& step) { return !step.failed; });
    if (good == outcome.steps.rend()) return std::nullopt;
    return *good;
}

}  // namespace

BatchRowFeed::BatchRowFeed(TaskProgress& progress, std::function<void(BatchRows)> show)
    : progress_(progress), show_(std::move(show))
{
}

void BatchRowFeed::AfterStatement(const db::BatchOutcome& sofar)
{
    if (progress_.PostIsDue()) (void)Publish(sofar, false);
}

Status BatchRowFeed::Finish(const db::BatchOutcome& outcome)
{
    return Publish(outcome, true);
}

Status BatchRowFeed::Publish(const db::BatchOutcome& sofar, bool last)
{
    std::size_t end = sofar.lines.size();
    // The table model leaves out an empty last line, and only the last: one is held back until more follow.
    if (!last && end > parsedLines_ && sofar.lines[end - 1].empty()) --end;
    BatchRows piece;
    piece.shown = LastGoodStep(sofar);
    if (end > parsedLines_) {
        const std::vector<std::string> lines(sofar.lines.begin() + static_cast<std::ptrdiff_t>(parsedLines_),
                                             sofar.lines.begin() + static_cast<std::ptrdiff_t>(end));
        Result<StringGrid> rows = db::BatchRunner::OutputGrid(lines);
        if (!rows) return rows.status();
        piece.rows = std::move(rows).value();
        parsedLines_ = end;
    }
    if (piece.rows.RowCount() == 0 && !piece.shown) return Status::Ok();
    // The piece is handed over whole: nothing in it is shared with the lines the batch goes on writing.
    progress_.Post(
        [show = show_, piece = std::make_shared<BatchRows>(std::move(piece))]() mutable { show(std::move(*piece)); });
    return Status::Ok();
}

}  // namespace vorlix::ui
