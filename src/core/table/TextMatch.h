// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>

namespace vorlix {

// Text comparisons of the table commands. "Without case" folds the letters A to Z only: cells are bytes in the
// file's own encoding (UTF-8 or a Windows code page), so no other byte can be folded safely. None of these
// allocate, which matters when a search runs over millions of cells.

char AsciiLower(char c);
std::string AsciiLowerCopy(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
/// Position of `needle` in `haystack` without regard to case, or npos; an empty needle is found at 0.
std::size_t FindIgnoringCase(std::string_view haystack, std::string_view needle, std::size_t from = 0);
bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
/// `text` with every occurrence of `find` (without regard to case) replaced by `replacement`.
std::string ReplaceAllIgnoringCase(std::string_view text, std::string_view find, std::string_view replacement);
/// The last extension of a file name compared without case: HasExtension("a.LAS", ".las").
bool HasExtension(std::string_view extension, std::string_view wanted);

}  // namespace vorlix
