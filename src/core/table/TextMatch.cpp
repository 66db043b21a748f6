// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/TextMatch.h"

namespace vorlix {

char AsciiLower(char c)
{
    // Only the bytes 'A' to 'Z' change; every other byte, including UTF-8 and code-page letters,
    // is returned as it is.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLowerCopy(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Folding maps one byte to one byte, so strings of different lengths can never compare equal.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

std::size_t FindIgnoringCase(std::string_view haystack, std::string_view needle, std::size_t from)
{
    // An empty needle is found at `from` itself, or npos when `from` is past the end: ("abc", "",
    // 3) gives 3.
    if (needle.empty()) return from <= haystack.size() ? from : std::string_view::npos;
    if (haystack.size() < needle.size()) return std::string_view::npos;
    const char first = AsciiLower(needle[0]);
    // `last` is the last start at which the needle still fits: a haystack of 5 and a needle of 2
    // give 3, and a `from` above it skips the loop and returns npos.
    const std::size_t last = haystack.size() - needle.size();
    for (std::size_t i = from; i <= last; ++i) {
        // The first byte is checked alone before the full comparison, so most positions cost one
        // compare.
        if (AsciiLower(haystack[i]) != first) continue;
        if (EqualsIgnoringCase(haystack.substr(i, needle.size()), needle)) return i;
    }
    return std::string_view::npos;
}

bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle)
{
    return FindIgnoringCase(haystack, needle) != std::string_view::npos;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string ReplaceAllIgnoringCase(std::string_view text, std::string_view find, std::string_view replacement)
{
    // An empty `find` would match at every position without moving `at`, so the text is returned
    // unchanged.
    if (find.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (;;) {
        const std::size_t hit = FindIgnoringCase(text, find, at);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(at, hit - at));
        out.append(replacement);
        // The search resumes after the match, so inserted text is never searched and matches do
        // not overlap: "aaa" with find "aa" is replaced once and the last "a" kept.
        at = hit + find.size();
    }
    out.append(text.substr(at));
    return out;
}

bool HasExtension(std::string_view extension, std::string_view wanted)
{
    // The whole strings are compared, so the caller passes just the extension, with its dot if
    // `wanted` has one.
    return EqualsIgnoringCase(extension, wanted);
}

}  // namespace vorlix
