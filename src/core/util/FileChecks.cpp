// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/util/FileChecks.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path)
{
    return "\"" + path.string() + "\"";
}

// Asks the system whether this process may write (mode 2 or W_OK) or read (mode 4 or R_OK) the
// path. On failure errno holds the reason, which InputFileProblem reports.
bool ProcessMay(const fs::path& path, bool write)
{
#if defined(_WIN32)
    return _waccess(path.c_str(), write ? 2 : 4) == 0;
#else
    return ::access(path.c_str(), write ? W_OK : R_OK) == 0;
#endif
}

}  // namespace

bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    // A path that is missing, or whose existence cannot be checked, makes the answer false before
    // equivalent is ever called.
    if (!fs::exists(a, ec) || !fs::exists(b, ec)) return false;
    // equivalent() compares the device and file number of what each path resolves to.
    const bool same = fs::equivalent(a, b, ec);
    // An error from equivalent also gives false, so a path that cannot be compared is never taken
    // for an input.
    return !ec && same;
}

Status RefuseInputAsOutput(const fs::path& output, std::span<const fs::path> inputs)
{
    // The first matching input ends the loop, and an empty input list always gives Ok.
    for (const fs::path& input : inputs) {
        if (SameFile(output, input))
            return Status::Error("Cannot write " + Quoted(output) + ": it is the input file " + Quoted(input) +
                                 "; nothing was written.");
    }
    return Status::Ok();
}

bool IsReadOnlyFile(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A missing file, or one whose status cannot be read, is not read-only. The caller's own
    // existence check decides about it.
    if (ec || !fs::exists(status)) return false;
    // The permission bits count even for a user (such as root) whom the system would let write anyway.
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & writable) == fs::perms::none) return true;
    // With some write bit set, the system's access check decides. For example, a file writable
    // only by its owner is read-only to other users.
    return !ProcessMay(path, true);
}

Status CheckOutputTarget(const fs::path& output, bool replaceExisting, std::string_view howToReplace)
{
    std::error_code ec;
    const fs::file_status status = fs::status(output, ec);
    // A missing output is accepted because it will be created. Any other status error is refused
    // with the system's reason.
    if (ec && ec != std::errc::no_such_file_or_directory)
        return Status::Error("Cannot write " + Quoted(output) + ": " + ec.message() + ".");
    if (!fs::exists(status)) return Status::Ok();
    if (fs::is_directory(status)) return Status::Error("Cannot write " + Quoted(output) + ": it is a directory.");
    if (!fs::is_regular_file(status))
        return Status::Error("Cannot write " + Quoted(output) + ": it is not a regular file.");
    // Read-only is checked before replaceExisting, so agreeing to replace never overrides it.
    if (IsReadOnlyFile(output))
        return Status::Error("Cannot write " + Quoted(output) + ": the file is read-only; nothing was written.");
    // Example: with howToReplace "give --force to replace it", the message ends "the file exists
    // already; give --force to replace it. Nothing was written."
    if (!replaceExisting)
        return Status::Error("Cannot write " + Quoted(output) + ": the file exists already" +
                             (howToReplace.empty() ? std::string() : "; " + std::string(howToReplace)) +
                             ". Nothing was written.");
    return Status::Ok();
}

Status CheckOutputs(std::span<const fs::path> outputs, std::span<const fs::path> inputs, bool replaceExisting,
                    std::string_view howToReplace)
{
    // Every output is checked against the inputs before any target check. An output that is also
    // an input is therefore reported as such, not as a file that exists already.
    for (const fs::path& output : outputs) {
        if (Status refused = RefuseInputAsOutput(output, inputs); !refused) return refused;
    }
    for (const fs::path& output : outputs) {
        if (Status refused = CheckOutputTarget(output, replaceExisting, howToReplace); !refused) return refused;
    }
    return Status::Ok();
}

std::optional<std::string> InputFileProblem(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        // fs::status reports a missing file as no_such_file_or_directory. Any other error gives
        // the system's message instead.
        if (ec && ec != std::errc::no_such_file_or_directory) return ec.message();
        return std::string("the file does not exist");
    }
    if (fs::is_directory(status)) return std::string("it is a directory");
    if (!fs::is_regular_file(status)) return std::string("it is not a regular file");
    // errno is the value left by the failed access check in ProcessMay.
    if (!ProcessMay(path, false)) return std::string(std::strerror(errno));
    return std::nullopt;
}

Status CheckInputFile(const fs::path& path)
{
    // Example: a folder "data" gives "Cannot open \"data\": it is a directory."
    if (const std::optional<std::string> problem = InputFileProblem(path))
        return Status::Error("Cannot open " + Quoted(path) + ": " + *problem + ".");
    return Status::Ok();
}

}  // namespace vorlix
