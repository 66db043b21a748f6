// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "core/table/TableContent.h"
#include "core/util/Result.h"

namespace vorlix {

class FileGrid;

/// Undo and redo for the commands that change a table. Each command runs through Run, which keeps the table's
/// state from before it; Undo puts that state back and keeps the state it replaced for Redo. A kept state
/// shares every row and line with the table, so it costs a few bytes per row, and undo is one swap.
///
/// Kept states cost about 20 bytes per row each, so besides a depth the history keeps a budget of rows: the oldest
/// states go once the kept states together hold more than kRowBudget rows (the last command can always be
/// undone).
///
/// Changes made to the table behind the history's back (a new file loaded) make the kept states meaningless:
/// the owner calls Clear then.
class EditHistory {
public:
    static constexpr std::size_t kDefaultDepth = 50;
    static constexpr std::size_t kRowBudget = 10000000;

    explicit EditHistory(FileGrid& table, std::size_t depth = kDefaultDepth) : table_(table), depth_(depth) {}

    /// Runs `command`. When it fails, whatever it changed is put back and its Status returned. When it changed
    /// the table it becomes the command Undo takes back, and the redo list is emptied.
    Status Run(std::string_view name, const std::function<Status(FileGrid&)>& command);
    /// The same for a command that cannot fail.
    void Apply(std::string_view name, const std::function<void(FileGrid&)>& command);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    /// The name of the command Undo (Redo) would take back (do again); "" when there is none.
    std::string UndoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string RedoName() const { return redo_.empty() ? std::string() : redo_.back().name; }
    /// Takes the last command back; false when there is none.
    bool Undo();
    /// Does the last undone command again; false when there is none.
    bool Redo();
    /// Forgets every kept state.
    void Clear();

private:
    struct Entry {
        std::string name;
        TableContent state;
    };

    /// Moves the table's state onto `to` under `name` and restores `from`'s last entry.
    bool Swap(std::deque<Entry>& from, std::deque<Entry>& to);
    /// Drops the oldest undo states beyond the depth or the row budget.
    void Trim();

    FileGrid& table_;
    std::size_t depth_;
    std::deque<Entry> undo_;
    std::deque<Entry> redo_;
};

}  // namespace vorlix
