// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

/// "Comma text", the list notation used by stored lists and by comma-separated output: items joined by ",", an
/// item enclosed in double quotes (inner quotes doubled) when it holds a character with code 0 to 32, a comma or
/// a double quote. A list of one empty item is written as two double quotes.
std::string JoinCommaText(const std::vector<std::string>& items);

/// Appends one item in comma-text notation (quoted when needed) to `out`.
void AppendCommaTextItem(std::string& out, std::string_view item);

/// Appends `items` joined as JoinCommaText joins them to `out`. `items` is any list of texts with size() and
/// operator[] (strings, string views, a table row), so that rows are written without copying their cells.
template <class Items>
void AppendCommaText(std::string& out, const Items& items)
{
    const auto count = items.size();
    if (count == 1 && std::string_view(items[0]).empty()) {
        out += "\"\"";
        return;
    }
    for (decltype(items.size()) i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        AppendCommaTextItem(out, items[i]);
    }
}

/// True when `item` must be quoted in comma text.
bool NeedsCommaTextQuotes(std::string_view item);

/// Splits comma text back into items. Outside quotes, commas and characters with codes 1 to 32 separate items
/// (a run of blanks around a comma counts once); a quoted item may hold anything, with doubled quotes standing
/// for one quote.
std::vector<std::string> SplitCommaText(std::string_view text);

}  // namespace vorlix
