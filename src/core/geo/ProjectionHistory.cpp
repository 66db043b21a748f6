// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/geo/ProjectionHistory.h"

#include <algorithm>

#include "core/table/TextMatch.h"

namespace vorlix {
// Keeps recently chosen projection names free of duplicates that differ only in case. FromStored
// feeds each stored value through Add, so empty slots are dropped and a repeated stored name moves
// to the top.
ProjectionHistory ProjectionHistory::FromStored(const std::vector<std::string>& stored)
{
    ProjectionHistory history;
    for (const std::string& name : stored) history.Add(name);
    return history;
}

void ProjectionHistory::Add(std::string_view name)
{
    if (name.empty()) return;
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const std::string& entry) { return EqualsIgnoringCase(entry, name); });
    if (same != entries_.end()) {
        // The new spelling replaces the old one: adding "mga 53" after "MGA 53" keeps only "mga
        // 53", at the top.
        entries_.erase(same);
        entries_.insert(entries_.begin(), std::string(name));
    } else {
        entries_.emplace_back(name);
    }
}

void ProjectionHistory::Remove(std::size_t index)
{
    if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<std::string> ProjectionHistory::Stored() const
{
    std::vector<std::string> values(kStoredEntries);
    // Fewer than five entries leave trailing empty strings, which Add skips when they are read
    // back.
    for (std::size_t i = 0; i < kStoredEntries && i < entries_.size(); ++i) values[i] = entries_[i];
    return values;
}

}  // namespace vorlix
