// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/FileSystem.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// Counts the direct entries of a folder, without recursing; the tests use it to show that no
// temporary file or folder is left beside the target.
std::size_t EntriesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The writer collects its output away from the target, and only Commit puts it in place, so the
// target holds either the whole old contents or the whole new contents.
TEST(AtomicFileWriter, ReplacesTheTargetOnlyOnCommit)
{
    test::TemporaryFolder folder;
    const fs::path target = folder / "out.csv";
    // The target is seeded first so that there are old contents for Commit to replace.
    ASSERT_TRUE(WriteFileAtomically(target, "old\r\n"));

    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.Open());
    writer.Write("new ");
    writer.Write("content");
    EXPECT_EQ(ReadWholeFile(target).value(), "old\r\n");  // readers still see the old file
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadWholeFile(target).value(), "new content");
    // One entry means that the folder holds only the target, under its own name.
    EXPECT_EQ(EntriesIn(folder.path()), 1u);  // no temporary file left behind
}

TEST(AtomicFileWriter, AbandonedWriteLeavesTargetAndFolderAsTheyWere)
{
    test::TemporaryFolder folder;
    const fs::path target = folder / "keep.txt";
    ASSERT_TRUE(WriteFileAtomically(target, "precious"));
    {
        AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.Open());
        writer.Write("half written");
    }  // destroyed without Commit
    // Destroying the writer without Commit must not touch the target.
    EXPECT_EQ(ReadWholeFile(target).value(), "precious");
    // The count stays at one, so the abandoned output was removed along with the writer.
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(AtomicFileWriter, ReportsFailuresNamingTheFile)
{
    test::TemporaryFolder folder;
    // The parent folder does not exist, so the file cannot be created, and the message must quote
    // the full target path.
    const fs::path missingFolderTarget = folder / "no such folder" / "x.txt";
    const Status missing = WriteFileAtomically(missingFolderTarget, "x");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message().find("Cannot create file \"" + missingFolderTarget.string() + "\""), std::string::npos)
        << missing.message();

    // A folder as the target must fail; only the failure is checked here, not its wording.
    const Status onFolder = WriteFileAtomically(folder.path(), "x");
    EXPECT_FALSE(onFolder);

    // A failed read gives a Result whose message names the file.
    const Result<std::string> unreadable = ReadWholeFile(folder / "absent.txt");
    EXPECT_FALSE(unreadable);
    EXPECT_NE(unreadable.message().find("absent.txt"), std::string::npos);
}

TEST(AtomicFileWriter, KeepsPermissionsOfTheReplacedFile)
{
    test::TemporaryFolder folder;
    const fs::path target = folder / "script.sh";
    ASSERT_TRUE(WriteFileAtomically(target, "#!/bin/sh\n"));
    // owner_all is read, write and execute for the owner only, a mode that a freshly created file
    // would not get.
    fs::permissions(target, fs::perms::owner_all);
    ASSERT_TRUE(WriteFileAtomically(target, "#!/bin/sh\necho\n"));
    // Masking with perms::all drops any extra bits, so this compares just the permission bits: the
    // replacement took over the old file's mode.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace
}  // namespace vorlix

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// While a file is being written nothing named is left beside it, so a run killed mid-way leaves nothing behind.
TEST(AtomicFileWriter, AnOpenWriterLeavesNoNamedTemporary)
{
    test::TemporaryFolder folder;
    AtomicFileWriter writer(folder / "big.png");
    ASSERT_TRUE(writer.Open());
    writer.Write(std::string(1 << 20, 'x'));
#if defined(__linux__)
    // The zero count is checked on Linux only; on other platforms only the state after Commit is
    // checked.
    EXPECT_EQ(EntriesIn(folder.path()), 0u);
#endif
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
    // 1 << 20 is 1048576 bytes, and all of them must reach the committed file.
    EXPECT_EQ(fs::file_size(folder / "big.png"), 1u << 20);
}

TEST(AtomicFileWriter, RemovesTemporariesThatKilledRunsLeft)
{
    test::TemporaryFolder folder;
    // 99999999 is above any process number the system gives out: its temporaries are left over.
    ASSERT_TRUE(WriteFileAtomically(folder / ".out.csv.tmp-99999999-abcdefgh", "left over"));
    // A leftover folder is removed as well, by the call for the target named "out".
    fs::create_directory(folder / ".out.tmp-99999999-abcdefgh");  // a table writer's folder
    // This leftover belongs to "other.csv", so neither call below may remove it.
    ASSERT_TRUE(WriteFileAtomically(folder / ".other.csv.tmp-99999999-abcdefgh", "another target's"));
    // Each call removes only leftovers whose names start with the hidden form of its own target's
    // name.
    RemoveStaleTemporaries(folder / "out.csv");
    RemoveStaleTemporaries(folder / "out");
    EXPECT_FALSE(fs::exists(folder / ".out.csv.tmp-99999999-abcdefgh"));
    EXPECT_FALSE(fs::exists(folder / ".out.tmp-99999999-abcdefgh"));
    EXPECT_TRUE(fs::exists(folder / ".other.csv.tmp-99999999-abcdefgh"));
    // A temporary of a process that runs (this one) stays.
    const fs::path ours = TemporarySiblingPath(folder / "out.csv");
    ASSERT_TRUE(WriteFileAtomically(ours, "being written"));
    RemoveStaleTemporaries(folder / "out.csv");
    EXPECT_TRUE(fs::exists(ours));
}

TEST(AtomicFileWriter, RefusesAReadOnlyTarget)
{
    test::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "keep.txt", "precious"));
    // Only read bits are left, so WriteFileAtomically must refuse with a "read-only" message
    // rather than replace the file, and the old contents stay.
    fs::permissions(folder / "keep.txt", fs::perms::owner_read | fs::perms::group_read);
    const Status refused = WriteFileAtomically(folder / "keep.txt", "replaced");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.message().find("read-only"), std::string::npos) << refused.message();
    EXPECT_EQ(ReadWholeFile(folder / "keep.txt").value(), "precious");
}

}  // namespace
}  // namespace vorlix
