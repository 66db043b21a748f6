// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <sstream>

#include "cli/CliCommand.h"
#include "core/util/Version.h"

namespace vorlix::cli {
namespace {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

CliRun RunArgs(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(Cli, HelpListsEveryCommand)
{
    const CliRun help = RunArgs({"help"});
    EXPECT_EQ(help.code, 0);
    for (const CliCommand& command : AllCommands().All())
        EXPECT_NE(help.out.find("  " + command.name), std::string::npos) << command.name;
}

TEST(Cli, VersionPrintsTheProgramVersion)
{
    const CliRun version = RunArgs({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "Vorlix " + VersionText() + "\n");
}

TEST(Cli, UnknownOrMissingCommandIsAUsageError)
{
    const CliRun unknown = RunArgs({"frobnicate"});
    EXPECT_EQ(unknown.code, kUsageError);
    EXPECT_NE(unknown.err.find("unknown command 'frobnicate'"), std::string::npos);
    EXPECT_TRUE(unknown.out.empty());
    EXPECT_EQ(RunArgs({}).code, kUsageError);
}

}  // namespace
}  // namespace vorlix::cli
