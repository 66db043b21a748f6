// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlix {

/// The parts of one file name and the facts about it on disk. Names may use "\" or "/" (users' files hold
/// Windows paths); the directory keeps the separator the name itself uses. A drive ("C:") exists only for
/// Windows-style names. On other systems a name is looked up with its backslashes read as "/".
class AFile {
public:
    AFile() = default;
    explicit AFile(std::string fullName, std::string baseDirectory = "");

    std::string fullName;
    std::string drive;        ///< "C:" for a Windows-style name, else empty
    std::string directory;    ///< with its trailing separator; empty when the name has none
    std::string pathNoDrive;  ///< `directory` without the drive
    std::string fileName;     ///< with extension
    std::string baseName;     ///< without the last extension; empty when the file name has no "."
    std::string extension;    ///< the last extension with its dot; empty when the file name has no "."
    std::string baseDirectory;
    std::string resolvedName;  ///< the last existing of: fullName, fullName.tab, base/fullName, base/fullName.tab

    bool isDirectory = false;      ///< `fullName` is an existing folder
    bool exists = false;           ///< `fullName` is an existing file
    bool directoryExists = false;  ///< `directory` exists
    bool tabExists = false;        ///< `fullName` + ".tab" exists
    bool existsInBase = false;     ///< `baseDirectory` joined to a relative `fullName` is an existing file
    bool tabExistsInBase = false;  ///< the same with ".tab" appended
    bool found = false;            ///< any of the five above

    std::string dateText;  ///< modification time as "yyyymmdd_hhnnss"; empty when the file cannot be examined

    /// Size in bytes, looked up once on first request; 0 when the file cannot be examined.
    std::uint64_t Size() const;
    /// The folder to work in: `directory` when it exists, else `baseDirectory` when that exists, else the
    /// current folder.
    std::string ExistingDirectory() const;

    /// Splits a name at its last "\" or "/": the directory (with that separator) and the file name.
    static std::pair<std::string, std::string> SplitPath(std::string_view name);
    /// The base name and extension of a file name (both empty when it has no ".").
    static std::pair<std::string, std::string> SplitExtension(std::string_view fileName);
    /// `name` as this system's file functions want it (backslashes as "/" outside Windows).
    static std::string NativePath(std::string_view name);
    /// The name of an existing file that is `name` but for the case of its file name (as Windows would find
    /// it): `name` itself when it exists, else a file of its folder whose name differs only in case.
    static std::optional<std::string> ExistingFileIgnoringCase(const std::string& name);

private:
    mutable std::optional<std::uint64_t> size_;
};

}  // namespace vorlix
