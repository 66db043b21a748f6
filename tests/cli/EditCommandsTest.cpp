// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "cli/CliCommand.h"
#include "cli/CliRun.h"

namespace vorlix::cli {
namespace {

using test::CliOutcome;

// Each test gets its own temporary folder for input and output files; the folder is removed
// afterwards.
class EditCommands : public ::testing::Test {
protected:
    std::string Write(const char* name, const std::string& text)
    {
        // Binary mode writes the text byte for byte, so the LF-only input stays LF-only on every
        // platform.
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return (folder_ / name).string();
    }
    std::string Read(const char* name) const
    {
        // Read in binary as well, so the CRLF line ends written by the commands are compared as
        // they are.
        std::ifstream in(folder_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    test::TemporaryFolder folder_;
};

TEST_F(EditCommands, TableCommandsPrintTheResult)
{
    // The input uses LF line ends, while every printed result below uses CRLF.
    const std::string file = Write("t.csv", "k,v\nb,10\na,-2\nc,9\n");
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Numeric sort orders -2, 9, 10. With --text the values sort as strings: "-2" < "10" < "9",
    // because '-' < '1' < '9'.
    const Case cases[] = {
        {{"sort", file, "2"}, "k,v\r\na,-2\r\nc,9\r\nb,10\r\n"},
        {{"sort", file, "2", "--descending"}, "k,v\r\nb,10\r\nc,9\r\na,-2\r\n"},
        {{"sort", file, "2", "--text"}, "k,v\r\na,-2\r\nb,10\r\nc,9\r\n"},
        {{"filter", file, "1", "a"}, "k,v\r\na,-2\r\n"},
        {{"filter", file, "1", "a", "--invert"}, "k,v\r\nb,10\r\nc,9\r\n"},
        {{"pivot", file}, "k,b,a,c\r\nv,10,-2,9\r\n"},
        {{"composite", file, "1", "2"}, "k,v,Depth_from,Depth_to\r\nb,10,b,b\r\na,-2,a,a\r\nc,9,c,c\r\n"},
        {{"ranges", file, "2", "0", "10", "5"},
         "k,v,Row,v,Val,Min,Max,RangeIDX\r\nb,10,1,10,10,5,10,7.5\r\na,-2,,-2,,,,\r\nc,9,3,9,9,5,10,7.5\r\n"},
    };
    for (const Case& c : cases) {
        const CliOutcome run = test::RunCliCommand(c.args);
        EXPECT_EQ(run.code, 0) << c.args[0] << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[0];
    }
    // These commands only print their results; the input file has to be unchanged.
    EXPECT_EQ(Read("t.csv"), "k,v\nb,10\na,-2\nc,9\n");
}

TEST_F(EditCommands, MisuseAndBadInput)
{
    const std::string file = Write("t.csv", "k,v\n1,2\n");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;  // part of the message
    };
    // Problems found while reading the arguments give kUsageError. Problems with the data or the
    // files give 1, as with column 3 of a two-column table.
    const Case cases[] = {
        {{"sort", file}, kUsageError, "expected 2 arguments"},
        {{"sort", file, "0"}, kUsageError, "not a column number"},
        {{"sort", file, "3"}, 1, "the table has 2 columns, not 3"},
        {{"sort", file, "1", "--sideways"}, kUsageError, "unknown option"},
        {{"filter", (folder_ / "absent.csv").string(), "1", "x"}, 1, "cannot find the file"},
        {{"composite", file, "2", "1"}, 1, "Select appropriate fields!"},
        {{"ranges", file, "1", "5", "1", "1"}, 1, "Min > Max Error!"},
        {{"split-by-line", file, "--line", "x"}, kUsageError, "not a column number"},
        {{"split-by-line", file}, 1, "Choose a correct line field!"},
        {{"line-from-separation", file, "far"}, 1, "is not a number"},
        {{"gdf", file, file}, 1, "it is the input file"},
        {{"i3", file, file}, 1, "it is the input file"},
    };
    for (const Case& c : cases) {
        const CliOutcome run = test::RunCliCommand(c.args);
        EXPECT_EQ(run.code, c.code) << c.args[0] << " " << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
    // No failing command may touch the input file.
    EXPECT_EQ(Read("t.csv"), "k,v\n1,2\n");
}

TEST_F(EditCommands, FileWritingCommands)
{
    const std::string survey = Write("s.csv", "Line,X,Y\n1,1000,500\n1,1010,500\n2,1200,500\n");
    const CliOutcome split = test::RunCliCommand({"split-by-line", survey});
    ASSERT_EQ(split.code, 0) << split.err;
    // One file is written for each Line value, named "<line>_<input name>". Their paths are
    // printed in the order the lines first appear.
    EXPECT_EQ(split.out, (folder_ / "1_s.csv").string() + "\n" + (folder_ / "2_s.csv").string() + "\n");
    EXPECT_EQ(Read("2_s.csv"), "Line,X,Y\r\n2,1200,500\r\n");

    const CliOutcome lines =
        test::RunCliCommand({"line-from-separation", survey, "50", "--out", folder_.path().string()});
    ASSERT_EQ(lines.code, 0) << lines.err;
    // The first two points lie 10 apart, within the separation of 50, but the third lies 190
    // further on. So only the third point is written to this file.
    EXPECT_EQ(Read("s_Line_10010.csv"), "Line Line,X,Y\r\n10010 2,1200,500\r\n");
    // A second run finds its earlier files: they are replaced only with --force, and a refusal writes nothing.
    Write("s_Line_10010.csv", "kept");
    const CliOutcome again =
        test::RunCliCommand({"line-from-separation", survey, "50", "--out", folder_.path().string()});
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("--force"), std::string::npos) << again.err;
    EXPECT_EQ(Read("s_Line_10010.csv"), "kept");
    const CliOutcome forced =
        test::RunCliCommand({"line-from-separation", survey, "50", "--out", folder_.path().string(), "--force"});
    ASSERT_EQ(forced.code, 0) << forced.err;
    EXPECT_EQ(Read("s_Line_10010.csv"), "Line Line,X,Y\r\n10010 2,1200,500\r\n");

    // gdf writes s.dfn next to the .dat, and the i3 step below reads that .dfn, so the two must
    // run in this order.
    const CliOutcome gdf = test::RunCliCommand({"gdf", survey, (folder_ / "s.dat").string()});
    ASSERT_EQ(gdf.code, 0) << gdf.err;
    EXPECT_EQ(Read("s.dfn").rfind("DEFN 1 ST=RECD,RT=;Line:", 0), 0U);
    const CliOutcome i3 = test::RunCliCommand({"i3", (folder_ / "s.dfn").string(), (folder_ / "s.i3").string()});
    ASSERT_EQ(i3.code, 0) << i3.err;
    EXPECT_EQ(Read("s.i3").rfind("[IMPORT ARCHIVE]\r\n", 0), 0U);

    const std::string blocks = Write("b.txt", "MEM: 12 m\nTime Volts\n0.1 5.0\n");
    // --begin "M" marks where a block starts, so the "MEM: 12 m" line starts one block and gives
    // 12 in the Read column.
    const CliOutcome shred = test::RunCliCommand({"shred", blocks, "--begin", "M"});
    ASSERT_EQ(shred.code, 0) << shred.err;
    EXPECT_EQ(shred.out, "Read,Time Volts\r\n12,0.1 5.0\r\n");

    // The '^' in the file name is kept on purpose; the command has to open such a name.
    const std::string header = Write("h.bi^", "[SCAN CHANNELS]\n1\n");
    const CliOutcome ip = test::RunCliCommand({"ip-header", header});
    ASSERT_EQ(ip.code, 0) << ip.err;
    // This header has no array type, so the output has to carry the NO_ARRAY_TYPE_FOUND marker.
    EXPECT_NE(ip.out.find("NO_ARRAY_TYPE_FOUND"), std::string::npos);
}

TEST_F(EditCommands, HelpListsTheCommands)
{
    const CliOutcome help = test::RunCliCommand({"help"});
    // Each name must open a help line: a newline, two spaces, the name, then a space, so "sort"
    // cannot match inside a longer word.
    for (const char* name : {"sort", "filter", "pivot", "split-by-line", "line-from-separation", "composite", "ranges",
                             "gdf", "i3", "shred", "ip-header"})
        EXPECT_NE(help.out.find(std::string("\n  ") + name + " "), std::string::npos) << name;
}

}  // namespace
}  // namespace vorlix::cli
