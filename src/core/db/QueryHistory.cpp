// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/QueryHistory.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/db/NameCase.h"

namespace vorlix::db {
std::string QueryHistory::ValueName(int index)
{
    char buffer[32];
    // The index is padded to two digits: 7 gives "Query.07" and 19 gives "Query.19".
    std::snprintf(buffer, sizeof buffer, "Query.%02d", index);
    return buffer;
}

void QueryHistory::Add(const std::string& text)
{
    // Duplicates are found without regard to case, so "select * from t" replaces an older "SELECT
    // * FROM T" and the newest spelling ends up last.
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const std::string& entry) { return EqualNoCase(entry, text); });
    if (same != entries_.end()) entries_.erase(same);
    entries_.push_back(text);
    index_ = static_cast<int>(entries_.size()) - 1;
}

void QueryHistory::Load(const std::vector<std::string>& storedValues)
{
    for (const std::string& value : storedValues) {
        if (!value.empty()) Add(value);
    }
    // This runs while Add has left the index at the newest entry, so with two or more entries "<"
    // is on and ">" is off. The index then moves one past the end, where UpdateButtons leaves the
    // buttons unchanged until Step moves it.
    UpdateButtons();
    index_ = static_cast<int>(entries_.size());
    // With one entry, UpdateButtons has just turned both buttons off; "<" is turned back on so
    // that entry can be recalled.
    if (entries_.size() == 1) priorEnabled_ = true;
}

std::vector<std::string> QueryHistory::ValuesToStore() const
{
    // The oldest twenty entries are the ones kept; any entries after the twentieth are not stored.
    const std::size_t n = std::min<std::size_t>(entries_.size(), kStoredCount);
    return {entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::optional<std::string> QueryHistory::Step(int delta)
{
    const int count = static_cast<int>(entries_.size());
    std::optional<std::string> shown;
    if (count > 0) {
        // From the start-up index, which equals count, a delta of -1 lands on count - 1, the
        // newest entry.
        index_ = std::clamp(index_ + delta, 0, count - 1);
        if (!entries_[static_cast<std::size_t>(index_)].empty()) shown = entries_[static_cast<std::size_t>(index_)];
    }
    UpdateButtons();
    return shown;
}

void QueryHistory::UpdateButtons()
{
    const int count = static_cast<int>(entries_.size());
    if (count <= 1) {
        priorEnabled_ = nextEnabled_ = false;
        return;
    }
    if (index_ < count) {
        priorEnabled_ = nextEnabled_ = true;
        if (index_ == count - 1) nextEnabled_ = false;
    }
    if (index_ == count - 1) nextEnabled_ = false;
    if (index_ == 0) priorEnabled_ = false;
}

}  // namespace vorlix::db
