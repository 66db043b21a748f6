// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/NameCase.h"

#include <algorithm>
#include <cctype>

namespace vorlix::db {

std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first, then the characters byte by byte.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void SortNoCase(std::vector<std::string>& names)
{
    // Compares character by character rather than upper-casing copies of both names for every comparison.
    const auto lessNoCase = [](const std::string& a, const std::string& b) {
        // Upper-casing puts characters between 'Z' and 'a', such as '_', after all letters, so
        // "aZ" sorts before "a_b". A name that is a prefix of another sorts first.
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
        });
    };
    // The sort is stable, so "Name" and "NAME" keep their input order.
    std::stable_sort(names.begin(), names.end(), lessNoCase);
}

}  // namespace vorlix::db
