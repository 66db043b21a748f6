// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "OpenedTable.h"
#include "TestSupport.h"
#include "core/formats/FileFormats.h"
#include "core/formats/TableFormats.h"
#include "core/table/FileGrid.h"

namespace vorlix {
namespace {

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode writes the bytes exactly as given, including the NULs of the grid header.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TEST(FileFormats, ChoosesTheFormatByContentsThenByName)
{
    test::TemporaryFolder folder;
    // The header is 512 bytes, with five native-order int32 values at the start and zeros after
    // them.
    std::string geosoftHeader(512, '\0');
    const std::int32_t fields[] = {4, 2, 3, 2, 1};  // ES, SF, NE, NV, KX
    std::memcpy(geosoftHeader.data(), fields, sizeof fields);
    struct Case {
        const char* name;
        std::string bytes;
        FileKind kind;
        const char* format;
    };
    // The contents decide before the extension: well.txt that opens with ~VERSION is LAS, and
    // dem.hdr is ER Mapper despite its leading blank line. WELL.LAS with no header, survey.dat and
    // line.tem are named by extension, and extensions match in any case.
    const std::vector<Case> cases = {
        {"plain.csv", "a,b\n1,2\n", FileKind::Table, "Delimited text"},
        {"notes.txt", "just text\n", FileKind::Table, "Delimited text"},
        {"well.las", "~Version\nVERS. 2.0 :\n", FileKind::Table, "LAS well log"},
        {"well.txt", "  ~VERSION INFORMATION\n", FileKind::Table, "LAS well log"},
        {"WELL.LAS", "no header at all\n", FileKind::Table, "LAS well log"},
        {"survey.dfn", "DEFN ST=RECD,RT=COMM;RT:A4\n", FileKind::Table, "ASEG-GDF"},
        {"survey.def", "DEFN ST=RECD,RT=;LINE:I10\n", FileKind::Table, "ASEG-GDF"},
        {"survey.dat", "1 2 3\n", FileKind::Table, "ASEG-GDF"},
        {"names.nam", "LINE\nFID\n", FileKind::Table, "ASEG-GDF"},
        {"line.tem", "/ comment\n", FileKind::Table, "TEM survey"},
        {"mag.grd", geosoftHeader, FileKind::Grid, "Geosoft grid"},
        {"mag.bin", geosoftHeader, FileKind::Grid, "Geosoft grid"},
        {"surfer.grd", "DSAA\n3 2\n", FileKind::Grid, "Geosoft grid"},  // its reader says why it is refused
        {"dem.ers", "DatasetHeader Begin\n", FileKind::Grid, "ER Mapper grid"},
        {"dem.hdr", "\nDatasetHeader Begin\n", FileKind::Grid, "ER Mapper grid"},
    };
    for (const Case& c : cases) {
        Write(folder / c.name, c.bytes);
        const std::string path = (folder / c.name).string();
        EXPECT_EQ(FileFormats::KindOf(path), c.kind) << c.name;
        EXPECT_EQ(FileFormats::FormatNameOf(path), c.format) << c.name;
    }
    // A name alone still decides when the file cannot be looked into.
    EXPECT_EQ(FileFormats::FormatNameOf((folder / "absent.las").string()), "LAS well log");
    // A missing file's kind also comes from its extension alone.
    EXPECT_EQ(FileFormats::KindOf((folder / "absent.ers").string()), FileKind::Grid);
}

TEST(FileFormats, ListsEveryFormatForDialogsAndHelp)
{
    // Matching ignores the extension's case and accepts either slash style in the path.
    EXPECT_TRUE(FileFormats::NameMatches(FileKind::Table, "a/b/well.LAS"));
    EXPECT_TRUE(FileFormats::NameMatches(FileKind::Grid, "C:\\data\\TMI.GRD"));
    EXPECT_FALSE(FileFormats::NameMatches(FileKind::Grid, "survey.csv"));
    // Describe writes a heading per kind, then one indented "name: patterns" line per format.
    const std::string help = FileFormats::Describe();
    for (const char* expected : {"tables:\n", "  LAS well log: *.las\n", "  ASEG-GDF: *.dat *.dfn *.nam\n", "grids:\n",
                                 "  Geosoft grid: *.grd\n", "  ER Mapper grid: *.ers\n"})
        EXPECT_NE(help.find(expected), std::string::npos) << expected;
}

TEST(TableFormats, ReadingOnAWorkerGivesTheSameTableAsOpening)
{
    for (const char* fixture : {"formats/well.las", "formats/survey.dat", "formats/line.tem", "formats/names.nam"}) {
        const std::string path = test::DataFile(fixture).string();
        test::OpenedTable opened(path);
        ASSERT_TRUE(opened.OpenStatus().ok()) << fixture;
        // ReadTableFile produces a LoadedTable. Adopt takes its content by move, so
        // loaded->content must not be used afterwards.
        Result<LoadedTable> loaded = ReadTableFile(path, FileGrid::LoadOptions());
        ASSERT_TRUE(loaded.ok()) << fixture;
        FileGrid adopted;
        adopted.Adopt(loaded->fileName, std::move(loaded->content), loaded->format);
        EXPECT_EQ(adopted.FormatName(), opened.FormatName()) << fixture;
        ASSERT_EQ(adopted.RowCount(), opened.RowCount()) << fixture;
        EXPECT_EQ(adopted.LabelsRow(), opened.LabelsRow()) << fixture;
        EXPECT_EQ(adopted.FirstDataRow(), opened.FirstDataRow()) << fixture;
        EXPECT_EQ(adopted.NullValue(), opened.NullValue()) << fixture;
        EXPECT_EQ(adopted.FieldNames(), opened.FieldNames()) << fixture;
        for (int r = 0; r < opened.RowCount(); ++r) {
            // Every cell is compared, not just the shape.
            for (int c = 0; c < opened.ColumnCount(); ++c) ASSERT_EQ(adopted.Cell(c, r), opened.Cell(c, r)) << fixture;
        }
        // A parse after a change of load mode keeps the format's layout.
        const int labels = opened.LabelsRow();
        const int first = opened.FirstDataRow();
        ASSERT_TRUE(adopted.Parse().ok());
        EXPECT_EQ(adopted.LabelsRow(), labels) << fixture;
        EXPECT_EQ(adopted.FirstDataRow(), first) << fixture;
        EXPECT_EQ(adopted.RowCount(), opened.RowCount()) << fixture;
    }
}

TEST(TableFormats, ACancelledReadLeavesNothing)
{
    CancelFlagProgress cancelled;
    // The flag is cancelled before the read even starts.
    cancelled.Cancel();
    test::TemporaryFolder folder;
    std::string big;
    for (int r = 0; r < 200000; ++r) big += "1,2,3\n";
    Write(folder / "big.csv", big);
    const Result<LoadedTable> loaded = ReadTableFile((folder / "big.csv").string(), FileGrid::LoadOptions(), cancelled);
    // A cancelled read returns an error instead of a partial table.
    EXPECT_FALSE(loaded.ok());
}

}  // namespace
}  // namespace vorlix
