// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/db/BrowserCommandLine.h"

namespace vorlix::db {
namespace {

using Action = BrowserCommandLine::Action;

// name labels the case in test output, both through PrintTo and through the test-name generator
// below.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> parameters;
    Action action;
    std::string path;
    std::string switches;
};

// googletest picks up this overload, so a failing case prints its name instead of the struct's raw
// bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrowserCommandLineCases : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(BrowserCommandLineCases, SplitsSwitchesFromThePath)
{
    const CommandLineCase& c = GetParam();
    // Parse takes the parameters already split at blanks, as the shell passes them.
    const BrowserCommandLine line = BrowserCommandLine::Parse(c.parameters);
    EXPECT_EQ(line.action(), c.action);
    EXPECT_EQ(line.path(), c.path);
    EXPECT_EQ(line.switchText(), c.switches);
    // HasSwitches must agree with whether any switch text was collected.
    EXPECT_EQ(line.HasSwitches(), !c.switches.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, BrowserCommandLineCases,
    ::testing::Values(
        CommandLineCase{"Nothing", {}, Action::OpenStartupFolder, "", ""},
        CommandLineCase{"CloseOnly", {"/close"}, Action::Nothing, "", "/close "},
        CommandLineCase{"AccessFile", {"/surveys/a.mdb"}, Action::OpenDatabase, "/surveys/a.mdb", ""},
        CommandLineCase{"CapitalExtension", {"C:\\surveys\\A.ACCDB"}, Action::OpenDatabase, "C:\\surveys\\A.ACCDB", ""},
        CommandLineCase{"SqliteFile", {"em.sqlite"}, Action::OpenDatabase, "em.sqlite", ""},
        CommandLineCase{"PathSplitAtItsBlank",
                        {"/home/geo/EM", "survey/inversions.mdb"},
                        Action::OpenDatabase,
                        "/home/geo/EM survey/inversions.mdb",
                        ""},
        CommandLineCase{"SwitchesAreLowerCasedInOrder",
                        {"/FIXDTM", "a.mdb", "/Close"},
                        Action::OpenDatabase,
                        "a.mdb",
                        "/fixdtm /close "},
        CommandLineCase{"SqlText", {"/FixDtm", "queries/Q.SQL"}, Action::LoadSql, "queries/Q.SQL", "/fixdtm "},
        CommandLineCase{"OtherFileIgnored", {"notes.txt"}, Action::Nothing, "notes.txt", ""},
        CommandLineCase{"BlanksOnly", {" ", ""}, Action::Nothing, "", ""}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST(BrowserCommandLine, AnExistingRootPathIsNotASwitch)
{
    vorlix::test::TemporaryFolder folder;
    // A folder at the top of the file system looks like a switch; one that exists is taken as the path.
    const std::string existing = "/" + folder.path().parent_path().filename().string();
    // A parameter starting with "/" is a switch unless it names a path that exists. The later
    // "/close" is still collected as a switch.
    const BrowserCommandLine line = BrowserCommandLine::Parse({existing, "/close"});
    EXPECT_EQ(line.path(), existing);
    EXPECT_EQ(line.switchText(), "/close ");
}

// RunsFixDtm and Closes look for substrings of the switch text. "/verbose" therefore counts as a
// switch but turns on neither.
TEST(BrowserCommandLine, SwitchTestsAreSubstringTests)
{
    const BrowserCommandLine both = BrowserCommandLine::Parse({"/fixdtm", "/close"});
    EXPECT_TRUE(both.RunsFixDtm());
    EXPECT_TRUE(both.Closes());
    const BrowserCommandLine neither = BrowserCommandLine::Parse({"/verbose"});
    EXPECT_TRUE(neither.HasSwitches());
    EXPECT_FALSE(neither.RunsFixDtm());
    EXPECT_FALSE(neither.Closes());
}

// The kind comes from the extension alone, ignoring case. .db counts as a database, .csv has a
// kind of its own, and a name with no extension is Other.
TEST(BrowserCommandLine, FileKindsByExtensionWithoutCase)
{
    EXPECT_EQ(BrowserCommandLine::FileKindOf("a.MDB"), BrowserFileKind::Database);
    EXPECT_EQ(BrowserCommandLine::FileKindOf("a.AccDB"), BrowserFileKind::Database);
    EXPECT_EQ(BrowserCommandLine::FileKindOf("a.db"), BrowserFileKind::Database);
    EXPECT_EQ(BrowserCommandLine::FileKindOf("Q.SQL"), BrowserFileKind::Sql);
    EXPECT_EQ(BrowserCommandLine::FileKindOf("holes.Csv"), BrowserFileKind::Csv);
    EXPECT_EQ(BrowserCommandLine::FileKindOf("grid.grd"), BrowserFileKind::Other);
    EXPECT_EQ(BrowserCommandLine::FileKindOf("README"), BrowserFileKind::Other);
}

}  // namespace
}  // namespace vorlix::db
