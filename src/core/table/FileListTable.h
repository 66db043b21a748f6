// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <vector>

namespace vorlix {

class AFile;

/// The heading line of a file table: "Link,Drive,Path,File,FileNoExt,Ext,Date,Size".
std::string FileListHeading();

/// One line of a file table: full name, drive, folder without drive, file name, base name, extension,
/// modification time ("yyyymmdd_hhnnss") and size in bytes, joined by ","; when the full name holds a blank the
/// full name, folder, file name and base name are quoted.
std::string FileListLine(const AFile& file);

/// The heading and one line per path: the text of a file table (a pasted file list, a ".lst" file).
std::vector<std::string> FileListLines(const std::vector<std::string>& paths);

}  // namespace vorlix
