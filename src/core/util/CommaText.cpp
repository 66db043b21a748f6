// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/util/CommaText.h"

namespace vorlix {
namespace {
// Unlike NeedsCommaTextQuotes, a NUL byte does not count as a blank here, so an unquoted NUL does
// not separate items and stays inside its item.
bool IsBlank(char c)
{
    return c != '\0' && static_cast<unsigned char>(c) <= 32;
}
}  // namespace

bool NeedsCommaTextQuotes(std::string_view item)
{
    for (const char c : item) {
        if (static_cast<unsigned char>(c) <= 32 || c == ',' || c == '"') return true;
    }
    return false;
}

void AppendCommaTextItem(std::string& out, std::string_view item)
{
    if (!NeedsCommaTextQuotes(item)) {
        out.append(item);
        return;
    }
    out += '"';
    for (const char c : item) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Zero items give an empty string and one empty item gives two quotes, so the two lists stay apart
// when split again. Two empty items give ",", which splits back into two empty items.
std::string JoinCommaText(const std::vector<std::string>& items)
{
    std::string out;
    AppendCommaText(out, items);
    return out;
}

// Worked examples: "a,,b" gives a, an empty item and b; ",a" gives an empty item and a; an empty
// or all-blank text gives no items.
std::vector<std::string> SplitCommaText(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    while (i < n) {
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    // The closing quote ends the item even when text follows it. For `"a"b`, "a"
                    // is pushed and the next pass starts a new item at b.
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i] != ',' && !IsBlank(text[i])) item += text[i++];
        }
        items.push_back(std::move(item));
        while (i < n && IsBlank(text[i])) ++i;
        if (i < n && text[i] == ',') {
            ++i;
            while (i < n && IsBlank(text[i])) ++i;
            if (i == n) items.emplace_back();  // a trailing comma ends with an empty item
        }
    }
    return items;
}

}  // namespace vorlix
