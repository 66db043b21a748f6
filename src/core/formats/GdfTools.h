// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// ASEG-GDF tools of the workspace: the field list of a definition file, name lists, labelling a data file from
// its definition file and writing a table as a GDF pair.

#include <string>
#include <vector>

#include "core/table/StringGrid.h"
#include "core/util/Result.h"

namespace vorlix {

class FileGrid;

/// The field list of a table read from a definition file: headings "No", "Field", "Format", "Width", "Prec",
/// "Start", "End", "Range" and one row per field with its running character positions (from 1).
StringGrid DfnFieldList(const FileGrid& table);

/// Writes the field names, one a line, to the table's directory + base name + ".nam"; returns that name.
Result<std::string> SaveNamFile(const FileGrid& table);

/// Reads the companion definition (directory + base name + ".dfn") and, when it names at least one field, puts
/// the names as a comma-text first line in front of the table's lines and parses again. False, with the table
/// unchanged, when there is no such definition or it names no field.
bool TryDfnLoad(FileGrid& table);

/// One definition line per column ("DEFN n ST=RECD,RT=;name:format..." from the column's statistics).
std::vector<std::string> GdfDefinitionLines(FileGrid& table);

/// Writes the table as a GDF pair: the data rows in fixed format to `dataFile` and the definition lines to the
/// same directory and base name with ".dfn". Refuses to write over the table's own file. Returns the ".dfn"
/// name.
Result<std::string> SaveGdf(FileGrid& table, const std::string& dataFile);

}  // namespace vorlix
