// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

/// The names of the projections chosen lately, most recent first. Choosing a name again moves it to the top;
/// a new name joins at the bottom. Only the first five are stored between sessions.
class ProjectionHistory {
public:
    static constexpr std::size_t kStoredEntries = 5;

    /// Rebuilds the history from stored values (History.0 to History.4), skipping empty ones.
    static ProjectionHistory FromStored(const std::vector<std::string>& stored);

    /// An entry equal to `name` without regard to case is removed and `name` goes to the top; otherwise `name`
    /// is appended. Empty names are ignored.
    void Add(std::string_view name);
    /// Removes the entry at `index` (nothing when there is none).
    void Remove(std::size_t index);

    const std::vector<std::string>& Entries() const { return entries_; }
    bool IsEmpty() const { return entries_.empty(); }
    /// The five values to store: the first five entries, "" for missing ones.
    std::vector<std::string> Stored() const;

private:
    std::vector<std::string> entries_;
};

}  // namespace vorlix
