// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "cli/CliCommand.h"
#include "cli/CliRun.h"

namespace vorlix::cli {
namespace {

using test::CliOutcome;

// A plain function wrapper around the shared runner, so every test here calls one name.
CliOutcome RunCommand(const std::vector<std::string>& args)
{
    return test::RunCliCommand(args);
}

class TableCommands : public ::testing::Test {
protected:
    // Binary mode writes the text byte for byte, with no line-end translation. The full path is
    // returned for use as a command argument.
    std::string Write(const char* name, const std::string& text)
    {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return (folder_ / name).string();
    }
    std::string Fifo(const char* name)
    {
        // The FIFO gets owner read/write only. A failure is reported but the test goes on.
        EXPECT_EQ(mkfifo((folder_ / name).c_str(), 0600), 0);
        return (folder_ / name).string();
    }
    test::TemporaryFolder folder_;
};

TEST_F(TableCommands, TablePrintsEveryRowAsCommaText)
{
    const std::string file = Write("mixed.txt", "a\tb c,\"d \"\"e\"\"\"\n\n1\t2\n");
    struct Case {
        std::vector<std::string> options;
        std::string out;
    };
    // By default a line splits on tab, space and comma, but the quoted cell keeps its inner space
    // and doubled quotes. A blank line stays as an empty row, and output uses CRLF. With --tab
    // only tabs split, so the second cell holds "b c," and the quoted text, and is requoted with
    // every quote doubled. With --comma only commas split.
    const Case cases[] = {
        {{}, "a,b,c,\"d \"\"e\"\"\"\r\n\r\n1,2\r\n"},
        {{"--tab"}, "a,\"b c,\"\"d \"\"\"\"e\"\"\"\"\"\"\"\r\n\r\n1,2\r\n"},
        {{"--comma"}, "\"a\tb c\",\"d \"\"e\"\"\"\r\n\r\n\"1\t2\"\r\n"},
        // ""e""" is an empty quoted cell, then e""" as a cell of its own
        {{"--delimiter", " "}, "\"a\tb\",\"c,\"\"d\",,\"e\"\"\"\"\"\"\"\r\n\r\n\"1\t2\"\r\n"},
        {{"--header-only"}, "a,b,c,\"d \"\"e\"\"\"\r\n\r\n1,2\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"table", file};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliOutcome run = RunCommand(args);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << (c.options.empty() ? "" : c.options[0]);
    }
}

TEST_F(TableCommands, LoadsFormatsAsTheWorkspaceDoes)
{
    const CliOutcome las = RunCommand({"table", test::DataFile("formats/well.las").string()});
    EXPECT_EQ(las.code, 0);
    // A LAS log is loaded like other formats. The curve names come first, then the units row, then
    // the data.
    EXPECT_EQ(las.out.substr(0, 41), "DEPT,GR,\"RES DEEP\"\r\nM,GAPI,OHMM\r\n100.0,45");
    const CliOutcome plain = RunCommand({"table", Write("plain.las", "just\ttext\n")});
    EXPECT_EQ(plain.code, 0);
    EXPECT_EQ(plain.out, "just,text\r\n");
    // A .las file that is not LAS still loads as plain text with code 0. Only a note on stderr
    // tells the two cases apart.
    EXPECT_NE(plain.err.find("loaded as a plain text table"), std::string::npos) << plain.err;
}

TEST_F(TableCommands, StatsPrintsTheStatsPage)
{
    const CliOutcome run = RunCommand({"stats", Write("s.csv", "Line,Value\n1,2.5\n3,3.5\n")});
    EXPECT_EQ(run.code, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    // The stats page has 19 lines: the column names, then one line per statistic.
    ASSERT_EQ(all.size(), 19U);
    EXPECT_EQ(all[0], "stats,Line,Value\r");
    // The means are (1+3)/2 = 2.000 for Line and (2.5+3.5)/2 = 3.0 for Value. Each column is
    // formatted differently, and the type line then reports INTEGER and FLOAT.
    EXPECT_EQ(all[4], "mean,2.000,\" 3.0\"\r");
    EXPECT_EQ(all[10], "count,2,2\r");
    EXPECT_EQ(all[18], "type,INTEGER,FLOAT\r");
}

TEST_F(TableCommands, DistinctPrintsTheMemo)
{
    const std::string file = Write("d.csv", "Line,Station\nL2,1\nL1,2\nL2,3\n");
    const CliOutcome run = RunCommand({"distinct", file, "1"});
    EXPECT_EQ(run.code, 0) << run.err;
    // Column 1 holds L2, L1, L2. That gives two distinct values, listed sorted under a heading
    // with their count, with plain \n line ends.
    EXPECT_EQ(run.out, "Line (2)\nL1\nL2\n");
    EXPECT_EQ(RunCommand({"distinct", file, "3"}).code, 1);
}

TEST_F(TableCommands, BadUsageAndMissingFiles)
{
    const std::string file = Write("x.csv", "a\n");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Argument mistakes return kUsageError. Problems with the file itself (absent, a directory, a
    // FIFO, too few columns) return 1.
    const Case cases[] = {
        {{"table"}, kUsageError, "no file given"},
        {{"table", file, "--tab", "--comma"}, kUsageError, "choose one of"},
        {{"table", file, "--delimiter"}, kUsageError, "--delimiter needs a character"},
        {{"table", file, "--fast"}, kUsageError, "unknown option '--fast'"},
        {{"table", file, "extra"}, kUsageError, "unexpected argument 'extra'"},
        {{"stats", file, "extra"}, kUsageError, "unexpected argument 'extra'"},
        {{"distinct", file}, kUsageError, "column number"},
        {{"distinct", file, "0"}, kUsageError, "column number"},
        {{"table", (folder_ / "absent.csv").string()}, 1, "cannot find the file"},
        {{"stats", folder_.path().string()}, 1, "is a directory"},
        {{"table", Fifo("pipe.csv")}, 1, "is not a regular file"},  // refused before a reader would block on it
        {{"distinct", file, "3"}, 1, "\"" + file + "\" has 1 columns, not 3"},
    };
    for (const Case& c : cases) {
        const CliOutcome run = RunCommand(c.args);
        EXPECT_EQ(run.code, c.code) << c.args[0] << " " << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // No case prints anything on stdout. Every message goes to stderr.
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
}  // namespace vorlix::cli
