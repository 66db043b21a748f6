// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string_view>

struct sqlite3;

namespace vorlix::db {

/// The order in which Access compares and sorts text (its "General" sort order), for UTF-8 texts:
/// - case does not count ("a" = "A"), nor do accents and other marks on Latin letters ("München" = "MÜNCHEN",
///   "Århus" sorts among the A's); Greek and Cyrillic letters compare without regard to case;
/// - the ligatures Æ, Œ, Ĳ and ß count as the two letters they stand for ("Æble" = "aeble", "Straße" = "strasse");
/// - the hyphen and the apostrophe are passed over ("coop" comes right before "co-op" and "O'Neil" sorts as
///   "ONeil"), but two texts that differ only there are not equal: the one with fewer of them comes first;
/// - every other character, punctuation included, counts by its code point after that folding: space before
///   punctuation before digits before letters.
/// Texts equal under these rules are equal in comparisons, DISTINCT, GROUP BY, UNION and joins.
class AccessTextOrder {
public:
    /// Negative, zero or positive as `a` sorts before, with or after `b`.
    static int Compare(std::string_view a, std::string_view b);

    /// Registers the order as the SQLite collation "access_text"; false when SQLite refuses.
    static bool Register(sqlite3* db);
    static constexpr const char* kCollation = "access_text";
};

}  // namespace vorlix::db
