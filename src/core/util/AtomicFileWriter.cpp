// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/util/AtomicFileWriter.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/util/FileChecks.h"
#include "core/util/FileSystem.h"

namespace vorlix {
namespace {

// One mebibyte of stdio buffer, set in Open, so writes reach the system in large blocks.
constexpr std::size_t kWriteBufferSize = 1 << 20;

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {}

// Without a successful Commit the temporary is removed here and the target is left as it was.
AtomicFileWriter::~AtomicFileWriter()
{
    Discard();
}

Status AtomicFileWriter::Failure(const std::string& reason) const
{
    return Status::Error("Cannot create file \"" + target_.string() + "\". " + reason);
}

bool AtomicFileWriter::OpenUnnamed()
{
#if defined(__linux__) && defined(O_TMPFILE)
    // Commit names the file through /proc; without it a named temporary is used from the start.
    static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
    // The /proc check runs once per process, as a static local.
    if (!procMounted) return false;
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    // The unnamed file is created in the target's own folder ("." when the target has none), so
    // Commit's rename stays on one file system.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return false;  // a file system without unnamed files: a named temporary is used instead
    // From here file_ owns the descriptor; when fdopen fails it is closed so it does not leak.
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        ::close(fd);
        return false;
    }
    unnamed_ = true;
    return true;
#else
    return false;
#endif
}

Status AtomicFileWriter::LinkUnnamed()
{
#if defined(__linux__) && defined(O_TMPFILE)
    // linkat cannot replace an existing file, so the finished file gets a temporary name that Commit renames over
    // the target.
    const std::string self = "/proc/self/fd/" + std::to_string(::fileno(file_));
    // Each attempt tries a new sibling name; EEXIST means the name is taken and another is tried,
    // any other error ends the commit.
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary_ = TemporarySiblingPath(target_);
        // AT_SYMLINK_FOLLOW makes linkat link the open file behind the /proc entry, not the entry
        // itself.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0) return Status::Ok();
        const int error = errno;
        temporary_.clear();
        if (error != EEXIST) return Failure(std::strerror(error));
    }
    return Failure(std::strerror(EEXIST));
#else
    return Failure("The file was not opened.");
#endif
}

Status AtomicFileWriter::Open()
{
    // Open may be called again: an earlier temporary is dropped and the stored write error cleared
    // first.
    Discard();
    writeError_ = 0;
    std::error_code ec;
    if (std::filesystem::is_directory(target_, ec)) return Failure("It is a folder.");
    if (IsReadOnlyFile(target_)) return Failure("The file is read-only.");
    if (OpenUnnamed()) {
        std::setvbuf(file_, nullptr, _IOFBF, kWriteBufferSize);
        return Status::Ok();
    }
    // Stale named temporaries are removed only on this path.
    RemoveStaleTemporaries(target_);
    for (int attempt = 0; attempt < 16 && file_ == nullptr; ++attempt) {
        temporary_ = TemporarySiblingPath(target_);
        file_ = OpenFileExclusive(temporary_);
        // The loop goes on only while the failure is EEXIST, so errno read below comes from the
        // last failed open.
        if (file_ == nullptr && errno != EEXIST) break;
    }
    if (file_ == nullptr) {
        const int error = errno;
        temporary_.clear();
        return Failure(std::strerror(error));
    }
    std::setvbuf(file_, nullptr, _IOFBF, kWriteBufferSize);
    return Status::Ok();
}

bool AtomicFileWriter::Write(std::string_view bytes)
{
    // After one failed write every later write is refused, keeping the first error for Commit.
    if (file_ == nullptr || writeError_ != 0) return false;
    if (bytes.empty()) return true;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        // fwrite need not set errno, so EIO stands in when it is zero and Commit still sees a
        // failure.
        writeError_ = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

Status AtomicFileWriter::Commit()
{
    if (file_ == nullptr) return Failure("The file was not opened.");
    int error = writeError_;
    // Each step runs only while nothing has failed: flush, sync to disk, then link, so the data is
    // on disk before a name makes it visible.
    if (error == 0 && std::fflush(file_) != 0) error = errno;
    if (error == 0 && !SyncFileToDisk(file_)) error = errno;
    if (error == 0 && unnamed_) {
        if (Status linked = LinkUnnamed(); !linked) {
            // Discard closes the unnamed file, which then vanishes with its descriptor.
            Discard();
            return linked;
        }
    }
    // The file is always closed, but its error is kept only when nothing failed earlier, so the
    // first error is reported.
    if (std::fclose(file_) != 0 && error == 0) error = errno;
    file_ = nullptr;
    unnamed_ = false;
    if (error != 0) {
        Discard();
        return Failure(std::strerror(error));
    }

    std::error_code ec;
    // Keep the permissions of a file we replace.
    const auto targetStatus = std::filesystem::status(target_, ec);
    if (!ec && std::filesystem::exists(targetStatus))
        std::filesystem::permissions(temporary_, targetStatus.permissions(), ec);
    // The rename replaces the target in one step; on failure the temporary is removed and the
    // target is untouched.
    std::filesystem::rename(temporary_, target_, ec);
    if (ec) {
        Discard();
        return Failure(ec.message());
    }
    // Clearing the path keeps the destructor's Discard from removing the renamed file, which is
    // now the target.
    temporary_.clear();
    return Status::Ok();
}

void AtomicFileWriter::Discard()
{
    if (file_ != nullptr) {
        std::fclose(file_);  // an unnamed temporary disappears with its last descriptor
        file_ = nullptr;
    }
    unnamed_ = false;
    if (!temporary_.empty()) {
        std::error_code ec;
        std::filesystem::remove(temporary_, ec);
        temporary_.clear();
    }
}

Status WriteFileAtomically(const std::filesystem::path& target, std::string_view contents)
{
    AtomicFileWriter writer(target);
    if (Status opened = writer.Open(); !opened) return opened;
    // The result of Write is not checked, since Commit reports a stored write error.
    writer.Write(contents);
    return writer.Commit();
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path)
{
    std::FILE* file = OpenFileForReading(path);
    if (file == nullptr) return Status::Error("Cannot open file \"" + path.string() + "\". " + std::strerror(errno));
    std::string contents;
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    // errno is saved before fclose, which may change it.
    const int error = errno;
    std::fclose(file);
    if (failed) return Status::Error("Cannot read file \"" + path.string() + "\". " + std::strerror(error));
    return contents;
}

}  // namespace vorlix
