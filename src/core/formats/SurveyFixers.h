// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// One-off fixers for survey files.

#include <string>
#include <string_view>
#include <vector>

#include "core/util/Result.h"

namespace vorlix {

class FileGrid;

/// A latitude or longitude written as degrees, minutes and seconds ("030 15 22.5S", "-30:15:22.5") as decimal
/// degrees: negative when the text ends with "W" or "S" or begins with "-"; missing parts count as 0.
double DegreesFromDms(std::string_view text);
/// Decimal degrees as "[-]D:MM:SS.SSSSS" (seconds rounded to 0.0001 and zero-padded to 8 characters).
std::string DmsText(double degrees);

/// The heading the gravity fixer puts in front of a survey file (28 names).
const std::string& GravityHeading();
/// Reads `source` again, puts GravityHeading in front, and to every row of exactly 24 cells adds DecLat,
/// DecLong (decimal degrees, "%11.7f") and the degrees-minutes-seconds texts, rewriting the latitude and
/// longitude cells (columns 6 and 7) with ":" separators. Writes the result as comma text to `output` (never
/// over the source).
Status FixGravityFile(const std::string& source, const std::string& output);

/// Adds 6,700,000 to every cell after `labelsRow` in the columns labelled "C1Y", "C2Y", "P1Y", "P2Y" or
/// "PltPt" (without case); text that is not a number counts as 0. Columns 0 to 4 are printed "%9.1f", the
/// others "%9.2f". Returns how many columns were fixed.
int FixIpNorthings(FileGrid& table, int labelsRow);

/// One line per row from row 0: column 0 as a conductivity turned into log10 of the resistivity, " %11.5E"; a
/// value of 0 or less, or a cell that is not a number, gives " 1.00000E+05".
std::vector<std::string> LogResistivityLines(const FileGrid& table);

}  // namespace vorlix
