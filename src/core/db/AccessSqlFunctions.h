// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace vorlix::db {

/// The Access functions and operators that `AccessSqlTranslator` maps onto, registered into one SQLite
/// connection: access_iif, access_nz, access_mid, access_left, access_right, access_len, access_ucase,
/// access_lcase, access_trim, access_ltrim, access_rtrim, access_instr, access_val, access_int, access_fix,
/// access_cstr, access_cdbl, access_csng, access_clng, access_cint, access_ccur, access_cdate, access_cbool,
/// access_format, access_now, access_date, access_time, access_year, access_month, access_day, access_hour,
/// access_minute, access_second, access_sqr, access_round, access_isnull, access_concat, access_pow, access_intdiv,
/// access_mod and the aggregates access_first, access_last, access_stdev, access_var. It also replaces like() so that
/// LIKE matches the way Access does: without regard to case, with * or % for any run of characters, ? or _ for one
/// character, # for one digit and [a-z], [!0-9] for character lists.
///
/// Text positions and lengths count characters of UTF-8 text, not bytes. Errors carry Access's own wording
/// ("Invalid procedure call or argument", "Overflow", "Division by zero", "Data type mismatch").
class AccessSqlFunctions {
public:
    /// Registers everything; returns false when SQLite refuses a registration.
    static bool Register(sqlite3* db);

    /// The LIKE rule above; `escape` makes the character after it literal.
    static bool LikeMatch(std::string_view pattern, std::string_view text, std::optional<char32_t> escape = {});
};

}  // namespace vorlix::db
