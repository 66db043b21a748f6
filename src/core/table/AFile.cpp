// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/AFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/table/TextMatch.h"
#include "core/util/LocalTime.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// A drive is an ASCII letter followed by ":" at the very start, so "C:\data\a.dat" and "d:a.dat"
// have one, and "1:x" does not.
bool HasDrive(std::string_view name)
{
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

bool IsRelative(std::string_view name)
{
    // An empty name is not relative, so the constructor never joins a base folder to it.
    return !name.empty() && !IsSeparator(name[0]) && !HasDrive(name);
}

bool IsFile(const std::string& name)
{
    std::error_code ec;
    // Errors go to `ec` rather than being thrown, so a missing or unreadable path simply gives
    // false.
    return !name.empty() && fs::is_regular_file(fs::path(AFile::NativePath(name)), ec);
}

bool IsFolder(const std::string& name)
{
    std::error_code ec;
    return !name.empty() && fs::is_directory(fs::path(AFile::NativePath(name)), ec);
}

std::string ModificationText(const std::string& name)
{
    std::error_code ec;
    const auto stamp = fs::last_write_time(fs::path(AFile::NativePath(name)), ec);
    if (ec) return {};
    // The file clock is converted to the system clock to get a time_t for LocalTime; any failure
    // along the way yields an empty text.
    const auto system = std::chrono::file_clock::to_sys(stamp);
    const std::optional<std::tm> local = LocalTime(std::chrono::system_clock::to_time_t(system));
    if (!local) return {};
    char text[32];
    // tm counts years from 1900 and months from 0, so 5 March 2024 09:07:01 becomes
    // "20240305_090701".
    std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d", local->tm_year + 1900, local->tm_mon + 1,
                  local->tm_mday, local->tm_hour, local->tm_min, local->tm_sec);
    return text;
}

}  // namespace

std::string AFile::NativePath(std::string_view name)
{
    std::string native(name);
#ifndef _WIN32
    for (char& c : native) {
        if (c == '\\') c = '/';
    }
#endif
    return native;
}

std::optional<std::string> AFile::ExistingFileIgnoringCase(const std::string& name)
{
    if (IsFile(name)) return name;
    const auto [folder, file] = SplitPath(name);
    if (file.empty()) return std::nullopt;
    std::error_code ec;
    // An empty folder part is searched as "."; a match is returned with the folder exactly as
    // given, so "A.DAT" may yield "a.dat".
    const fs::path native(NativePath(folder.empty() ? "." : folder));
    // The loop ends at the first error, including a folder that cannot be opened, and then gives
    // nullopt.
    for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        // The first entry in directory order that matches wins when several names differ only in
        // case.
        if (EqualsIgnoringCase(candidate, file) && it->is_regular_file(ec)) return folder + candidate;
    }
    return std::nullopt;
}

std::pair<std::string, std::string> AFile::SplitPath(std::string_view name)
{
    std::size_t cut = name.size();
    while (cut > 0 && !IsSeparator(name[cut - 1])) --cut;
    return {std::string(name.substr(0, cut)), std::string(name.substr(cut))};
}

std::pair<std::string, std::string> AFile::SplitExtension(std::string_view fileName)
{
    // The split is at the last dot: "a.b.tab" gives "a.b" and ".tab", and ".tab" gives "" and
    // ".tab".
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return {};
    return {std::string(fileName.substr(0, dot)), std::string(fileName.substr(dot))};
}

AFile::AFile(std::string name, std::string base) : fullName(std::move(name)), baseDirectory(std::move(base))
{
    std::tie(directory, fileName) = SplitPath(fullName);
    std::tie(baseName, extension) = SplitExtension(fileName);
    if (HasDrive(directory)) {
        drive = directory.substr(0, 2);
        pathNoDrive = directory.substr(2);
    } else {
        pathNoDrive = directory;
    }

    isDirectory = IsFolder(fullName);
    exists = IsFile(fullName);
    directoryExists = IsFolder(directory);
    tabExists = IsFile(fullName + ".tab");
    // The base folder only applies to relative names; joined to an absolute one it would name a different file.
    std::string inBase;
    if (!baseDirectory.empty() && IsRelative(fullName)) {
        inBase = baseDirectory;
        // A relative name never starts with a separator, so one backslash is added whenever the
        // base lacks a trailing one; NativePath turns it into "/" outside Windows.
        if (!IsSeparator(inBase.back())) inBase += IsSeparator(fullName.front()) ? "" : "\\";
        inBase += fullName;
        existsInBase = IsFile(inBase);
        tabExistsInBase = IsFile(inBase + ".tab");
    }
    // Each later assignment overrides the earlier ones, so a ".tab" found in the base folder takes
    // precedence over every other hit.
    if (isDirectory || exists) resolvedName = fullName;
    if (tabExists) resolvedName = fullName + ".tab";
    if (existsInBase) resolvedName = inBase;
    if (tabExistsInBase) resolvedName = inBase + ".tab";
    found = isDirectory || exists || tabExists || existsInBase || tabExistsInBase;
    // Only the name itself is dated; hits in the base folder or on ".tab" leave `dateText` empty.
    if (exists || isDirectory) dateText = ModificationText(fullName);
}

std::uint64_t AFile::Size() const
{
    // A failed lookup also caches 0, so later calls do not retry.
    if (!size_) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(fs::path(NativePath(fullName)), ec);
        size_ = ec ? 0 : static_cast<std::uint64_t>(size);
    }
    return *size_;
}

std::string AFile::ExistingDirectory() const
{
    if (directoryExists) return directory;
    if (IsFolder(baseDirectory)) return baseDirectory;
    std::error_code ec;
    std::string current = fs::current_path(ec).string();
    // The separator is appended so that the current folder ends in one, as `directory` does.
    if (!current.empty() && !IsSeparator(current.back())) current += static_cast<char>(fs::path::preferred_separator);
    return current;
}

}  // namespace vorlix
