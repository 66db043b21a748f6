// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/util/FileSystem.h"

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <optional>
#include <random>
#include <vector>

#include "core/util/Numbers.h"

namespace vorlix {

// Each thread seeds its own generator once from random_device, so threads share no state. The
// alphabet has 36 symbols; sizeof counts the terminating NUL, hence the minus one. The eight
// characters are the length RemoveStaleTemporaries requires after the dash.
std::string RandomFileSuffix()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 8; ++i) suffix += kAlphabet[generator() % (sizeof(kAlphabet) - 1)];
    return suffix;
}

namespace {

long CurrentProcessId()
{
#if defined(_WIN32)
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

// False only when the process is known to be gone.
bool ProcessMayRun(long id)
{
#if defined(_WIN32)
    (void)id;
    // On Windows no process is ever known to be gone, so no temporary is removed there.
    return true;
#else
    // Ids of zero and below count as gone, because kill would address a process group or every
    // process for them.
    if (id <= 0) return false;
    // Signal 0 only tests for the process. ESRCH means none exists, while other errors, such as
    // EPERM for another user's process, count as running.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
#endif
}

std::filesystem::path FolderOf(const std::filesystem::path& target)
{
    // A bare file name has no parent, so the current folder is used.
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

std::string TemporaryPrefix(const std::filesystem::path& target)
{
    return "." + target.filename().string() + ".tmp-";
}

}  // namespace

std::filesystem::path TemporarySiblingPath(const std::filesystem::path& target)
{
    // Example: "data/out.csv" in process 1234 gives "data/.out.csv.tmp-1234-" followed by eight
    // random characters.
    return FolderOf(target) / (TemporaryPrefix(target) + std::to_string(CurrentProcessId()) + "-" + RandomFileSuffix());
}

void RemoveStaleTemporaries(const std::filesystem::path& target)
{
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    // The error_code overloads keep the scan from throwing, and it stops at the first error.
    for (std::filesystem::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        // Example: rest "1234-ab12cd34" has its dash at 4, and 13 - 4 - 1 = 8 characters follow
        // it.
        if (dash == std::string::npos || rest.size() - dash - 1 != 8) continue;
        const std::optional<std::int32_t> id = ParseDecimalInteger(rest.substr(0, dash));
        // Temporaries of the calling process are kept, since it still runs. Paths are collected
        // first and removed after the scan, so the folder does not change while it is iterated.
        if (id && !ProcessMayRun(*id)) stale.push_back(it->path());
    }
    for (const std::filesystem::path& path : stale) std::filesystem::remove_all(path, ec);
}

std::FILE* OpenFileExclusive(const std::filesystem::path& path)
{
#if defined(_WIN32)
    // The "x" flag makes the open fail when the name exists, so two writers cannot both take one
    // temporary name. Windows takes the wide path.
    return _wfopen(path.c_str(), L"wbx");
#else
    return std::fopen(path.c_str(), "wbx");
#endif
}

std::FILE* OpenFileForReading(const std::filesystem::path& path)
{
#if defined(_WIN32)
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

bool SyncFileToDisk(std::FILE* file)
{
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#else
    // Only data the system already holds is synced. Anything still in the stream's own buffer must
    // be flushed with fflush first.
    return fsync(fileno(file)) == 0;
#endif
}

}  // namespace vorlix
