// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/geo/ProjectionFiles.h"

#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace vorlix {

// Locates a projection list file. ExecutableDirectory finds the running program's folder for each
// platform. ShippedProjectionFileCandidates builds from it the places where the shipped list may
// be. ProjectionFileCandidates puts the stored choice and fixed Windows install paths ahead of
// those. FindProjectionFile returns the first candidate that is a regular file. Failures come back
// as an empty path or nullopt rather than as exceptions from the filesystem calls.
std::filesystem::path ExecutableDirectory()
{
    std::error_code ec;
#if defined(_WIN32)
    wchar_t buffer[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    // A result equal to the buffer size means the path was cut short, so it is treated as unknown,
    // like a result of zero.
    if (n == 0 || n >= std::size(buffer)) return {};
    return std::filesystem::path(std::wstring(buffer, n)).parent_path();
#elif defined(__APPLE__)
    char buffer[4096];
    std::uint32_t size = sizeof buffer;
    // A non-zero return means the buffer was too small; the path is then given up rather than
    // fetched again with the size reported.
    if (_NSGetExecutablePath(buffer, &size) != 0) return {};
    const std::filesystem::path exe = std::filesystem::weakly_canonical(buffer, ec);
    return ec ? std::filesystem::path() : exe.parent_path();
#else
    // /proc/self/exe links to the running executable; where it is missing, the error code makes
    // the result empty.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
#endif
}

std::vector<std::filesystem::path> ShippedProjectionFileCandidates()
{
    std::vector<std::filesystem::path> candidates;
    const std::filesystem::path exeDir = ExecutableDirectory();
    if (!exeDir.empty()) {
        candidates.push_back(exeDir / "data" / kShippedProjectionFile);
        candidates.push_back(exeDir.parent_path() / "share" / "vorlix" / kShippedProjectionFile);
    }
#ifdef VORLIX_SOURCE_DIR
    candidates.push_back(std::filesystem::path(VORLIX_SOURCE_DIR) / "data" / kShippedProjectionFile);
#endif
    return candidates;
}

std::vector<std::filesystem::path> ProjectionFileCandidates(const std::string& storedFile)
{
    std::vector<std::filesystem::path> candidates;
    candidates.emplace_back(storedFile.empty() ? std::string(kDefaultProjectionFile) : storedFile);
    // MapInfo's own list where MapInfo Professional installs it. These names are Windows paths; elsewhere they
    // simply do not exist.
    for (const char* installed : {
             "C:\\Program Files\\RivIviDiz\\DedUdov\\MAPINFOW.PRJ",
             "C:\\Program Files\\MapInfo\\Professional\\MAPINFOW.PRJ",
             "C:\\Program Files (x86)\\MapInfo\\Professional\\MAPINFOW.PRJ",
             "C:\\Program Files (x86)\\RivIviDiz\\DedUdov\\MAPINFOW.PRJ",
         })
        candidates.emplace_back(installed);
    for (std::filesystem::path& shipped : ShippedProjectionFileCandidates()) candidates.push_back(std::move(shipped));
    return candidates;
}

std::optional<std::filesystem::path> FindProjectionFile(const std::string& storedFile)
{
    for (const std::filesystem::path& candidate : ProjectionFileCandidates(storedFile)) {
        std::error_code ec;
        // The error-code overload turns a missing or unreadable candidate into false, so the
        // search moves on.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace vorlix
