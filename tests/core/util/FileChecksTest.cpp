// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TestSupport.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/FileChecks.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// SameFile goes by the file itself: dot segments, a hard link, and absolute or relative symbolic
// links all reach a.grd, while b.grd with equal contents does not count; a missing file or an
// empty path is never the same.
TEST(FileChecks, SameFileGoesByIdentityNotByName)
{
    test::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "a.grd", "a"));
    ASSERT_TRUE(WriteFileAtomically(folder / "b.grd", "a"));  // same contents, another file
    fs::create_directory(folder / "sub");
    fs::create_hard_link(folder / "a.grd", folder / "hard.grd");
    fs::create_symlink(folder / "a.grd", folder / "soft.grd");
    // The relative link text "../a.grd" is resolved from the folder that holds the link, sub, so
    // it reaches a.grd.
    fs::create_symlink("../a.grd", folder / "sub" / "relative.grd");
    struct Case {
        fs::path other;
        bool same;
    };
    const Case cases[] = {
        {folder / "a.grd", true},    {folder / "." / "a.grd", true},  {folder / "sub" / ".." / "a.grd", true},
        {folder / "hard.grd", true}, {folder / "soft.grd", true},     {folder / "sub" / "relative.grd", true},
        {folder / "b.grd", false},   {folder / "missing.grd", false}, {fs::path(), false},
    };
    // Each case is checked in both argument orders, so SameFile must give the same answer either
    // way round.
    for (const Case& c : cases) {
        EXPECT_EQ(SameFile(folder / "a.grd", c.other), c.same) << c.other;
        EXPECT_EQ(SameFile(c.other, folder / "a.grd"), c.same) << c.other;
    }

    const std::vector<fs::path> inputs = {folder / "b.grd", folder / "a.grd"};
    // soft.grd links to a.grd, the second input, so the refusal must name both the output as given
    // and the input it matches.
    const Status refused = RefuseInputAsOutput(folder / "soft.grd", inputs);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.message().find("soft.grd"), std::string::npos) << refused.message();
    EXPECT_NE(refused.message().find((folder / "a.grd").string()), std::string::npos) << refused.message();
    // A path that does not exist matches no input, so the output is allowed.
    EXPECT_TRUE(RefuseInputAsOutput(folder / "new.grd", inputs));
}

TEST(FileChecks, OutputTargets)
{
    test::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "old.txt", "x"));
    ASSERT_TRUE(WriteFileAtomically(folder / "locked.txt", "x"));
    // With only the owner read bit left, the file counts as read-only.
    fs::permissions(folder / "locked.txt", fs::perms::owner_read);
    // mkfifo makes a named pipe, which exists but is not a regular file; 0600 gives read and write
    // to the owner.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        bool replace;
        const char* refusal;  // nullptr: allowed
    };
    const Case cases[] = {
        {"new.txt", false, nullptr},
        {"old.txt", true, nullptr},
        {"old.txt", false, "exists already; give --force"},
        {"locked.txt", true, "read-only"},
        {"pipe", true, "not a regular file"},
        {".", true, "is a directory"},
    };
    for (const Case& c : cases) {
        // The third argument is the hint added after "exists already" when replacing is not
        // allowed; every refusal must also contain the full path.
        const Status status = CheckOutputTarget(folder / c.name, c.replace, "give --force");
        if (c.refusal == nullptr) {
            EXPECT_TRUE(status) << c.name << ": " << status.message();
        } else {
            ASSERT_FALSE(status) << c.name;
            EXPECT_NE(status.message().find(c.refusal), std::string::npos) << status.message();
            EXPECT_NE(status.message().find((folder / c.name).string()), std::string::npos) << status.message();
        }
    }
}

TEST(FileChecks, InputFiles)
{
    test::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "data.csv", "x"));
    ASSERT_EQ(mkfifo((folder / "pipe.csv").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* problem;  // nullptr: readable
    };
    const Case cases[] = {
        {"data.csv", nullptr},
        {"missing.csv", "the file does not exist"},
        {".", "it is a directory"},
        {"pipe.csv", "it is not a regular file"},
    };
    for (const Case& c : cases) {
        // InputFileProblem gives only the reason, or nullopt for a readable file; CheckInputFile
        // wraps the reason in a Status whose message adds the path.
        const std::optional<std::string> problem = InputFileProblem(folder / c.name);
        if (c.problem == nullptr) {
            // gtest builds the streamed text only when the check fails, so *problem is read only
            // when it holds a value.
            EXPECT_FALSE(problem) << c.name << ": " << *problem;
        } else {
            ASSERT_TRUE(problem) << c.name;
            EXPECT_EQ(*problem, c.problem);
            EXPECT_NE(CheckInputFile(folder / c.name).message().find((folder / c.name).string()), std::string::npos);
        }
    }
}

TEST(FileChecks, AnUnreadableInputSaysSo)
{
    // A root user reads files whatever their permission bits say, so the check would not hold.
    if (geteuid() == 0) GTEST_SKIP() << "running as root: a file without read permission is still readable";
    test::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "secret.csv", "x"));
    // perms::none clears every bit, and the reason expected is exactly the system's "Permission
    // denied".
    fs::permissions(folder / "secret.csv", fs::perms::none);
    ASSERT_TRUE(InputFileProblem(folder / "secret.csv"));
    EXPECT_EQ(*InputFileProblem(folder / "secret.csv"), "Permission denied");
}

}  // namespace
}  // namespace vorlix
