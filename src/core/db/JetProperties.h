// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vorlix::db {

/// The column properties that change how a column's stored values are read.
struct ColumnProperties {
    std::string expression;  ///< the formula of a calculated column (Access 2010 and later); empty otherwise
    int resultType = 0;      ///< a calculated column's result type (a Jet column type code)
};

/// Reads the property blob ("LvProp" of MSysObjects) of a Jet 4 or ACE table: a "MR2" signature, a chunk of
/// property names and one chunk of properties per column. Every length is checked against the blob, so a damaged
/// blob ends the parse early instead of running on (libmdb's own parser loops forever on a zero record length).
class JetProperties {
public:
    /// The properties of each column, by column name.
    static std::map<std::string, ColumnProperties> ParseColumns(std::string_view blob);
};

}  // namespace vorlix::db
