// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

/// What a file holds, as far as the program is concerned.
enum class FileKind {
    Table,  ///< text that loads into a table (delimited text, LAS, ASEG-GDF, TEM)
    Grid,   ///< a grid (Geosoft, ER Mapper)
};

/// One format as the file dialogs, drops and the command line's help list it.
struct FileFormatEntry {
    FileKind kind;
    std::string_view name;
    std::span<const std::string_view> patterns;
};

/// The one registry of file formats: which kind and format a file is, and the list every file dialog, drop
/// target and `vorlix-cli help` shows.
class FileFormats {
public:
    /// Every format of `kind`, in the order the registries try them.
    static std::vector<FileFormatEntry> Entries(FileKind kind);
    /// A grid when a grid format recognises the file's contents or its name; otherwise a table (any file can be
    /// read as text).
    static FileKind KindOf(const std::string& fileName);
    /// The name of the format the file would be read in.
    static std::string FormatNameOf(const std::string& fileName);
    /// True when `fileName`'s name matches one of the patterns of a format of `kind`.
    static bool NameMatches(FileKind kind, const std::string& fileName);
    /// The formats as lines of text ("  LAS well log: *.las"), tables then grids, for the command line's help.
    static std::string Describe();
};

}  // namespace vorlix
