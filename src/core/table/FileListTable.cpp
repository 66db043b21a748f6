// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/FileListTable.h"

#include <cinttypes>
#include <cstdio>

#include "core/table/AFile.h"

namespace vorlix {

// The first four fields of this heading line up with the four name fields that FileListLine quotes
// when the full name holds a blank.
std::string FileListHeading()
{
    return "Link,Drive,Path,File,FileNoExt,Ext,Date,Size";
}

std::string FileListLine(const AFile& file)
{
    // One blank anywhere in the full name quotes all four name fields, including those without a
    // blank; drive, extension, date and size are never quoted.
    const bool quoted = file.fullName.find(' ') != std::string::npos;
    const auto field = [quoted](const std::string& text) { return quoted ? "\"" + text + "\"" : text; };
    std::string line = field(file.fullName);
    line += ',' + file.drive;
    line += ',' + field(file.pathNoDrive);
    line += ',' + field(file.fileName);
    line += ',' + field(file.baseName);
    line += ',' + file.extension;
    line += ',' + file.dateText;
    char size[32];
    // The leading comma is part of the format; PRIu64 prints the 64-bit size the same way on every
    // platform, and 32 bytes hold its at most 20 digits.
    std::snprintf(size, sizeof size, ",%" PRIu64, file.Size());
    line += size;
    return line;
}

std::vector<std::string> FileListLines(const std::vector<std::string>& paths)
{
    std::vector<std::string> lines;
    // One slot for the heading and one per path, so the pushes below never reallocate.
    lines.reserve(paths.size() + 1);
    lines.push_back(FileListHeading());
    for (const std::string& path : paths) lines.push_back(FileListLine(AFile(path)));
    return lines;
}

}  // namespace vorlix
