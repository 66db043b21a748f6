// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>

#include "core/util/Result.h"

namespace vorlix::db {

/// Turns one statement written in the Access SQL dialect into SQL that SQLite runs with the functions of
/// `AccessSqlFunctions` registered. Both kinds of database file get the same translation, so one SQL text works on
/// both.
///
/// What changes:
/// - [bracketed] and `quoted` names become "double-quoted" names; "double-quoted" and 'single-quoted' texts become
///   'single-quoted' texts; #date# literals become date texts ("YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS");
/// - True and Yes become -1 (Access's True; 1 for SQLite files, whose booleans are 1), False and No become 0;
///   DISTINCTROW becomes DISTINCT; WITH OWNERACCESS OPTION is dropped;
/// - SELECT TOP n becomes LIMIT n at the end of that select (a select inside a UNION is wrapped so that its limit
///   stays its own);
/// - the operators & (text concatenation, Null-tolerant), ^, \, Mod, + - * and / become calls of access_concat,
///   access_pow, access_intdiv, access_mod, access_add, access_sub, access_mul and access_div with the operands
///   Access gives them (so "/" divides in floating point, "+" joins texts, dates take days, money stays exact);
///   Sum becomes the exact access_sum;
/// - the Access functions (IIf, Nz, Mid, Left, Right, Len, UCase, LCase, Trim, InStr, Val, Int, CStr, CDbl, CLng,
///   Format, Now, Date, Year, Month, Day, CCur, CDate and some more) become their access_* implementations;
/// - UPDATE a INNER JOIN b ON c SET a.x = ... [WHERE w] becomes UPDATE a SET x = ... FROM b WHERE (c) AND (w);
///   DELETE a.* FROM a ... becomes DELETE FROM a ...; SELECT ... INTO t FROM ... becomes CREATE TABLE t AS SELECT.
/// LIKE patterns need no change: the registered like() reads both the * ? # wildcards and % _.
///
/// Fails, with a message that names the statement and the reason, on what has no SQLite equivalent: crosstab
/// queries (TRANSFORM ... PIVOT), PARAMETERS declarations, TOP n PERCENT, tables in other files (IN '...'),
/// form references (Forms!x), outer joins in UPDATE, more than one statement, and text that does not tokenise.
class AccessSqlTranslator {
public:
    /// The kind of file the statement runs on.
    enum class Target { AccessFile, SqliteFile };
    static Result<std::string> Translate(std::string_view sql, Target target = Target::AccessFile);
};

}  // namespace vorlix::db
