// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/AccessSqlTranslator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/db/NameCase.h"
#include "core/db/OleDate.h"
#include "core/db/SqlTokenizer.h"
#include "core/db/SqliteStatement.h"

namespace vorlix::db {
namespace {

// Thrown inside the translation with the reason; Translate turns it into a Status naming the statement.
class Untranslatable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The statement as a tree: a parenthesised part is one Group node whose children are its contents, so that every
// rewrite works on one level at a time and never crosses a parenthesis. Spaces and comments ride along in
// `leading` so that untouched parts come out exactly as written.
struct Node {
    // Raw nodes hold output text built by a rewrite. Because they are not Token nodes, IsPrimary
    // treats them, like groups, as one finished operand, and IsWord and IsSymbol never match them.
    enum class Kind { Token, Group, Raw };
    Kind kind = Kind::Token;
    // Only meaningful for Token nodes; a group or raw node keeps the default Symbol, so checks
    // that read this field also test `kind`.
    SqlTokenKind token = SqlTokenKind::Symbol;
    std::string text;  // a token's text or a raw piece of output
    // Spaces and comments before this node, with line comments already turned into block comments.
    // AppendNode prints them only when asked, so Text can drop the spaces before the first node of
    // a range.
    std::string leading;
    std::vector<Node> children;  // a group's contents
    // BuildTree drops the "(" and ")" tokens themselves; AppendNode writes them back around the
    // children and puts these spaces just before the ")".
    std::string closingLeading;  // spaces before a group's ")"
};
using Nodes = std::vector<Node>;

// Case-insensitive match of a Word token against `upperWord`, which must already be upper-case
// ASCII. Quoted names, text and raw nodes never match, so [Select] is never taken for the keyword.
bool IsWord(const Node& n, std::string_view upperWord)
{
    if (n.kind != Node::Kind::Token || n.token != SqlTokenKind::Word || n.text.size() != upperWord.size()) return false;
    for (std::size_t i = 0; i < upperWord.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(n.text[i])) != upperWord[i]) return false;
    }
    return true;
}

// Exact, case-sensitive comparison; a Raw node never counts as a symbol even when its text looks
// like one.
bool IsSymbol(const Node& n, std::string_view symbol)
{
    return n.kind == Node::Kind::Token && n.token == SqlTokenKind::Symbol && n.text == symbol;
}

bool IsGroup(const Node& n)
{
    return n.kind == Node::Kind::Group;
}

// A finished piece of output; callers pass the leading spaces of the node it replaces so the
// layout around it is kept.
Node Raw(std::string text, std::string leading = {})
{
    Node n;
    n.kind = Node::Kind::Raw;
    n.text = std::move(text);
    n.leading = std::move(leading);
    return n;
}

// Declared first because a group's output recurses through AppendNodes back into AppendNode.
void AppendNode(std::string& out, const Node& n, bool withLeading);

// Only the first node of the range can lose its leading spaces; every later node is written with
// them, so a range reads exactly as written from its first token on.
void AppendNodes(std::string& out, const Nodes& nodes, std::size_t begin, std::size_t end, bool withFirstLeading)
{
    for (std::size_t i = begin; i < end; ++i) AppendNode(out, nodes[i], withFirstLeading || i != begin);
}

void AppendNode(std::string& out, const Node& n, bool withLeading)
{
    // A group's children always keep their first leading spaces, so "( a)" comes back unchanged.
    if (withLeading) out += n.leading;
    if (n.kind == Node::Kind::Group) {
        out += '(';
        AppendNodes(out, n.children, 0, n.children.size(), true);
        out += n.closingLeading;
        out += ')';
    } else {
        out += n.text;
    }
}

// The text of nodes[begin, end) without the spaces before the first one.
std::string Text(const Nodes& nodes, std::size_t begin, std::size_t end)
{
    std::string out;
    AppendNodes(out, nodes, begin, end, false);
    return out;
}

// Line comments would swallow anything a rewrite appends on the same line; make them block comments.
std::string AsBlockComment(std::string_view comment)
{
    // Block comments, and anything else not starting with "--", pass through unchanged.
    if (comment.substr(0, 2) != "--") return std::string(comment);
    std::string body(comment.substr(2));
    std::size_t at = 0;
    while ((at = body.find("*/", at)) != std::string::npos) body.replace(at, 2, "* /");
    return "/*" + body + "*/";
}

Nodes BuildTree(const std::vector<SqlToken>& tokens, std::string& trailing)
{
    Nodes root;
    // `stack` holds the sequence being filled at each nesting depth, root first; `openGroups`
    // holds the group node that owns each sequence above the root.
    std::vector<Nodes*> stack{&root};
    std::vector<Node*> openGroups;
    // Spaces and comments wait here until the next token or ")" takes them as its leading text.
    std::string pending;
    for (const SqlToken& token : tokens) {
        if (token.kind == SqlTokenKind::Space) {
            pending += token.text;
            continue;
        }
        if (token.kind == SqlTokenKind::Comment) {
            pending += AsBlockComment(token.text);
            continue;
        }
        if (token.kind == SqlTokenKind::Symbol && token.text == "(") {
            Node group;
            group.kind = Node::Kind::Group;
            group.leading = std::move(pending);
            pending.clear();
            stack.back()->push_back(std::move(group));
            // This pointer into the parent sequence stays valid while the group is open. Every
            // node up to the matching ")" goes into the group's children, so the parent is not
            // appended to and cannot reallocate.
            openGroups.push_back(&stack.back()->back());
            stack.push_back(&openGroups.back()->children);
            continue;
        }
        if (token.kind == SqlTokenKind::Symbol && token.text == ")") {
            // The ")" itself becomes no node; its spaces go to closingLeading and the tree climbs
            // one level.
            if (openGroups.empty()) throw Untranslatable("it has a \")\" without a matching \"(\".");
            openGroups.back()->closingLeading = std::move(pending);
            pending.clear();
            openGroups.pop_back();
            stack.pop_back();
            continue;
        }
        Node n;
        n.token = token.kind;
        n.text = std::string(token.text);
        n.leading = std::move(pending);
        pending.clear();
        stack.back()->push_back(std::move(n));
    }
    // Reaching the end with a group still open means a "(" was never closed.
    if (!openGroups.empty()) throw Untranslatable("it has a \"(\" without a matching \")\".");
    // Spaces and comments after the last token belong to no node; Translate appends them after the
    // statement.
    trailing = std::move(pending);
    return root;
}

// ---- token rewrites ----

// The content of a quoted token with its doubled quotes undone.
std::string Unquote(std::string_view quoted)
{
    // Text shorter than two characters cannot hold both delimiters and is returned as it is.
    if (quoted.size() < 2) return std::string(quoted);
    const char q = quoted.front();
    const std::string_view inner = quoted.substr(1, quoted.size() - 2);
    // Bracketed and back-quoted names have no doubling rule here, so only the delimiters are
    // removed.
    if (q == '[' || q == '`') return std::string(inner);
    std::string out;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        out += inner[i];
        // A doubled delimiter keeps one copy and skips the second: "a""b" gives a"b.
        if (inner[i] == q && i + 1 < inner.size() && inner[i + 1] == q) ++i;
    }
    return out;
}

// Access functions and the names they are registered under.
constexpr std::array<std::pair<std::string_view, std::string_view>, 57> kFunctions{{
    {"IIF", "access_iif"},
    {"NZ", "access_nz"},
    {"MID", "access_mid"},
    {"MID$", "access_mid"},
    {"LEFT", "access_left"},
    {"LEFT$", "access_left"},
    {"RIGHT", "access_right"},
    {"RIGHT$", "access_right"},
    {"LEN", "access_len"},
    {"UCASE", "access_ucase"},
    {"UCASE$", "access_ucase"},
    {"LCASE", "access_lcase"},
    {"LCASE$", "access_lcase"},
    {"TRIM", "access_trim"},
    {"TRIM$", "access_trim"},
    {"LTRIM", "access_ltrim"},
    {"RTRIM", "access_rtrim"},
    {"INSTR", "access_instr"},
    {"VAL", "access_val"},
    {"INT", "access_int"},
    {"FIX", "access_fix"},
    {"CSTR", "access_cstr"},
    {"CDBL", "access_cdbl"},
    {"CSNG", "access_csng"},
    {"CLNG", "access_clng"},
    {"CINT", "access_cint"},
    {"FORMAT", "access_format"},
    {"NOW", "access_now"},
    {"DATE", "access_date"},
    {"TIME", "access_time"},
    {"YEAR", "access_year"},
    {"MONTH", "access_month"},
    {"DAY", "access_day"},
    {"HOUR", "access_hour"},
    {"MINUTE", "access_minute"},
    {"SECOND", "access_second"},
    {"SQR", "access_sqr"},
    {"ROUND", "access_round"},
    {"ISNULL", "access_isnull"},
    {"FIRST", "access_first"},
    {"LAST", "access_last"},
    {"STDEV", "access_stdev"},
    {"VAR", "access_var"},
    {"CCUR", "access_ccur"},
    {"CDATE", "access_cdate"},
    {"CBOOL", "access_cbool"},
    {"SUM", "access_sum"},
    {"DATEADD", "access_dateadd"},
    {"DATEDIFF", "access_datediff"},
    {"DATEPART", "access_datepart"},
    {"DATESERIAL", "access_dateserial"},
    {"TIMESERIAL", "access_timeserial"},
    {"DATEVALUE", "access_datevalue"},
    {"TIMEVALUE", "access_timevalue"},
    {"WEEKDAY", "access_weekday"},
    {"WEEKDAYNAME", "access_weekdayname"},
    {"MONTHNAME", "access_monthname"},
}};

// Looks the word up by upper-casing it. An empty view means no entry, and RewriteTokens then
// leaves the call as written, so names not in the table, such as COUNT, pass through.
std::string_view RegisteredFunction(const Node& n)
{
    const std::string upper = UpperAscii(n.text);
    for (const auto& [access, sqlite] : kFunctions) {
        if (upper == access) return sqlite;
    }
    return {};
}

// Words that end an operand when scanning for an operator's operands.
bool IsKeyword(const Node& n)
{
    // LEFT and RIGHT are listed here, yet LEFT(...) and RIGHT(...) calls still act as operands.
    // RewriteTokens has already renamed them to access_left and access_right before any operand
    // scan runs.
    static constexpr std::string_view kKeywords[] = {
        "SELECT", "FROM",   "WHERE",   "AND",    "OR",     "NOT",    "AS",       "ON",     "JOIN",      "INNER",
        "LEFT",   "RIGHT",  "FULL",    "OUTER",  "CROSS",  "GROUP",  "BY",       "ORDER",  "HAVING",    "UNION",
        "ALL",    "SET",    "INTO",    "LIKE",   "IS",     "IN",     "BETWEEN",  "CASE",   "WHEN",      "THEN",
        "ELSE",   "END",    "ASC",     "DESC",   "TOP",    "LIMIT",  "XOR",      "EQV",    "IMP",       "MOD",
        "ESCAPE", "EXISTS", "VALUES",  "INSERT", "UPDATE", "DELETE", "DISTINCT", "EXCEPT", "INTERSECT", "OFFSET",
        "GLOB",   "WITH",   "PERCENT", "CREATE", "TABLE",  "DROP",   "ALTER",    "COLLATE"};
    return std::any_of(std::begin(kKeywords), std::end(kKeywords),
                       [&](std::string_view keyword) { return IsWord(n, keyword); });
}

bool IsPrimary(const Node& n)
{
    // Groups and raw nodes count as complete operands.
    if (n.kind != Node::Kind::Token) return true;  // groups and rewritten calls
    switch (n.token) {
        case SqlTokenKind::Word:
            return !IsKeyword(n);
        case SqlTokenKind::Symbol:
            // A dot is a primary so that t.x scans as one run of primaries linked by Joins.
            return n.text == ".";
        default:
            // Numbers, text, quoted names, parameters and date literals are operands.
            return true;
    }
}

// Binary operator precedence in Access, highest first; -1 for anything that is not an operator.
int BinaryPrecedence(const Node& n)
{
    // Raw nodes, including rewritten calls, are never operators.
    if (n.kind != Node::Kind::Token) return -1;
    if (n.token == SqlTokenKind::Symbol) {
        const std::string& s = n.text;
        if (s == "^") return 10;
        if (s == "*" || s == "/" || s == "%") return 8;
        if (s == "\\") return 7;
        if (s == "+" || s == "-") return 5;
        if (s == "&" || s == "||") return 4;
        if (s == "=" || s == "<" || s == ">" || s == "<=" || s == ">=" || s == "<>" || s == "!=" || s == "==") return 3;
        return -1;
    }
    if (IsWord(n, "MOD")) return 6;
    // Comparisons, LIKE, IS, IN, BETWEEN and GLOB share level 3 and, like NOT, AND and the OR
    // family, are never rewritten. Their precedences only tell the operand scans where an
    // arithmetic or concatenation operand ends.
    if (IsWord(n, "LIKE") || IsWord(n, "IS") || IsWord(n, "IN") || IsWord(n, "BETWEEN") || IsWord(n, "GLOB")) return 3;
    if (IsWord(n, "NOT")) return 2;
    if (IsWord(n, "AND")) return 1;
    if (IsWord(n, "OR") || IsWord(n, "XOR") || IsWord(n, "EQV") || IsWord(n, "IMP")) return 0;
    return -1;
}

// A sign binds tighter than * and / but looser than ^.
constexpr int kUnaryPrecedence = 9;

bool IsSign(const Node& n)
{
    return IsSymbol(n, "+") || IsSymbol(n, "-");
}

// Two primaries next to each other belong to one operand only as a qualified name (t.x) or a call (f(...)).
bool Joins(const Node& left, const Node& right)
{
    // In "t . x" each neighbouring pair touches a dot, and in "f (...)" a word or quoted name is
    // followed by a group, so both stay one operand; "a b" does not join.
    return IsSymbol(left, ".") || IsSymbol(right, ".") ||
           (IsGroup(right) && left.kind == Node::Kind::Token &&
            (left.token == SqlTokenKind::Word || left.token == SqlTokenKind::QuotedName));
}

// First node of the left operand of the operator at `k` (precedence `p`); k when there is none.
std::size_t LeftOperandStart(const Nodes& seq, std::size_t k, int p)
{
    // Walks leftwards from the operator, taking nodes while they still belong to the operand;
    // `start` is the leftmost node taken so far.
    std::size_t start = k;
    std::size_t j = k;
    while (j > 0) {
        const Node& n = seq[j - 1];
        bool include = false;
        if (IsPrimary(n)) {
            // A primary is taken in three cases: nothing is taken yet, the last node taken was a
            // sign or operator, or it joins onto the taken primary, as t does before .x.
            include = start == k || !IsPrimary(seq[start]) || Joins(n, seq[start]);
        } else if (IsSign(n)) {
            // A sign is unary at the start of the sequence or after a non-primary. As a unary sign
            // it binds at 9 and as a binary + or - at 5; it is taken only when it binds tighter
            // than this operator.
            const bool unary = j - 1 == 0 || !IsPrimary(seq[j - 2]);
            include = (unary ? kUnaryPrecedence : 5) > p;
        } else {
            // Operators of equal precedence are taken, so the left side groups from the left.
            // Every level rewritten here is 4 or higher, so a comparison, NOT, AND or any keyword
            // ends the walk.
            include = BinaryPrecedence(n) >= p;  // operators of one level group from the left
        }
        if (!include) break;
        start = --j;
    }
    return start;
}

// One past the last node of the right operand of the operator at `k`; k + 1 when there is none.
std::size_t RightOperandEnd(const Nodes& seq, std::size_t k, int p)
{
    // Walks rightwards in two states. While expecting an operand it skips leading signs and takes
    // the first primary. After that it takes primaries only when they join, and takes an operator
    // only when it binds tighter than `p`, which again expects an operand.
    std::size_t end = k + 1;
    bool expectOperand = true;
    bool haveOperand = false;
    for (std::size_t j = k + 1; j < seq.size(); ++j) {
        const Node& n = seq[j];
        if (expectOperand) {
            if (IsPrimary(n)) {
                expectOperand = false;
                haveOperand = true;
            } else if (!IsSign(n)) {
                break;
            }
        } else if (IsPrimary(n)) {
            if (!Joins(seq[j - 1], n)) break;
        } else {
            // An operator of the same level stops the scan, so "x - y - z" first becomes
            // access_sub(x, y) - z and then access_sub(access_sub(x, y), z).
            if (BinaryPrecedence(n) <= p) break;
            expectOperand = true;
        }
        end = j + 1;
    }
    // Signs alone, or nothing at all, count as no operand.
    return haveOperand ? end : k + 1;
}

// Replaces `seq[k]` and its operands by `function(left, right)`; gives the position of the call.
std::size_t ReplaceByCall(Nodes& seq, std::size_t k, std::size_t start, std::size_t end, std::string_view function)
{
    // Both operand texts drop their first leading spaces and the operator's own spaces are not
    // kept, so "a & b" becomes access_concat(a, b).
    std::string call(function);
    call += '(';
    call += Text(seq, start, k);
    call += ", ";
    call += Text(seq, k + 1, end);
    call += ')';
    // The call inherits the spaces before the left operand, keeping its place in the layout.
    Node replacement = Raw(std::move(call), seq[start].leading);
    seq.erase(seq.begin() + static_cast<std::ptrdiff_t>(start), seq.begin() + static_cast<std::ptrdiff_t>(end));
    seq.insert(seq.begin() + static_cast<std::ptrdiff_t>(start), std::move(replacement));
    // Returning `start` lets the caller's ++k resume just after the new call, which is itself the
    // left operand of any following operator of the same level.
    return start;
}

// A + - * / at `k` with an operand on each side: not a sign, not the * of "SELECT *", "t.*", "Count(*)" or
// "TOP 5 *".
bool IsBinaryAt(const Nodes& seq, std::size_t k)
{
    // The left neighbour must be a complete operand. A keyword such as SELECT, a comma, the first
    // position of a group (k 0, as in Count(*)) or a dot before * all mean the symbol is a sign or
    // a column wildcard.
    if (k == 0 || !IsPrimary(seq[k - 1]) || IsSymbol(seq[k - 1], ".")) return false;
    // In "TOP 5 *" the 5 is a row count, not a factor.
    return !(k >= 2 && IsWord(seq[k - 2], "TOP"));
}

// Replaces the binary operators of one precedence level by calls, left to right: + - * / behave differently in
// Access than in SQLite (see the access_add family of functions).
void RewriteArithmetic(Nodes& seq, const std::array<std::pair<std::string_view, std::string_view>, 2>& operators, int p)
{
    // Both operators of a level are checked at each position, so "a * b / c" is handled in one
    // pass from the left.
    for (std::size_t k = 0; k < seq.size(); ++k) {
        std::string_view function;
        for (const auto& [symbol, name] : operators) {
            if (IsSymbol(seq[k], symbol)) function = name;
        }
        if (function.empty() || !IsBinaryAt(seq, k)) continue;
        const std::size_t start = LeftOperandStart(seq, k, p);
        const std::size_t end = RightOperandEnd(seq, k, p);
        // A * that still lacks an operand is left for SQLite as written; a +, - or / without one
        // is an error.
        if (start == k || end == k + 1) {
            if (IsSymbol(seq[k], "*")) continue;
            throw Untranslatable("the operator " + seq[k].text + " is missing an operand.");
        }
        k = ReplaceByCall(seq, k, start, end, function);
    }
}

// Replaces every `op` of this level by a call `function(left, right)`, left to right.
void RewriteOperator(Nodes& seq, bool (*isOp)(const Node&), int p, std::string_view function, std::string_view shown)
{
    // The same left-to-right pass as RewriteArithmetic, for an operator matched by a predicate;
    // `shown` is the spelling used in the error message, such as "Mod".
    for (std::size_t k = 0; k < seq.size(); ++k) {
        if (!isOp(seq[k])) continue;
        const std::size_t start = LeftOperandStart(seq, k, p);
        const std::size_t end = RightOperandEnd(seq, k, p);
        if (start == k || end == k + 1)
            throw Untranslatable("the operator " + std::string(shown) + " is missing an operand.");
        k = ReplaceByCall(seq, k, start, end, function);
    }
}

// These predicates let RewriteOperator recognise one operator per precedence level.
bool IsPowerOp(const Node& n)
{
    return IsSymbol(n, "^");
}
bool IsIntDivOp(const Node& n)
{
    return IsSymbol(n, "\\");
}
bool IsModOp(const Node& n)
{
    return IsWord(n, "MOD");
}
bool IsConcatOp(const Node& n)
{
    return IsSymbol(n, "&");
}

// Rewrites single tokens depth first. Groups are handled by recursion with topLevel false, so
// PARAMETERS is checked only as the very first word of the statement.
void RewriteTokens(Nodes& seq, bool topLevel, std::string_view trueText)
{
    for (std::size_t i = 0; i < seq.size(); ++i) {
        Node& n = seq[i];
        if (n.kind == Node::Kind::Group) {
            RewriteTokens(n.children, false, trueText);
            continue;
        }
        if (n.kind != Node::Kind::Token) continue;
        // A word after a dot is a column or table name, so it is never renamed or taken for True,
        // Yes or a keyword.
        const bool afterDot = i > 0 && IsSymbol(seq[i - 1], ".");
        const bool beforeGroup = i + 1 < seq.size() && IsGroup(seq[i + 1]);
        switch (n.token) {
            case SqlTokenKind::QuotedName:
                // The original brackets or quotes are replaced by whatever QuoteIdentifier
                // produces for the plain name.
                n.text = QuoteIdentifier(Unquote(n.text));
                break;
            case SqlTokenKind::Text:
                // Only double-quoted text is re-quoted through QuoteText; text in single quotes
                // keeps its spelling.
                if (n.text.front() == '"') n.text = QuoteText(Unquote(n.text));
                break;
            case SqlTokenKind::DateLiteral: {
                // Drops the literal's first and last character, its delimiters, and parses the
                // rest with OleDate::ParseText. The date is then written by OleDate::ToText as
                // quoted text.
                const std::string inner = n.text.substr(1, n.text.size() - 2);
                const auto parts = OleDate::ParseText(inner);
                if (!parts) throw Untranslatable("the date literal " + n.text + " is not a date.");
                n.text = QuoteText(OleDate::ToText(*parts));
                break;
            }
            case SqlTokenKind::Symbol:
                if (n.text == "!")
                    throw Untranslatable("references with \"!\" (such as Forms!Name) work only inside Access.");
                break;
            case SqlTokenKind::Word: {
                if (afterDot) break;
                // A word right before a group is a call. Registered Access names are replaced and
                // other names stay as written; in either case the word is not checked for True,
                // DISTINCTROW and the rest.
                if (beforeGroup) {
                    const std::string_view registered = RegisteredFunction(n);
                    if (!registered.empty()) n.text = std::string(registered);
                    break;
                }
                // Yes and No are Access's other names for True and False (On and Off are not: ON is a keyword).
                if (IsWord(n, "TRUE") || IsWord(n, "YES")) {
                    // `trueText` is "-1" when Translate targets an Access file and "1" otherwise;
                    // False and No are 0 for both.
                    n.text = std::string(trueText);
                } else if (IsWord(n, "FALSE") || IsWord(n, "NO")) {
                    n.text = "0";
                } else if (IsWord(n, "DISTINCTROW")) {
                    n.text = "DISTINCT";
                } else if (IsWord(n, "TRANSFORM") || IsWord(n, "PIVOT")) {
                    throw Untranslatable("crosstab queries (TRANSFORM ... PIVOT) have no SQLite equivalent.");
                } else if (topLevel && i == 0 && IsWord(n, "PARAMETERS")) {
                    throw Untranslatable("PARAMETERS declarations are not supported; write parameters as :name.");
                } else if (IsWord(n, "IN") && i + 1 < seq.size() && seq[i + 1].token == SqlTokenKind::Text &&
                           seq[i + 1].kind == Node::Kind::Token) {
                    // This fires only for IN followed directly by a text token; IN ('a', 'b') is
                    // followed by a group and is left alone.
                    throw Untranslatable("tables in another database file (IN '...') cannot be reached.");
                }
                break;
            }
            default:
                break;
        }
    }
}

// Words that join two selects into a compound; RewriteTop and the select-list scan stop at them.
bool IsCompoundWord(const Node& n)
{
    return IsWord(n, "UNION") || IsWord(n, "EXCEPT") || IsWord(n, "INTERSECT");
}

// SELECT [ALL|DISTINCT] TOP n ... becomes ... LIMIT n at the end of that select.
void RewriteTop(Nodes& seq)
{
    // Computed once for the whole level, so a TOP in any arm of a compound is wrapped; a LIMIT
    // appended inside one arm of a compound would not limit that arm alone.
    const bool compound = std::any_of(seq.begin(), seq.end(), IsCompoundWord);
    for (std::size_t s = 0; s < seq.size(); ++s) {
        if (!IsWord(seq[s], "SELECT")) continue;
        std::size_t t = s + 1;
        if (t < seq.size() && (IsWord(seq[t], "ALL") || IsWord(seq[t], "DISTINCT"))) ++t;
        if (t >= seq.size() || !IsWord(seq[t], "TOP")) continue;
        // The count must be a single Number or Parameter token, so TOP (5), being a group, is
        // rejected.
        if (t + 1 >= seq.size() ||
            (seq[t + 1].token != SqlTokenKind::Number && seq[t + 1].token != SqlTokenKind::Parameter) ||
            seq[t + 1].kind != Node::Kind::Token)
            throw Untranslatable("TOP must be followed by a number.");
        if (t + 2 < seq.size() && IsWord(seq[t + 2], "PERCENT"))
            throw Untranslatable("TOP ... PERCENT is not supported; use TOP with a number of rows.");
        const std::string count = seq[t + 1].text;
        // Removes TOP and its count, keeping the spaces before the next node.
        seq.erase(seq.begin() + static_cast<std::ptrdiff_t>(t), seq.begin() + static_cast<std::ptrdiff_t>(t + 2));
        std::size_t e = s + 1;
        while (e < seq.size() && !IsCompoundWord(seq[e]) && !IsSymbol(seq[e], ";")) ++e;
        // The select runs from SELECT to the next compound word, ";" or the end of the level.
        // Subqueries are groups, so their own clauses never end it early.
        if (compound) {
            // "SELECT TOP 3 a FROM t UNION SELECT b FROM u" turns its first arm into SELECT * FROM
            // (SELECT a FROM t LIMIT 3).
            std::string wrapped = "SELECT * FROM (" + Text(seq, s, e) + " LIMIT " + count + ")";
            Node replacement = Raw(std::move(wrapped), seq[s].leading);
            seq.erase(seq.begin() + static_cast<std::ptrdiff_t>(s), seq.begin() + static_cast<std::ptrdiff_t>(e));
            seq.insert(seq.begin() + static_cast<std::ptrdiff_t>(s), std::move(replacement));
        } else {
            // Otherwise LIMIT goes at the very end, after any ORDER BY: "SELECT TOP 5 a FROM t
            // ORDER BY a" becomes "SELECT a FROM t ORDER BY a LIMIT 5".
            seq.insert(seq.begin() + static_cast<std::ptrdiff_t>(e), Raw("LIMIT " + count, " "));
        }
    }
}

bool EndsSelectList(const Node& n)
{
    return IsWord(n, "FROM") || IsWord(n, "INTO") || IsWord(n, "WHERE") || IsWord(n, "GROUP") || IsWord(n, "HAVING") ||
           IsWord(n, "ORDER") || IsCompoundWord(n) || IsWord(n, "LIMIT") || IsSymbol(n, ";");
}

// A select-list item that is a column: name, table.name, * or table.*.
bool IsColumnReference(const Nodes& seq, std::size_t begin, std::size_t end)
{
    // Positions alternate from the first node: even offsets must be a non-keyword word, a quoted
    // name or *, and odd offsets must be a dot.
    for (std::size_t i = begin; i < end; ++i) {
        const bool namePosition = (i - begin) % 2 == 0;
        const Node& n = seq[i];
        if (namePosition) {
            const bool name = n.kind == Node::Kind::Token && ((n.token == SqlTokenKind::Word && !IsKeyword(n)) ||
                                                              n.token == SqlTokenKind::QuotedName || IsSymbol(n, "*"));
            if (!name) return false;
        } else if (!IsSymbol(n, ".")) {
            return false;
        }
    }
    // An odd count means the item ends on a name. "t . x" (3 nodes) passes and "t ." fails; a
    // rewritten call is a raw node and never passes.
    return (end - begin) % 2 == 1;
}

// Access names a select-list expression without an alias "Expr1000", "Expr1001", ...; SQLite would name it after
// its (translated) text. Giving each one its Access name keeps result headers as Access shows them.
void NameExpressions(Nodes& seq, int& counter)
{
    // The counter is shared by reference through RewriteLevel with Translate, which starts it at
    // 1000. RewriteLevel names the inside of groups before their own level, so subquery
    // expressions get the lower numbers.
    for (std::size_t s = 0; s < seq.size(); ++s) {
        if (!IsWord(seq[s], "SELECT")) continue;
        std::size_t i = s + 1;
        if (i < seq.size() && (IsWord(seq[i], "ALL") || IsWord(seq[i], "DISTINCT"))) ++i;
        // TOP n is still in place here because RewriteLevel runs this before RewriteTop; TOP and
        // its count, plus a following PERCENT, are skipped.
        if (i < seq.size() && IsWord(seq[i], "TOP")) i += (i + 2 < seq.size() && IsWord(seq[i + 2], "PERCENT")) ? 3 : 2;
        std::size_t itemStart = i;
        // The loop runs one step past the last node so that a list reaching the end of the level
        // is closed like one ended by FROM.
        for (; i <= seq.size(); ++i) {
            const bool atEnd = i == seq.size() || EndsSelectList(seq[i]);
            if (!atEnd && !IsSymbol(seq[i], ",")) continue;
            // Any AS anywhere in the item counts as an alias.
            const bool aliased = std::any_of(seq.begin() + static_cast<std::ptrdiff_t>(itemStart),
                                             seq.begin() + static_cast<std::ptrdiff_t>(i),
                                             [](const Node& n) { return IsWord(n, "AS"); });
            // An empty item and a plain column reference keep SQLite's naming. Anything else, such
            // as the raw access_add(a, 1) that "a + 1" has become, gets AS "Expr1000" inserted
            // before its comma or clause word.
            if (i > itemStart && !aliased && !IsColumnReference(seq, itemStart, i)) {
                seq.insert(seq.begin() + static_cast<std::ptrdiff_t>(i),
                           Raw("AS \"Expr" + std::to_string(counter++) + "\"", " "));
                // Steps over the inserted alias so the comma or end word is examined next.
                ++i;
            }
            // The next item starts after the comma.
            itemStart = i + 1;
            if (atEnd) break;
        }
        // The outer scan resumes at the end of this list, so a SELECT after UNION at this level is
        // still found.
        s = i;
    }
}

// Groups are rewritten before their level, and the operator passes run from the highest precedence
// down. Each pass therefore sees every tighter operator already collapsed into one raw call: "a +
// b * c" becomes access_add(a, access_mul(b, c)).
void RewriteLevel(Nodes& seq, int& expressionCounter)
{
    for (Node& n : seq) {
        if (n.kind == Node::Kind::Group) RewriteLevel(n.children, expressionCounter);
    }
    RewriteOperator(seq, IsPowerOp, 10, "access_pow", "^");
    RewriteArithmetic(seq, {{{"*", "access_mul"}, {"/", "access_div"}}}, 8);
    RewriteOperator(seq, IsIntDivOp, 7, "access_intdiv", "\\");
    RewriteOperator(seq, IsModOp, 6, "access_mod", "Mod");
    RewriteArithmetic(seq, {{{"+", "access_add"}, {"-", "access_sub"}}}, 5);
    RewriteOperator(seq, IsConcatOp, 4, "access_concat", "&");
    NameExpressions(seq, expressionCounter);
    RewriteTop(seq);
}

// ---- statement forms ----

std::size_t FindWord(const Nodes& seq, std::string_view word, std::size_t from = 0)
{
    // Gives seq.size() when the word is absent, which callers treat as the end of the statement.
    for (std::size_t i = from; i < seq.size(); ++i) {
        if (IsWord(seq[i], word)) return i;
    }
    return seq.size();
}

// A table in a FROM or UPDATE list: its text as written (name and alias) and the name other parts use for it.
struct TableRef {
    std::string text;
    // Qualifiers after SET or DELETE are matched against this field without regard to case.
    std::string reference;  // the alias, else the name, unquoted
};

// Every table of a possibly nested join list, flattened in order of appearance, with all ON
// conditions in their own order; `outer` records whether any LEFT, RIGHT or FULL join occurred.
struct JoinList {
    std::vector<TableRef> tables;
    std::vector<std::string> conditions;
    bool outer = false;
};

bool IsJoinStart(const Node& n)
{
    return IsWord(n, "INNER") || IsWord(n, "LEFT") || IsWord(n, "RIGHT") || IsWord(n, "FULL") || IsWord(n, "CROSS") ||
           IsWord(n, "JOIN");
}

// Quoted names are compared by their content; other nodes by their text as written.
std::string NameOf(const Node& n)
{
    if (n.kind == Node::Kind::Token && n.token == SqlTokenKind::QuotedName) return Unquote(n.text);
    return n.text;
}

void ParseJoins(const Nodes& seq, std::size_t begin, std::size_t end, JoinList& list);

// Reads one table (or a parenthesised join) at `i`; returns the position after it.
std::size_t ParseTablePrimary(const Nodes& seq, std::size_t i, std::size_t end, JoinList& list)
{
    // An empty table position, as after a trailing comma, is an error.
    if (i >= end) throw Untranslatable("a table name is missing.");
    const Node& n = seq[i];
    // A group that does not start with SELECT is a parenthesised join; its tables and conditions
    // go into the same flat list.
    if (IsGroup(n) && !(n.children.size() > 0 && IsWord(n.children[0], "SELECT"))) {
        ParseJoins(n.children, 0, n.children.size(), list);
        return i + 1;
    }
    const std::size_t start = i;
    std::string name;
    // A subquery group is one table whose only name is its alias.
    if (IsGroup(n)) {
        ++i;
    } else {
        if (!IsPrimary(n)) throw Untranslatable("\"" + n.text + "\" is not a table name.");
        name = NameOf(n);
        ++i;
        // In a dotted name such as db.t, only the last part is kept as the name.
        while (i + 1 < end && IsSymbol(seq[i], ".")) {
            name = NameOf(seq[i + 1]);
            i += 2;
        }
    }
    std::string alias;
    if (i < end && IsWord(seq[i], "AS")) ++i;
    // The next primary that is not a group is the alias, with or without AS; keywords such as
    // INNER or ON are not primaries, so they end the table.
    if (i < end && IsPrimary(seq[i]) && !IsGroup(seq[i])) {
        alias = NameOf(seq[i]);
        ++i;
    }
    // The table text is the whole span as written, name, AS and alias included.
    list.tables.push_back({Text(seq, start, i), alias.empty() ? name : alias});
    return i;
}

void ParseJoins(const Nodes& seq, std::size_t begin, std::size_t end, JoinList& list)
{
    // Reads the first table, then any mix of comma-separated tables and joins; any other word in
    // the list is an error.
    std::size_t i = ParseTablePrimary(seq, begin, end, list);
    while (i < end) {
        if (IsSymbol(seq[i], ",")) {
            i = ParseTablePrimary(seq, i + 1, end, list);
            continue;
        }
        if (!IsJoinStart(seq[i])) throw Untranslatable("\"" + seq[i].text + "\" is not expected in the table list.");
        // Only the kind of join is recorded; the words up to JOIN, such as INNER or OUTER, are
        // skipped.
        if (IsWord(seq[i], "LEFT") || IsWord(seq[i], "RIGHT") || IsWord(seq[i], "FULL")) list.outer = true;
        while (i < end && !IsWord(seq[i], "JOIN")) ++i;
        i = ParseTablePrimary(seq, i + 1, end, list);
        // An ON condition runs to the next join word or comma at this level. It is kept as text
        // and is not tied to its tables.
        if (i < end && IsWord(seq[i], "ON")) {
            std::size_t c = i + 1;
            while (c < end && !IsJoinStart(seq[c]) && !IsSymbol(seq[c], ",")) ++c;
            if (c == i + 1) throw Untranslatable("a join condition after ON is missing.");
            list.conditions.push_back(Text(seq, i + 1, c));
            i = c;
        }
    }
}

// UPDATE with joins or qualified column names, into SQLite's UPDATE ... SET ... FROM ... WHERE.
std::string RewriteUpdate(const Nodes& seq)
{
    // The table list lies between UPDATE and SET. WHERE is looked for only after SET; without one,
    // `where` is the end of the statement.
    const std::size_t set = FindWord(seq, "SET", 1);
    if (set == seq.size()) throw Untranslatable("UPDATE without SET.");
    const std::size_t where = FindWord(seq, "WHERE", set + 1);
    JoinList joins;
    ParseJoins(seq, 1, set, joins);
    if (joins.outer) throw Untranslatable("UPDATE with a LEFT or RIGHT JOIN has no SQLite equivalent.");

    // Split the assignments at the commas of this level and find the table each one sets.
    std::vector<std::pair<std::size_t, std::size_t>> assignments;
    // Assignments are split at the commas of this level from SET up to WHERE or the end; commas
    // inside groups are not seen.
    std::size_t from = set + 1;
    for (std::size_t i = set + 1; i <= where; ++i) {
        if (i == where || IsSymbol(seq[i], ",")) {
            assignments.emplace_back(from, i);
            from = i + 1;
        }
    }
    // `target` indexes joins.tables; an unqualified column counts as the first table (index 0).
    std::size_t target = 0;
    bool targetChosen = false;
    std::string setText;
    for (const auto& [begin, end] : assignments) {
        std::size_t eq = begin;
        while (eq < end && !IsSymbol(seq[eq], "=")) ++eq;
        // This also catches an assignment that starts with "=" and an empty one between two
        // commas.
        if (eq == end || eq == begin) throw Untranslatable("an assignment after SET has no \"=\".");
        std::size_t column = begin;
        std::size_t table = 0;
        // A qualified column is exactly name . column before "="; its qualifier must match a
        // table's alias or name without regard to case.
        if (eq - begin == 3 && IsSymbol(seq[begin + 1], ".")) {
            const std::string qualifier = NameOf(seq[begin]);
            const auto match = std::find_if(joins.tables.begin(), joins.tables.end(),
                                            [&](const TableRef& t) { return EqualNoCase(t.reference, qualifier); });
            if (match == joins.tables.end())
                throw Untranslatable("the table \"" + qualifier + "\" after SET is not in the table list.");
            table = static_cast<std::size_t>(match - joins.tables.begin());
            column = begin + 2;
        } else if (eq - begin != 1) {
            // Anything before "=" other than a single node is rejected.
            throw Untranslatable("\"" + Text(seq, begin, eq) + "\" is not a column name.");
        }
        // Each assignment must name the same table as the ones before it.
        if (targetChosen && table != target)
            throw Untranslatable("one UPDATE can change the columns of only one table.");
        target = table;
        targetChosen = true;
        if (!setText.empty()) setText += ", ";
        setText += Text(seq, column, column + 1) + " = " + Text(seq, eq + 1, end);
    }

    // "UPDATE a INNER JOIN b ON a.id = b.id SET a.x = b.y WHERE b.z = 1" becomes "UPDATE a SET x =
    // b.y FROM b WHERE (a.id = b.id) AND (b.z = 1)".
    std::string out = "UPDATE " + joins.tables[target].text + " SET " + setText;
    std::string others;
    for (std::size_t t = 0; t < joins.tables.size(); ++t) {
        if (t == target) continue;
        if (!others.empty()) others += ", ";
        others += joins.tables[t].text;
    }
    // Every table other than the target moves to FROM.
    if (!others.empty()) out += " FROM " + others;
    std::vector<std::string> conditions = joins.conditions;
    if (where < seq.size()) conditions.push_back(Text(seq, where + 1, seq.size()));
    // Each condition is parenthesised before being joined with AND, so an OR inside one cannot
    // spread over the others.
    for (std::size_t c = 0; c < conditions.size(); ++c) out += (c == 0 ? " WHERE (" : " AND (") + conditions[c] + ")";
    return out;
}

// DELETE [list] FROM tables [WHERE ...] into DELETE FROM table [WHERE ...].
std::string RewriteDelete(const Nodes& seq)
{
    // The part between DELETE and FROM names the table to delete from, as t.* or t. WHERE is
    // looked for only after FROM.
    const std::size_t from = FindWord(seq, "FROM", 1);
    if (from == seq.size()) throw Untranslatable("DELETE without FROM.");
    const std::size_t where = FindWord(seq, "WHERE", from + 1);
    std::string qualifier;
    // A bare *, or nothing, between DELETE and FROM leaves the qualifier empty. Only the first
    // node after DELETE is read, so "t.*" gives t.
    if (from > 1 && !IsSymbol(seq[1], "*")) qualifier = NameOf(seq[1]);
    JoinList joins;
    ParseJoins(seq, from + 1, where, joins);
    const std::string whereText = where < seq.size() ? Text(seq, where + 1, seq.size()) : std::string();
    // With one table the statement is rebuilt plainly, and any qualifier is not checked against
    // it.
    if (joins.tables.size() == 1) {
        std::string out = "DELETE FROM " + joins.tables[0].text;
        if (!whereText.empty()) out += " WHERE " + whereText;
        return out;
    }
    if (joins.outer) throw Untranslatable("DELETE with a LEFT or RIGHT JOIN has no SQLite equivalent.");
    // Without a qualifier, the first table is the one deleted from.
    const auto match = qualifier.empty()
                           ? joins.tables.begin()
                           : std::find_if(joins.tables.begin(), joins.tables.end(),
                                          [&](const TableRef& t) { return EqualNoCase(t.reference, qualifier); });
    if (match == joins.tables.end())
        throw Untranslatable("the table \"" + qualifier + "\" after DELETE is not in the table list.");
    // Rows are chosen by rowid through a subquery that keeps the original join. "DELETE a.* FROM a
    // INNER JOIN b ON a.id = b.id WHERE b.z = 1" becomes DELETE FROM a WHERE rowid IN (SELECT
    // a.rowid FROM a INNER JOIN b ON a.id = b.id WHERE b.z = 1), with the a before rowid quoted by
    // QuoteIdentifier.
    std::string out = "DELETE FROM " + match->text + " WHERE rowid IN (SELECT " + QuoteIdentifier(match->reference) +
                      ".rowid FROM " + Text(seq, from + 1, where);
    if (!whereText.empty()) out += " WHERE " + whereText;
    return out + ")";
}

// SELECT ... INTO table FROM ... into CREATE TABLE table AS SELECT ... FROM ...
std::string RewriteSelectInto(const Nodes& seq, std::size_t into)
{
    const std::size_t from = FindWord(seq, "FROM", into + 1);
    // Exactly one node must lie between INTO and FROM, so a dotted name such as db.t fails.
    if (from != into + 2) throw Untranslatable("SELECT ... INTO needs one table name before FROM.");
    // Text drops the spaces before FROM, so they are added back by hand: "SELECT a INTO t FROM s"
    // becomes "CREATE TABLE t AS SELECT a FROM s".
    return "CREATE TABLE " + Text(seq, into + 1, into + 2) + " AS " + Text(seq, 0, into) + seq[from].leading +
           Text(seq, from, seq.size());
}

void RewriteStatement(Nodes& seq)
{
    // This runs after RewriteLevel, so operators are already calls and TOP is already LIMIT.
    // Translate has removed a final ";", so the suffix check sees the true last words.
    if (seq.empty()) return;
    // WITH OWNERACCESS OPTION only concerns Access security.
    if (seq.size() >= 3 && IsWord(seq[seq.size() - 3], "WITH") && IsWord(seq[seq.size() - 2], "OWNERACCESS") &&
        IsWord(seq.back(), "OPTION"))
        seq.resize(seq.size() - 3);
    // A statement that was only WITH OWNERACCESS OPTION leaves nothing to rewrite.
    if (seq.empty()) return;

    std::string rewritten;
    // True when SET, or a comma of this level after it, is followed by a name and a dot, as in SET
    // t.x = 1. It is computed for every statement but used only for UPDATE; with no SET the loop
    // never runs.
    const bool qualifiedSet = [&] {
        const std::size_t set = FindWord(seq, "SET");
        for (std::size_t i = set; i + 1 < seq.size(); ++i) {
            if (IsSymbol(seq[i], ",") || IsWord(seq[i], "SET")) {
                if (i + 2 < seq.size() && IsSymbol(seq[i + 2], ".")) return true;
            }
        }
        return false;
    }();
    if (IsWord(seq[0], "UPDATE")) {
        const std::size_t set = FindWord(seq, "SET");
        // A join word or a comma before SET means several tables.
        const bool joined = std::any_of(seq.begin(), seq.begin() + static_cast<std::ptrdiff_t>(set),
                                        [](const Node& n) { return IsJoinStart(n) || IsSymbol(n, ","); });
        // A plain UPDATE t SET x = 1 is left as written.
        if (joined || qualifiedSet) rewritten = RewriteUpdate(seq);
    } else if (IsWord(seq[0], "DELETE")) {
        const std::size_t from = FindWord(seq, "FROM");
        const bool joined = std::any_of(seq.begin(), seq.end(), [](const Node& n) { return IsJoinStart(n); });
        // DELETE FROM t without joins is already SQLite's form and stays. Anything between DELETE
        // and FROM, or any join, goes through RewriteDelete.
        if (from != 1 || joined) rewritten = RewriteDelete(seq);
    } else if (IsWord(seq[0], "SELECT")) {
        const std::size_t into = FindWord(seq, "INTO");
        // When neither word is present, both searches give seq.size() and the test fails. INSERT
        // INTO never reaches here because that statement starts with INSERT.
        if (into < FindWord(seq, "FROM")) rewritten = RewriteSelectInto(seq, into);
    }
    // A rewritten form replaces the whole level with one raw node carrying the statement's
    // original leading spaces.
    if (!rewritten.empty()) {
        Node n = Raw(std::move(rewritten), seq[0].leading);
        seq.clear();
        seq.push_back(std::move(n));
    }
}

// Error messages show the statement on one line. Each run of bytes at or below 32 becomes one
// space, with none at the start or end, and the text is cut after 200 bytes with "...".
std::string ShortStatement(std::string_view sql)
{
    std::string out;
    bool blank = false;
    for (char c : sql) {
        if (static_cast<unsigned char>(c) <= 32) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
        if (out.size() >= 200) {
            out += "...";
            break;
        }
    }
    return out;
}

}  // namespace

// The steps run in a fixed order: tokenize, build the tree and strip one final ";". Then rewrite
// tokens, then operators, names and TOP level by level, then whole statement forms. Finally the
// tree is printed back with the ";" and trailing text. Tokenizer errors and every Untranslatable
// come back as one Status quoting the shortened statement.
Result<std::string> AccessSqlTranslator::Translate(std::string_view sql, Target target)
{
    const auto fail = [&](const std::string& reason) {
        return Status::Error("Cannot translate the SQL statement \"" + ShortStatement(sql) + "\": " + reason);
    };
    auto tokens = TokenizeSql(sql);
    if (!tokens) return fail(tokens.message());
    try {
        std::string trailing;
        Nodes root = BuildTree(*tokens, trailing);
        // One statement only: a ";" may end it, nothing may follow.
        std::string semicolon;
        for (std::size_t i = 0; i < root.size(); ++i) {
            if (!IsSymbol(root[i], ";")) continue;
            // A ";" anywhere but last at the top level means a second statement; a ";" inside
            // parentheses is a group child and is not checked here.
            if (i + 1 != root.size()) return fail("characters found after end of SQL statement.");
            // The ";" keeps its leading spaces and is put back after all rewrites. Since it is the
            // last node, pop_back removes exactly it and the loop ends.
            semicolon = root[i].leading + ";";
            root.pop_back();
        }
        RewriteTokens(root, true, target == Target::AccessFile ? "-1" : "1");
        // Unnamed expressions are numbered from Expr1000, as Access names them.
        int expressionCounter = 1000;
        RewriteLevel(root, expressionCounter);
        RewriteStatement(root);
        std::string out;
        // The first node keeps its leading text, so spaces and comments before the statement
        // survive.
        AppendNodes(out, root, 0, root.size(), true);
        return out + semicolon + trailing;
    } catch (const Untranslatable& reason) {
        return fail(reason.what());
    }
}

}  // namespace vorlix::db
