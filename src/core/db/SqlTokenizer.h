// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/util/Result.h"

namespace vorlix::db {

enum class SqlTokenKind {
    Space,        ///< a run of characters with codes 1 to 32
    Comment,      ///< "-- ..." to the end of the line, or "/* ... */"
    Word,         ///< a keyword or a bare name: letters, digits, "_" and "$", not starting with a digit
    QuotedName,   ///< [name] or `name`
    Text,         ///< 'text' or "text" (the Access dialect reads both as text literals)
    Number,       ///< 12, 1.5, .5, 2E-3
    DateLiteral,  ///< #1/15/2020#
    Parameter,    ///< :name, @name, $name, ?, ?12
    Symbol,       ///< an operator or punctuation: ( ) , ; . + - * / \ ^ & = < > <= >= <> != || and so on
};

/// One token of an SQL text; `text` points into the tokenised text.
struct SqlToken {
    SqlTokenKind kind;
    std::string_view text;
    std::size_t offset;  ///< position of the first character in the SQL text (0-based)
};

/// Splits SQL text into tokens, keeping spaces and comments so that the text can be put back together exactly.
/// Fails on an unterminated text literal, quoted name, date literal or comment, naming its position.
Result<std::vector<SqlToken>> TokenizeSql(std::string_view sql);

/// True for a token that carries meaning (not a space or a comment).
inline bool IsSignificant(const SqlToken& token)
{
    return token.kind != SqlTokenKind::Space && token.kind != SqlTokenKind::Comment;
}

}  // namespace vorlix::db
