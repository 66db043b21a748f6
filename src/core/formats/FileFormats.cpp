// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/FileFormats.h"

#include "core/formats/TableFormats.h"
#include "core/grids/GridFormat.h"
#include "core/table/AFile.h"
#include "core/table/TextMatch.h"

namespace vorlix {

std::vector<FileFormatEntry> FileFormats::Entries(FileKind kind)
{
    std::vector<FileFormatEntry> entries;
    // Any kind other than Table lists the grid formats.
    if (kind == FileKind::Table) {
        for (const auto& format : TableFormats::All())
            entries.push_back({FileKind::Table, format->Name(), format->Patterns()});
    } else {
        for (const GridFormat* format : GridFormats::All())
            entries.push_back({FileKind::Grid, format->Name(), format->Patterns()});
    }
    return entries;
}

FileKind FileFormats::KindOf(const std::string& fileName)
{
    // Grid formats are asked with the native path; any file none of them claims counts as a table.
    return GridFormats::ForFile(AFile::NativePath(fileName)) ? FileKind::Grid : FileKind::Table;
}

std::string FileFormats::FormatNameOf(const std::string& fileName)
{
    // Grid formats are tried first, so a file a grid format claims is named as a grid even when a
    // table format would read it.
    if (const GridFormat* grid = GridFormats::ForFile(AFile::NativePath(fileName))) return std::string(grid->Name());
    return std::string(TableFormats::ForFile(fileName)->Name());
}

bool FileFormats::NameMatches(FileKind kind, const std::string& fileName)
{
    const std::string extension = AFile(fileName).extension;
    for (const FileFormatEntry& entry : Entries(kind)) {
        for (const std::string_view pattern : entry.patterns) {
            // Only "*.ext" patterns count: "*.csv" is compared, without case, as ".csv" against
            // the file's extension; other patterns never match.
            if (pattern.starts_with("*.") && EqualsIgnoringCase(extension, pattern.substr(1))) return true;
        }
    }
    return false;
}

std::string FileFormats::Describe()
{
    std::string text;
    for (const FileKind kind : {FileKind::Table, FileKind::Grid}) {
        text += kind == FileKind::Table ? "tables:\n" : "grids:\n";
        for (const FileFormatEntry& entry : Entries(kind)) {
            // Each format gives two blanks, its name, a colon and its patterns each after a blank,
            // under "tables:" or "grids:".
            text += "  " + std::string(entry.name) + ":";
            for (const std::string_view pattern : entry.patterns) text += " " + std::string(pattern);
            text += "\n";
        }
    }
    return text;
}

}  // namespace vorlix
