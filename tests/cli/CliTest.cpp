// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "CliRun.h"
#include "cli/CliCommand.h"
#include "core/util/Version.h"

namespace vorlix::cli {
namespace {

using test::CliOutcome;
// The function decays to a pointer, so this alias calls the same in-process command runner under a
// shorter name.
const auto RunArgs = test::RunCliCommand;

TEST(Cli, HelpListsEveryCommand)
{
    const CliOutcome help = RunArgs({"help"});
    EXPECT_EQ(help.code, 0);
    // Each registered command has to appear in the help text after two spaces of indentation. A
    // command added to AllCommands without a help line fails here.
    for (const CliCommand& command : AllCommands().All())
        EXPECT_NE(help.out.find("  " + command.name), std::string::npos) << command.name;
}

TEST(Cli, VersionPrintsTheProgramVersion)
{
    const CliOutcome version = RunArgs({"--version"});
    EXPECT_EQ(version.code, 0);
    // The version line is compared exactly, including its single trailing newline.
    EXPECT_EQ(version.out, "Vorlix " + VersionText() + "\n");
}

TEST(Cli, UnknownOrMissingCommandIsAUsageError)
{
    const CliOutcome unknown = RunArgs({"frobnicate"});
    EXPECT_EQ(unknown.code, kUsageError);
    EXPECT_NE(unknown.err.find("unknown command 'frobnicate'"), std::string::npos);
    EXPECT_TRUE(unknown.out.empty());
    // An empty argument list, with no command at all, gets the same usage exit code as an unknown
    // command.
    EXPECT_EQ(RunArgs({}).code, kUsageError);
}

}  // namespace
}  // namespace vorlix::cli
