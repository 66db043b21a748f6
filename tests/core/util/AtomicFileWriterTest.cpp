// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

std::size_t EntriesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(AtomicFileWriter, ReplacesTheTargetOnlyOnCommit)
{
    test::TemporaryFolder folder;
    const fs::path target = folder / "out.csv";
    ASSERT_TRUE(WriteFileAtomically(target, "old\r\n"));

    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.Open());
    writer.Write("new ");
    writer.Write("content");
    EXPECT_EQ(ReadWholeFile(target).value(), "old\r\n");  // readers still see the old file
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadWholeFile(target).value(), "new content");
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
    EXPECT_EQ(ReadWholeFile(target).value(), "precious");
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(AtomicFileWriter, ReportsFailuresNamingTheFile)
{
    test::TemporaryFolder folder;
    const fs::path missingFolderTarget = folder / "no such folder" / "x.txt";
    const Status missing = WriteFileAtomically(missingFolderTarget, "x");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message().find("Cannot create file \"" + missingFolderTarget.string() + "\""), std::string::npos)
        << missing.message();

    const Status onFolder = WriteFileAtomically(folder.path(), "x");
    EXPECT_FALSE(onFolder);

    const Result<std::string> unreadable = ReadWholeFile(folder / "absent.txt");
    EXPECT_FALSE(unreadable);
    EXPECT_NE(unreadable.message().find("absent.txt"), std::string::npos);
}

TEST(AtomicFileWriter, KeepsPermissionsOfTheReplacedFile)
{
    test::TemporaryFolder folder;
    const fs::path target = folder / "script.sh";
    ASSERT_TRUE(WriteFileAtomically(target, "#!/bin/sh\n"));
    fs::permissions(target, fs::perms::owner_all);
    ASSERT_TRUE(WriteFileAtomically(target, "#!/bin/sh\necho\n"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace
}  // namespace vorlix
