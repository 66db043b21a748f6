// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// Commands that write files must never write over one of their inputs, nor replace an existing file without
// --force, nor a read-only file at all.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <vector>

#include "CliRun.h"
#include "TestSupport.h"
#include "core/grids/GeosoftGridFile.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/ByteOrder.h"

namespace vorlix::cli {
namespace {

namespace fs = std::filesystem;
using test::CliOutcome;
using test::RunCliCommand;

// Every file in the folder (recursively) with its contents and permissions.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink()) {
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            files[name] = ReadWholeFile(entry.path()).value() + "|mode " +
                          std::to_string(static_cast<int>(entry.status().permissions()));
        } else {
            files[name] = "(folder)";
        }
    }
    return files;
}

// A folder of inputs: Geosoft grids, an ER Mapper grid, a database, a comma file named ".tab", links to a grid,
// and unrelated files the user keeps.
class OutputSafety : public ::testing::Test {
protected:
    void SetUp() override
    {
        GridHeader h;
        h.NE = 3;
        h.NV = 2;
        ASSERT_TRUE(WriteGeosoftGridFile(folder / "a.grd", h, std::vector<float>{1, 2, 3, 4, 5, 6}));
        ASSERT_TRUE(WriteGeosoftGridFile(folder / "b.grd", h, std::vector<float>{1, 1, 1, 1, 1, 1}));
        ASSERT_TRUE(WriteGeosoftGridFile(folder / "side.grd", h, std::vector<float>{1, 2, 3, 4, 5, 6}));
        ASSERT_TRUE(WriteFileAtomically(folder / "e.ers",
                                        "DatasetHeader Begin\n ByteOrder = LSBFirst\n RasterInfo Begin\n"
                                        "  CellType = IEEE4ByteReal\n  NullCellValue = -99\n  NrOfLines = 2\n"
                                        "  NrOfCellsPerLine = 3\n  CellInfo Begin\n   Xdimension = 1\n"
                                        "   Ydimension = 1\n  CellInfo End\n RasterInfo End\nDatasetHeader End\n"));
        std::string cells(24, '\0');
        for (int i = 0; i < 6; ++i) StoreLittleEndian<float>(cells.data() + 4 * i, static_cast<float>(i));
        ASSERT_TRUE(WriteFileAtomically(folder / "e", cells));
        fs::create_hard_link(folder / "a.grd", folder / "hard.grd");
        fs::create_symlink(folder / "b.grd", folder / "soft.grd");

        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "u.sqlite").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);

        ASSERT_TRUE(WriteFileAtomically(folder / "p.tab", "X,Y\r\n1,2\r\n3,4\r\n"));
        ASSERT_TRUE(WriteFileAtomically(folder / "notes.sqlite", "my notes, not a database"));
        ASSERT_TRUE(WriteFileAtomically(folder / "notes.dfn", "my own definition"));
        ASSERT_TRUE(WriteFileAtomically(folder / "side.tab", "!table\r\n!version 300\r\nmy own MapInfo table"));
        ASSERT_TRUE(WriteFileAtomically(folder / "side.hdr", "my own header"));
        ASSERT_TRUE(WriteFileAtomically(folder / "kept.txt", "keep me"));
        ASSERT_TRUE(WriteFileAtomically(folder / "locked.sqlite", "read-only"));
        fs::permissions(folder / "locked.sqlite", fs::perms::owner_read | fs::perms::group_read);
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    test::TemporaryFolder folder;
};

TEST_F(OutputSafety, CommandsRefuseToDestroyInputsAndExistingFiles)
{
    struct Case {
        std::vector<std::string> args;  // "@NAME" is the file NAME in the folder
        const char* named;              // the message names this file
    };
    const Case cases[] = {
        // an output that is one of the inputs, by name, by another spelling, by a hard or a symbolic link
        {{"grid-diff", "@a.grd", "@b.grd", "@a.grd"}, "a.grd"},
        {{"grid-diff", "@a.grd", "@b.grd", "@./b.grd"}, "b.grd"},
        {{"grid-diff", "@a.grd", "@b.grd", "@hard.grd"}, "hard.grd"},
        {{"grid-diff", "@a.grd", "@b.grd", "@soft.grd"}, "soft.grd"},
        {{"grid-diff", "@e.ers", "@e.ers", "@e.ers"}, "e.ers"},
        {{"grid-diff", "@e.ers", "@e.ers", "@e"}, "e"},  // the ER Mapper data file
        {{"grid-xyz", "@a.grd", "@a.grd"}, "a.grd"},
        {{"grid-trim", "@a.grd", "1", "@a.grd"}, "a.grd"},
        {{"grid-shift", "@a.grd", "@a.grd"}, "a.grd"},
        {{"grid-ternary", "@a.grd", "@b.grd", "@a.grd", "@b.grd"}, "b.grd"},
        {{"dbinfo", "@u.sqlite", "@u.sqlite"}, "u.sqlite"},
        {{"maketab", "@p.tab", "@p.tab", "--x", "1", "--y", "2"}, "p.tab"},
        {{"maketab", "@p.tab", "@p.tab", "--x", "1", "--y", "2", "--force"}, "p.tab"},  // --force never allows it
        {{"shred", "@p.tab", "--comments", "@./p.tab"}, "p.tab"},
        {{"gdf", "@p.tab", "@notes.dat"}, "notes.dfn"},  // the definition written beside the data
        // existing files the command did not write
        {{"to-sqlite", "@u.sqlite", "@notes.sqlite"}, "notes.sqlite"},
        {{"grid-render", "@side.grd", "@side.png"}, "side.hdr"},
        {{"grid-xyz", "@a.grd", "@kept.txt"}, "kept.txt"},
        {{"grid-diff", "@a.grd", "@b.grd", "@kept.txt"}, "kept.txt"},
        {{"dbinfo", "@u.sqlite", "@kept.txt"}, "kept.txt"},
        {{"kml", "55", "0", "0", "1", "1", "--output", "@kept.txt"}, "kept.txt"},
        // a read-only file, even with --force
        {{"to-sqlite", "@u.sqlite", "@locked.sqlite", "--force"}, "locked.sqlite"},
        {{"grid-xyz", "@a.grd", "@locked.sqlite", "--force"}, "locked.sqlite"},
    };
    const std::map<std::string, std::string> before = Snapshot(folder.path());
    for (const Case& c : cases) {
        std::vector<std::string> args;
        for (const std::string& arg : c.args) args.push_back(arg[0] == '@' ? Path(arg.substr(1)) : arg);
        std::string shown;
        for (const std::string& arg : c.args) shown += arg + " ";
        const CliOutcome run = RunCliCommand(args);
        EXPECT_EQ(run.code, 1) << shown << "\n" << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << shown << "\n" << run.err;
        EXPECT_EQ(Snapshot(folder.path()), before) << shown;
    }
}

TEST_F(OutputSafety, ForceReplacesAWritableFile)
{
    const CliOutcome refused = RunCliCommand({"grid-xyz", Path("a.grd"), Path("kept.txt")});
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    const CliOutcome forced = RunCliCommand({"grid-xyz", Path("a.grd"), Path("kept.txt"), "--force"});
    ASSERT_EQ(forced.code, 0) << forced.err;
    EXPECT_EQ(ReadWholeFile(folder / "kept.txt").value().rfind("East,North,a\n", 0), 0u);
}

// A table writer killed mid-way left its working folder; the next run for the same table removes it, and a run
// leaves nothing of its own behind.
TEST_F(OutputSafety, WritersLeaveNoTemporariesBehind)
{
    fs::create_directory(folder / ".pts.tmp-99999999-abcdefgh");  // no process has that number
    ASSERT_TRUE(WriteFileAtomically(folder / ".pts.tmp-99999999-abcdefgh" / "pts.map", "half written"));
    const std::map<std::string, std::string> before = Snapshot(folder.path());
    const CliOutcome table = RunCliCommand({"maketab", Path("p.tab"), Path("pts.tab"), "--x", "1", "--y", "2"});
    ASSERT_EQ(table.code, 0) << table.err;
    const CliOutcome picture = RunCliCommand({"grid-render", Path("a.grd"), Path("a.png")});
    ASSERT_EQ(picture.code, 0) << picture.err;
    std::vector<std::string> added, removed;
    const std::map<std::string, std::string> after = Snapshot(folder.path());
    for (const auto& entry : after)
        if (before.count(entry.first) == 0) added.push_back(entry.first);
    for (const auto& entry : before)
        if (after.count(entry.first) == 0) removed.push_back(entry.first);
    EXPECT_EQ(added, (std::vector<std::string>{"a.bmpw", "a.hdr", "a.png", "a.tab", "pts.dat", "pts.id", "pts.map",
                                               "pts.tab"}));
    EXPECT_EQ(removed, (std::vector<std::string>{".pts.tmp-99999999-abcdefgh", ".pts.tmp-99999999-abcdefgh/pts.map"}));
}

// A FIFO (or a folder) named as an input is refused before anything opens it: opening a FIFO blocks until a
// writer comes, which is forever.
TEST_F(OutputSafety, NonRegularInputsAreRefusedWithoutBlocking)
{
    for (const char* name : {"pipe.mdb", "pipe.sqlite", "pipe.grd", "pipe.tab", "pipe.mif", "pipe.csv", "f"})
        ASSERT_EQ(mkfifo((folder / name).c_str(), 0600), 0) << name;
    ASSERT_TRUE(WriteFileAtomically(folder / "f.ers", ReadWholeFile(folder / "e.ers").value()));
    fs::create_directory(folder / "dir.grd");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"tables", "@pipe.mdb"}, "not a regular file"},
        {{"sql", "@pipe.sqlite", "SELECT 1"}, "not a regular file"},
        {{"grid-info", "@pipe.grd"}, "not a regular file"},
        {{"grid-info", "@f.ers"}, "not a regular file"},  // its data file "f" is the FIFO
        {{"grid-info", "@dir.grd"}, "is a directory"},
        {{"tab-copy", "@pipe.tab", "@copy.tab"}, "not a regular file"},
        {{"tab-copy", "@pipe.mif", "@copy.tab"}, "not a regular file"},
        {{"grid-clip", "@a.grd", "@pipe.tab", "@clip.grd"}, "pipe.tab"},
        {{"tab-header", "@pipe.csv"}, "not a regular file"},
        {{"maketab", "@pipe.csv", "@out.tab", "--x", "1", "--y", "2"}, "pipe.csv"},
        {{"add-latlong", "@pipe.csv", "53"}, "not a regular file"},
        {{"grid-sample", "@a.grd", "@pipe.csv"}, "not a regular file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        for (const std::string& arg : c.args) args.push_back(arg[0] == '@' ? Path(arg.substr(1)) : arg);
        const CliOutcome run = RunCliCommand(args);
        EXPECT_EQ(run.code, 1) << c.args[0] << " " << c.args[1] << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args[0] << " " << c.args[1] << "\n" << run.err;
    }
}

}  // namespace
}  // namespace vorlix::cli
