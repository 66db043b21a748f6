// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// The split tools: they stream a survey file's text instead of its parsed table, keep every data line's text as
// it was, and write each output atomically beside the source (or in a chosen folder). No output ever replaces
// the source or a file that existed before, except that the append option adds to an earlier split's files.

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/Result.h"

namespace vorlix {

struct SplitOutcome {
    std::vector<std::string> files;  ///< the files written, in the order they were started
    std::int64_t records = 0;        ///< data lines written
};

struct SplitByLineOptions {
    int lineColumn = -1;          ///< 0-based field of the line value (default tokeniser)
    int headerLines = 0;          ///< lines above the data ("First Data:" - 1)
    bool dropLineField = false;   ///< write the other fields joined by "," instead of the line as read
    bool append = false;          ///< add to the files of an earlier split instead of numbering new ones
    int maxRecordsPerRun = 0;     ///< above 0: at most this many records of each run of a line value
    std::string outputDirectory;  ///< empty: the source's folder
};

/// One file per run of equal line values (compared without case), named value + "_" + the source's file name;
/// when that name is taken, value + "_" + n + "_" + file name with one counter for the whole split. Every file
/// starts with the header block. Fails with "Choose a correct line field!" or "Unable to read input file!".
Result<SplitOutcome> SplitFileByLine(const std::string& source, const SplitByLineOptions& options);

/// The header block and at most `maxRecords` records of each run of a line value, in one file named base name +
/// "_100recPerLine" + extension.
Result<SplitOutcome> SaveRecordsPerLine(const std::string& source, int lineColumn, int headerLines, int maxRecords,
                                        const std::string& outputDirectory = {});

/// Cuts a point stream into lines: a new file (base name + "_Line_" + L + extension, L from 10000 in steps of 10)
/// starts at the first data line and wherever a point lies more than `threshold` from the one before (points
/// with a zero coordinate are never apart). Each data line is written as L, a blank and the line's text; the
/// header lines get "Line " in front. Fails with "Choose correct X and Y Fields" or "Unable to read input
/// file!". An existing output file is replaced only with `replaceExisting` (a run of the window replaces its
/// earlier "_Line_" files; the command line asks for --force); otherwise nothing is written and the message ends
/// with `howToReplace`.
Result<SplitOutcome> SplitByPointSeparation(const std::string& source, int xColumn, int yColumn, int headerLines,
                                            double threshold, const std::string& outputDirectory = {},
                                            bool replaceExisting = true, std::string_view howToReplace = {});

/// A line value made safe as part of a file name (separators and other characters no file name may hold become
/// "_").
std::string FileNamePart(std::string_view value);

}  // namespace vorlix
