// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/SavedQueryBuilder.h"

#include <algorithm>

namespace vorlix::db {
namespace {

// The attributes of MSysQueries rows.
enum Attribute {
    // In a kType row, flag holds the query kind, used in Build as an index into kKinds.
    kType = 1,
    // Any parameter row makes Build report that the query asks for parameters, unless another
    // problem is found first.
    kParameter = 2,
    // In a kFlags row, flag holds the SelectFlag bits and name1 holds the TOP value.
    kFlags = 3,
    // Any such row makes Build return before the kind is examined.
    kRemoteDatabase = 4,
    // name1 is the table, name2 its alias, and a non-blank expression a subquery. For a union
    // query, the expressions are the parts of the union.
    kTable = 5,
    // expression is the column and name1, when not empty, its alias.
    kColumn = 6,
    // name1 and name2 are the two sides of the join, flag is its type (1 inner, 2 left, 3 right),
    // and expression is one ON condition.
    kJoin = 7,
    // All non-blank WHERE expressions are joined with AND.
    kWhere = 8,
    kGroupBy = 9,
    kHaving = 10,
    // A name1 of "D" or "d" sorts that expression descending.
    kOrderBy = 11,
};

// Select flags (attribute 3).
enum SelectFlag {
    // Adds "*" even when explicit columns exist, which gives a list such as "a, *".
    kAllFields = 1,
    // In a union query, this bit chooses UNION over UNION ALL.
    kDistinct = 2,
    kDistinctRow = 8,
    // TOP is written only when the flags row also has a non-empty name1; kPercent adds PERCENT.
    kTop = 16,
    kPercent = 32,
};

std::string Bracket(const std::string& name)
{
    return "[" + name + "]";
}

bool IsBlank(const std::string& text)
{
    // Empty text counts as blank. Every byte up to 32 (space and control characters) is blank,
    // while bytes of 128 and above are not.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// Tables already joined together, and the names (aliases or table names) they answer to.
struct Component {
    // names holds every alias or table name merged into this component, so a later join can find
    // it by any of them. isJoin makes the text be put in parentheses when it is nested again.
    std::string text;
    std::vector<std::string> names;
    bool isJoin = false;
};

std::string Joined(const std::vector<std::string>& items, const std::string& separator)
{
    // The separator is added only after non-empty output, so empty leading items leave no
    // separator.
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) out += separator;
        out += item;
    }
    return out;
}

// The FROM clause: each table in stored order, then each join (consecutive rows of the same two tables and join
// type are one join with all their conditions) replaces its two sides by one nested join at the left side's place.
std::string BuildFrom(const std::vector<SavedQueryRow>& rows, std::string& problem)
{
    std::vector<Component> components;
    for (const SavedQueryRow& row : rows) {
        if (row.attribute != kTable) continue;
        Component c;
        if (!IsBlank(row.expression)) {
            c.text = "(" + row.expression + ") AS " + Bracket(row.name2.empty() ? row.name1 : row.name2);
        } else {
            c.text = Bracket(row.name1);
            if (!row.name2.empty()) c.text += " AS " + Bracket(row.name2);
        }
        // Joins find a table by its alias when it has one, and otherwise by its table name.
        c.names.push_back(row.name2.empty() ? row.name1 : row.name2);
        components.push_back(std::move(c));
    }
    auto find = [&](const std::string& name) {
        return std::find_if(components.begin(), components.end(), [&](const Component& c) {
            return std::find(c.names.begin(), c.names.end(), name) != c.names.end();
        });
    };

    std::vector<const SavedQueryRow*> joins;
    for (const SavedQueryRow& row : rows) {
        if (row.attribute == kJoin) joins.push_back(&row);
    }
    for (std::size_t i = 0; i < joins.size();) {
        const SavedQueryRow& first = *joins[i];
        std::vector<std::string> conditions;
        std::size_t j = i;
        // Only consecutive rows are grouped. A later row for the same pair finds both sides
        // already in one component and fails the left == right check.
        while (j < joins.size() && joins[j]->name1 == first.name1 && joins[j]->name2 == first.name2 &&
               joins[j]->flag == first.flag) {
            conditions.push_back(joins[j]->expression);
            ++j;
        }
        i = j;
        const char* type = nullptr;
        // A missing flag counts as 0, which sets the problem and returns an empty FROM.
        switch (first.flag.value_or(0)) {
            case 1:
                type = " INNER JOIN ";
                break;
            case 2:
                type = " LEFT JOIN ";
                break;
            case 3:
                type = " RIGHT JOIN ";
                break;
            default:
                problem = "it has a join of an unknown kind.";
                return {};
        }
        auto left = find(first.name1);
        auto right = find(first.name2);
        if (left == components.end() || right == components.end() || left == right) {
            problem = "its joins do not match its tables.";
            return {};
        }
        // A single condition is written bare; two conditions give "(a) AND (b)".
        std::string on = conditions.size() == 1 ? conditions[0] : "(" + Joined(conditions, ") AND (") + ")";
        Component merged;
        merged.isJoin = true;
        merged.text = (left->isJoin ? "(" + left->text + ")" : left->text) + type +
                      (right->isJoin ? "(" + right->text + ")" : right->text) + " ON " + on;
        merged.names = left->names;
        // The merged component takes the left side's place and answers to the names of both sides.
        // Example: tables A, B and C with joins A-B inner on c1 and B-C left on c2 give "([A]
        // INNER JOIN [B] ON c1) LEFT JOIN [C] ON c2".
        merged.names.insert(merged.names.end(), right->names.begin(), right->names.end());
        *left = std::move(merged);
        // The right side is erased only after the merge has been written to the left slot; the
        // left iterator is not used after the erase.
        components.erase(right);
    }
    std::vector<std::string> texts;
    for (const Component& c : components) texts.push_back(c.text);
    // Tables that were never joined stay separated by commas.
    return Joined(texts, ", ");
}

std::vector<std::string> Expressions(const std::vector<SavedQueryRow>& rows, int attribute)
{
    std::vector<std::string> out;
    for (const SavedQueryRow& row : rows) {
        if (row.attribute == attribute && !IsBlank(row.expression)) out.push_back(row.expression);
    }
    return out;
}

std::string OrderBy(const std::vector<SavedQueryRow>& rows)
{
    std::vector<std::string> items;
    for (const SavedQueryRow& row : rows) {
        if (row.attribute != kOrderBy || IsBlank(row.expression)) continue;
        items.push_back(row.expression + (row.name1 == "D" || row.name1 == "d" ? " DESC" : ""));
    }
    return items.empty() ? std::string() : " ORDER BY " + Joined(items, ", ");
}

std::string BuildSelect(const std::vector<SavedQueryRow>& rows, int flags, const std::string& top, std::string& problem)
{
    std::string sql = "SELECT ";
    if (flags & kDistinct) sql += "DISTINCT ";
    if (flags & kDistinctRow) sql += "DISTINCTROW ";
    // With both bits set, DISTINCT and DISTINCTROW are both written, in that order.
    if ((flags & kTop) && !top.empty()) sql += "TOP " + top + ((flags & kPercent) ? " PERCENT " : " ");

    std::vector<std::string> columns;
    for (const SavedQueryRow& row : rows) {
        if (row.attribute != kColumn || IsBlank(row.expression)) continue;
        columns.push_back(row.expression + (row.name1.empty() ? std::string() : " AS " + Bracket(row.name1)));
    }
    // When no column row has a non-blank expression, the list becomes "*".
    if ((flags & kAllFields) || columns.empty()) columns.push_back("*");
    sql += Joined(columns, ", ");

    const std::string from = BuildFrom(rows, problem);
    // When BuildFrom sets a problem, the SQL is empty; callers check problem before using sql.
    if (!problem.empty()) return {};
    // With no table rows there is no FROM clause.
    if (!from.empty()) sql += " FROM " + from;
    if (const auto where = Expressions(rows, kWhere); !where.empty()) sql += " WHERE " + Joined(where, " AND ");
    if (const auto group = Expressions(rows, kGroupBy); !group.empty()) sql += " GROUP BY " + Joined(group, ", ");
    if (const auto having = Expressions(rows, kHaving); !having.empty()) sql += " HAVING " + Joined(having, " AND ");
    return sql + OrderBy(rows);
}

}  // namespace

SavedQuery SavedQueryBuilder::Build(std::string name, const std::vector<SavedQueryRow>& rows)
{
    SavedQuery query;
    query.name = std::move(name);
    int flags = 0;
    std::string top;
    // When type or flags rows repeat, the last row of each kind wins.
    for (const SavedQueryRow& row : rows) {
        if (row.attribute == kType && row.flag) {
            static constexpr SavedQuery::Kind kKinds[] = {
                SavedQuery::Kind::Unknown,  SavedQuery::Kind::Select,         SavedQuery::Kind::MakeTable,
                SavedQuery::Kind::Append,   SavedQuery::Kind::Update,         SavedQuery::Kind::Delete,
                SavedQuery::Kind::Crosstab, SavedQuery::Kind::DataDefinition, SavedQuery::Kind::PassThrough,
                SavedQuery::Kind::Union};
            const int type = *row.flag;
            // Example: flag 1 gives Select, 9 gives Union, and 12 or a negative value gives
            // Unknown.
            query.kind =
                type >= 0 && type < static_cast<int>(std::size(kKinds)) ? kKinds[type] : SavedQuery::Kind::Unknown;
        } else if (row.attribute == kParameter) {
            query.hasParameters = true;
        } else if (row.attribute == kFlags) {
            flags = row.flag.value_or(0);
            top = row.name1;
        } else if (row.attribute == kRemoteDatabase) {
            query.problem = "it reads tables of another database file.";
        }
    }
    // A remote-database problem returns here, so it is reported whatever the kind.
    if (!query.problem.empty()) return query;

    switch (query.kind) {
        case SavedQuery::Kind::Select:
            query.sql = BuildSelect(rows, flags, top, query.problem);
            break;
        case SavedQuery::Kind::Union: {
            // The union's parts are the non-blank expressions of its table rows, in stored order,
            // and at least two are required.
            std::vector<std::string> parts = Expressions(rows, kTable);
            if (parts.size() < 2) {
                query.problem = "its parts are missing.";
                break;
            }
            query.sql = Joined(parts, (flags & kDistinct) ? " UNION " : " UNION ALL ") + OrderBy(rows);
            break;
        }
        case SavedQuery::Kind::Crosstab:
            query.problem = "crosstab queries (TRANSFORM ... PIVOT) have no SQLite equivalent.";
            break;
        case SavedQuery::Kind::PassThrough:
            query.problem = "pass-through queries run on an ODBC server, not in the file.";
            break;
        case SavedQuery::Kind::Unknown:
            query.problem = "it is a kind of query Vorlix does not know.";
            break;
        // Covers the remaining kinds of kKinds: make-table, append, update, delete and
        // data-definition.
        default:
            query.problem = "it is an action query: it changes data and returns no rows.";
            break;
    }
    // Parameters are reported only when no other problem was found, so an action query with
    // parameters reports the action message.
    if (query.problem.empty() && query.hasParameters) query.problem = "it asks for parameters when it runs.";
    return query;
}

}  // namespace vorlix::db
