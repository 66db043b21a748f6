// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorlix::db {

/// The executed SQL texts, oldest first, no two equal without regard to case, with the position of the entry
/// last shown or executed and the enabled state of the "<" and ">" buttons that step through it.
class QueryHistory {
public:
    /// The settings keep the first twenty entries, under the value names "Query.00" to "Query.19".
    static constexpr int kStoredCount = 20;
    static std::string ValueName(int index);

    /// After every successful open or execute: removes the first entry equal to `text` (without regard to case),
    /// appends `text` and points the index at it.
    void Add(const std::string& text);

    /// At window creation: adds every non-empty stored value in order, updates the buttons, points the index one
    /// past the newest entry and, with exactly one entry, enables "<".
    void Load(const std::vector<std::string>& storedValues);
    /// At window close: the first min(count, 20) entries, oldest first, for "Query.00" upwards.
    std::vector<std::string> ValuesToStore() const;

    /// "<" (delta -1) and ">" (delta +1): moves the index, clamped to the entries, and gives the entry to show in
    /// the SQL editor when it is not empty. Updates the buttons.
    std::optional<std::string> Step(int delta);

    /// Sets the buttons from the count and the index: none with one entry or less; both when the index is inside,
    /// without ">" at the newest entry and without "<" at the oldest. An index one past the newest (after start-up)
    /// leaves them as they are.
    void UpdateButtons();

    const std::vector<std::string>& Entries() const { return entries_; }
    int Index() const { return index_; }
    bool PriorEnabled() const { return priorEnabled_; }
    bool NextEnabled() const { return nextEnabled_; }

private:
    std::vector<std::string> entries_;
    int index_ = 0;
    bool priorEnabled_ = true;
    bool nextEnabled_ = true;
};

}  // namespace vorlix::db
