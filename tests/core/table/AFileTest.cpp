// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <algorithm>

#include "TableTestSupport.h"
#include "TestSupport.h"
#include "core/table/AFile.h"

namespace vorlix {
namespace {

// One row per name: the input, then each part AFile is expected to split it into.
struct NameCase {
    const char* name;
    const char* drive;
    const char* directory;
    const char* pathNoDrive;
    const char* fileName;
    const char* baseName;
    const char* extension;
};

TEST(AFile, SplitsWindowsAndUnixNames)
{
    // A drive is taken only from a "C:" prefix. Directories keep their trailing separator. The
    // base name and extension split at the last dot, so "line.2.tem" gives "line.2" and ".tem". A
    // name without a dot has neither. A UNC prefix stays in the directory with no drive.
    const NameCase cases[] = {
        {"C:\\data\\survey.csv", "C:", "C:\\data\\", "\\data\\", "survey.csv", "survey", ".csv"},
        {"/home/u/line.2.tem", "", "/home/u/", "/home/u/", "line.2.tem", "line.2", ".tem"},
        {"maps\\roads.tab", "", "maps\\", "maps\\", "roads.tab", "roads", ".tab"},
        {"README", "", "", "", "README", "", ""},  // no dot: no base name and no extension
        {"\\\\server\\share\\a.dat", "", "\\\\server\\share\\", "\\\\server\\share\\", "a.dat", "a", ".dat"},
        {"", "", "", "", "", "", ""},
    };
    // None of these names exist, so nothing is found, nothing is resolved and the size is 0.
    for (const NameCase& c : cases) {
        const AFile file(c.name);
        EXPECT_EQ(file.drive, c.drive) << c.name;
        EXPECT_EQ(file.directory, c.directory) << c.name;
        EXPECT_EQ(file.pathNoDrive, c.pathNoDrive) << c.name;
        EXPECT_EQ(file.fileName, c.fileName) << c.name;
        EXPECT_EQ(file.baseName, c.baseName) << c.name;
        EXPECT_EQ(file.extension, c.extension) << c.name;
        EXPECT_FALSE(file.found) << c.name;
        EXPECT_EQ(file.resolvedName, "") << c.name;
        EXPECT_EQ(file.Size(), 0U) << c.name;
    }
}

TEST(AFile, FactsAndTheLastExistingCandidate)
{
    test::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "sub");
    test::WriteBytes(folder / "sub" / "a.dat", "12345");
    test::WriteBytes(folder / "sub" / "a.dat.tab", "");
    test::WriteBytes(folder / "b", "");
    test::WriteBytes(folder / "b.tab", "");
    const std::string base = (folder.path() / "").string();

    const AFile absolute((folder / "sub" / "a.dat").string(), base);
    EXPECT_TRUE(absolute.exists);
    EXPECT_TRUE(absolute.directoryExists);
    EXPECT_TRUE(absolute.tabExists);
    EXPECT_FALSE(absolute.existsInBase);  // the base folder only applies to relative names
    // Both a.dat and a.dat.tab exist. The last existing candidate is the .tab, so it wins over the
    // file itself.
    EXPECT_EQ(absolute.resolvedName, (folder / "sub" / "a.dat").string() + ".tab");
    EXPECT_EQ(absolute.Size(), 5U);
    // "yyyymmdd_hhnnss"
    const std::string& date = absolute.dateText;
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The date is fifteen characters, eight digits, an underscore and six digits, checked by shape
    // only.
    EXPECT_TRUE(date.size() == 15 && date[8] == '_' && digits(date.substr(0, 8)) && digits(date.substr(9))) << date;

    // Relative, with a backslash: found through the base folder, resolved to the last existing candidate.
    const AFile relative("sub\\a.dat", base);
    // The relative name does not exist against the working folder. It is found only by prefixing
    // the base, and the resolved name keeps the backslash as given.
    EXPECT_FALSE(relative.exists);
    EXPECT_TRUE(relative.existsInBase);
    EXPECT_TRUE(relative.tabExistsInBase);
    EXPECT_TRUE(relative.found);
    EXPECT_EQ(relative.resolvedName, base + "sub\\a.dat.tab");

    const AFile onlyTabInBase("b", base);
    EXPECT_TRUE(onlyTabInBase.existsInBase);
    EXPECT_EQ(onlyTabInBase.resolvedName, base + "b.tab");

    // A folder counts as a directory but not as an existing file, and it resolves to its own name.
    const AFile folderName(folder.path().string());
    EXPECT_TRUE(folderName.isDirectory);
    EXPECT_FALSE(folderName.exists);
    EXPECT_EQ(folderName.resolvedName, folder.path().string());

    const AFile missing("nowhere/x.csv", base);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.dateText, "");
    // When nothing exists, ExistingDirectory falls back to the base folder.
    EXPECT_EQ(missing.ExistingDirectory(), base);
}

}  // namespace
}  // namespace vorlix
