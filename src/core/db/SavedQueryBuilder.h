// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorlix::db {

/// One row of an Access file's MSysQueries table: the pieces a saved query is stored as.
struct SavedQueryRow {
    int attribute = 0;        ///< what the row describes (type, table, column, join, WHERE, ...)
    std::string expression;   ///< an expression, a condition or SQL text
    std::optional<int> flag;  ///< attribute-specific number (query type, join type, select flags)
    std::string name1;        ///< a table, alias, parameter or TOP value
    std::string name2;        ///< an alias or the second table of a join
};

/// A saved query of an Access file with the SQL it stands for, in the Access dialect.
struct SavedQuery {
    enum class Kind {
        Select,
        MakeTable,
        Append,
        Update,
        Delete,
        Crosstab,
        DataDefinition,
        PassThrough,
        Union,
        Unknown
    };
    std::string name;
    Kind kind = Kind::Unknown;
    bool hasParameters = false;
    std::string sql;      ///< empty when the query cannot be rebuilt
    std::string problem;  ///< why the query cannot run here, when it cannot
    /// Row-returning queries without parameters: the ones listed with the tables, as views.
    bool IsView() const { return (kind == Kind::Select || kind == Kind::Union) && !hasParameters; }
};

/// Rebuilds the SQL of a saved select or union query from its MSysQueries rows (the file keeps no SQL text for
/// them): select flags (DISTINCT, DISTINCTROW, TOP n [PERCENT], all fields), the output columns with their aliases,
/// the tables, the joins (nested as Access nests them: each join takes the tables joined so far on its left),
/// WHERE, GROUP BY, HAVING and ORDER BY. Other kinds of query get their kind and a `problem` saying they do not
/// return rows; queries that refer to other database files get a problem too.
class SavedQueryBuilder {
public:
    static SavedQuery Build(std::string name, const std::vector<SavedQueryRow>& rows);
};

}  // namespace vorlix::db
