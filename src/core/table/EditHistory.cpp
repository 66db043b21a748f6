// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/EditHistory.h"

#include "core/table/FileGrid.h"

namespace vorlix {

Status EditHistory::Run(std::string_view name, const std::function<Status(FileGrid&)>& command)
{
    // The state is taken before the command runs, so it is what Undo must restore.
    TableContent before = table_.Snapshot();
    // Every change to a FileGrid goes through its Apply, which raises the generation. A different
    // generation afterwards therefore means the command changed the table.
    const std::uint64_t generation = table_.Generation();
    Status status = command(table_);
    const bool changed = table_.Generation() != generation;
    if (!status) {
        // The restore runs only if something changed, so a command that fails without changing
        // anything causes no Reset notification.
        if (changed) table_.Restore(std::move(before));
        return status;
    }
    if (changed) {
        // A new change makes the redo list meaningless.
        undo_.push_back({std::string(name), std::move(before)});
        redo_.clear();
        Trim();
    }
    return status;
}

void EditHistory::Apply(std::string_view name, const std::function<void(FileGrid&)>& command)
{
    (void)Run(name, [&](FileGrid& table) {
        command(table);
        return Status::Ok();
    });
}

bool EditHistory::Swap(std::deque<Entry>& from, std::deque<Entry>& to)
{
    if (from.empty()) return false;
    Entry entry = std::move(from.back());
    from.pop_back();
    // The current state is kept under the same name, so Undo followed by Redo shows one command
    // name throughout.
    to.push_back({entry.name, table_.Snapshot()});
    table_.Restore(std::move(entry.state));
    return true;
}

void EditHistory::Trim()
{
    std::size_t rows = 0;
    for (const auto* list : {&undo_, &redo_}) {
        for (const Entry& entry : *list) rows += static_cast<std::size_t>(entry.state.RowCount());
    }
    // Rows are counted over both lists, but only undo entries are dropped, oldest first. The
    // newest undo entry is never dropped, so the last command can still be undone.
    while (undo_.size() > 1 && (undo_.size() > depth_ || rows > kRowBudget)) {
        rows -= static_cast<std::size_t>(undo_.front().state.RowCount());
        undo_.pop_front();
    }
}

bool EditHistory::Undo()
{
    return Swap(undo_, redo_);
}

bool EditHistory::Redo()
{
    return Swap(redo_, undo_);
}

void EditHistory::Clear()
{
    undo_.clear();
    redo_.clear();
}

}  // namespace vorlix
