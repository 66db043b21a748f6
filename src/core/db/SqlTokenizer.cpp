// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/SqlTokenizer.h"

#include <string>

namespace vorlix::db {
namespace {

// Codes 1 to 32 are blanks; 0 is left out because `at` returns 0 past the end of the text, and the
// space branch adds real NUL bytes itself while bounded by n.
bool IsBlank(unsigned char c)
{
    return c >= 1 && c <= 32;
}
bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}
bool IsWordStart(unsigned char c)
{
    // Every byte from 0x80 up starts or continues a word, so the lead and continuation bytes of a
    // UTF-8 letter stay inside one Word token.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool IsWordChar(unsigned char c)
{
    // '$' may continue a word but not start one; a leading '$' followed by a word start becomes a
    // Parameter instead.
    return IsWordStart(c) || IsDigit(c) || c == '$';
}

// `offset` is 0-based and the message counts from 1, so a literal opened at offset 0 is reported
// as "character 1".
Status Unterminated(const char* what, std::size_t offset)
{
    return Status::Error(std::string("The SQL text has an unterminated ") + what + " starting at character " +
                         std::to_string(offset + 1) + ".");
}

}  // namespace

Result<std::vector<SqlToken>> TokenizeSql(std::string_view sql)
{
    std::vector<SqlToken> tokens;
    const std::size_t n = sql.size();
    std::size_t i = 0;
    // Reads past the end give 0, which matches no digit, word, quote or symbol test, so lookaheads
    // such as at(i + 2) need no bounds checks of their own.
    auto at = [&](std::size_t k) -> unsigned char { return k < n ? static_cast<unsigned char>(sql[k]) : 0; };
    // Token text is a view into `sql`, so the tokens are only usable while the caller's text
    // lives.
    auto push = [&](SqlTokenKind kind, std::size_t start, std::size_t end) {
        tokens.push_back({kind, sql.substr(start, end - start), start});
    };

    while (i < n) {
        const std::size_t start = i;
        const unsigned char c = at(i);
        if (IsBlank(c) || c == 0) {
            while (i < n && (IsBlank(at(i)) || at(i) == 0)) ++i;
            push(SqlTokenKind::Space, start, i);
        } else if (c == '-' && at(i + 1) == '-') {
            while (i < n && at(i) != '\n') ++i;
            // The line comment stops before the newline, which then starts the next Space token; a
            // comment on the last line ends at the end of the text without error.
            push(SqlTokenKind::Comment, start, i);
        } else if (c == '/' && at(i + 1) == '*') {
            const std::size_t close = sql.find("*/", i + 2);
            if (close == std::string_view::npos) return Unterminated("comment", start);
            i = close + 2;
            push(SqlTokenKind::Comment, start, i);
        } else if (c == '\'' || c == '"') {
            ++i;
            for (;;) {
                if (i >= n) return Unterminated("text literal", start);
                if (at(i) == c) {
                    // A doubled quote stays inside the literal, so 'it''s' is one Text token; the
                    // other quote character is ordinary inside it.
                    if (at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(SqlTokenKind::Text, start, i);
        } else if (c == '[' || c == '`') {
            const char close = c == '[' ? ']' : '`';
            const std::size_t end = sql.find(close, i + 1);
            // There is no escape for the closing character, so the first ']' or '`' ends the name.
            if (end == std::string_view::npos) return Unterminated("quoted name", start);
            i = end + 1;
            push(SqlTokenKind::QuotedName, start, i);
        } else if (c == '#') {
            const std::size_t end = sql.find('#', i + 1);
            if (end == std::string_view::npos) return Unterminated("date literal", start);
            i = end + 1;
            push(SqlTokenKind::DateLiteral, start, i);
        } else if (IsDigit(c) || (c == '.' && IsDigit(at(i + 1)))) {
            while (IsDigit(at(i))) ++i;
            // For "1.5e-3", digits "1", the dot and "5" are read, then 'e' followed by '-' and a
            // digit lets i += 2 skip "e-" before "3". In "2e" no digit follows, so the 'e' starts
            // the next Word token.
            if (at(i) == '.') {
                ++i;
                while (IsDigit(at(i))) ++i;
            }
            if ((at(i) == 'e' || at(i) == 'E') &&
                (IsDigit(at(i + 1)) || ((at(i + 1) == '+' || at(i + 1) == '-') && IsDigit(at(i + 2))))) {
                i += 2;
                while (IsDigit(at(i))) ++i;
            }
            push(SqlTokenKind::Number, start, i);
        } else if (IsWordStart(c)) {
            while (IsWordChar(at(i))) ++i;
            push(SqlTokenKind::Word, start, i);
        } else if ((c == ':' || c == '@' || c == '$') && IsWordStart(at(i + 1))) {
            // "$1" is not a parameter because '1' cannot start a word; it becomes the Symbol "$"
            // followed by the Number "1".
            ++i;
            while (IsWordChar(at(i))) ++i;
            push(SqlTokenKind::Parameter, start, i);
        } else if (c == '?') {
            ++i;
            while (IsDigit(at(i))) ++i;
            push(SqlTokenKind::Parameter, start, i);
        } else {
            static constexpr std::string_view kTwoCharSymbols[] = {"<=", ">=", "<>", "!=", "==", "||", "<<", ">>"};
            // Any other character, including bytes no branch knows, is a one-character Symbol, so
            // only unterminated constructs make tokenising fail.
            std::size_t length = 1;
            for (std::string_view symbol : kTwoCharSymbols) {
                // substr clamps at the end of the text, so a final single character never matches
                // a two-character symbol.
                if (sql.substr(i, 2) == symbol) length = 2;
            }
            i += length;
            push(SqlTokenKind::Symbol, start, i);
        }
    }
    return tokens;
}

}  // namespace vorlix::db
