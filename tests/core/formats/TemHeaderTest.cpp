// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include "OpenedTable.h"
#include "TestSupport.h"
#include "core/formats/TEMHeader.h"
#include "core/table/TableTestSupport.h"

namespace vorlix {
namespace {

// Details returns the table's format header through its base type. The reference dynamic_cast
// throws std::bad_cast unless that header is a TEMHeader, so even a failed load must leave one in
// place, and the failure tests rely on this to read its message.
const TEMHeader& Tem(const FileGrid& table)
{
    return dynamic_cast<const TEMHeader&>(*table.Details());
}

TEST(TemPass, ReadsTheHeaderAndKeepsTheDataBelowIt)
{
    test::OpenedTable table(test::DataFile("formats/line.tem").string());
    // When the load is not taken as TEM, the header's message shows the reason in the test output.
    ASSERT_TRUE(table.IsTem()) << Tem(table).message;
    EXPECT_TRUE(table.LoadMessages().empty());
    const TEMHeader& header = Tem(table);
    EXPECT_TRUE(header.channelFileNamedInTable);
    // The channel file named in the table comes back as a full path beside the .tem file.
    EXPECT_EQ(header.channelFile, test::DataFile("formats/line.chn").string());
    EXPECT_EQ(header.lineColumn, 0);  // found on the column-name row, not in "ChannelFile:line.chn"
    EXPECT_EQ(header.stationColumn, 1);
    EXPECT_EQ(header.eastColumn, 2);
    EXPECT_EQ(header.northColumn, 3);
    EXPECT_EQ(header.elevationColumn, 4);
    EXPECT_EQ(header.componentColumn, 5);
    EXPECT_EQ(header.currentColumn, 6);
    EXPECT_TRUE(header.hasComponent);
    EXPECT_TRUE(header.hasCurrent);
    EXPECT_EQ(header.components, (std::vector<std::string>{"X", "Z"}));
    EXPECT_EQ(header.channelCount, 3);
    // There is one column per channel, 7 to 9, directly after the seven fixed columns 0 to 6.
    EXPECT_EQ(header.channelColumns, (std::vector<std::int16_t>{7, 8, 9}));
    EXPECT_EQ(header.firstChannelColumn, 7);
    EXPECT_EQ(header.lastChannelColumn, 9);
    // Centre times and widths come one per channel, in channel order.
    EXPECT_EQ(header.centreTimes, (std::vector<float>{0.0001F, 0.0002F, 0.0004F}));
    EXPECT_EQ(header.widths, (std::vector<float>{0.00002F, 0.1F, 0.00008F}));  // "bad" width reads 0.1

    // Comment lines and short lines are gone, and so is everything above the column names.
    EXPECT_EQ(table.RowCount(), 4);
    EXPECT_EQ(table.LabelsRow(), 0);
    EXPECT_EQ(table.FirstDataRow(), 1);
    EXPECT_EQ(table.Cell(9, 0), "CH3");
    EXPECT_EQ(table.Cell(5, 3), "X");
    // Lines holds one entry per kept row, so the dropped lines are gone from the stored text as
    // well, not just hidden.
    EXPECT_EQ(table.RowCount(), static_cast<int>(table.Lines().size()));
}

// Each test writes its files into its own temporary folder. table_ holds the table from the latest
// Load and is replaced on the next one.
class TemVariants : public ::testing::Test {
protected:
    // Writes a .tem file (and, unless empty, a channel file of `channels` rows named line.chn) and loads it.
    void Load(const std::string& header, int channels, const std::string& name = "x.tem")
    {
        if (channels > 0) {
            std::string chn;
            // Each channel row holds a centre time of i*0.001 and a width of 0.0005.
            // std::to_string prints six decimals, so channel 2 gives "0.002000 0.0005".
            for (int i = 1; i <= channels; ++i) chn += std::to_string(i * 0.001) + " 0.0005\n";
            test::WriteBytes(folder_ / "line.chn", chn);
        }
        // The single data line has five fixed values and 40 numbers, enough cells for the widest
        // header used here: 5 fixed names plus 20 channels.
        test::WriteBytes(folder_ / name, header + "\n100 1 500000 6400000 312 " + Numbers(40) + "\n");
        table_ = std::make_unique<test::OpenedTable>((folder_ / name).string());
    }
    static std::string Channels(int count, const char* pattern)
    {
        std::string text;
        for (int i = 1; i <= count; ++i) {
            char name[16];
            // "CH%02d" gives CH01 to CH20, and "CH%d" gives CH1, CH2 and so on. Either fits in the
            // 16-byte buffer.
            std::snprintf(name, sizeof name, pattern, i);
            text += std::string(" ") + name;
        }
        return text;
    }
    static std::string Numbers(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i) text += " " + std::to_string(i);
        return text;
    }

    test::TemporaryFolder folder_;
    std::unique_ptr<FileGrid> table_;
};

TEST_F(TemVariants, TwentyPaddedChannelsAreAccepted)
{
    // Twenty channels follow five fixed columns (0 to 4), so the last channel sits in column 24.
    Load("Line Station East North DEM" + Channels(20, "CH%02d"), 20);
    EXPECT_TRUE(table_->IsTem()) << Tem(*table_).message;
    EXPECT_FALSE(Tem(*table_).channelFileNamedInTable);  // found as the folder's *.chn
    EXPECT_EQ(Tem(*table_).channelColumns.size(), 20U);
    EXPECT_EQ(Tem(*table_).lastChannelColumn, 24);
}

TEST_F(TemVariants, FailuresKeepAPlainTableAndSayWhy)
{
    struct Case {
        std::string header;
        int channels;
        std::string message;
    };
    // In order: 19 channel names against a 20-row channel file; no channel file at all; "X_coord"
    // in the east position; and no recognised column names. The third message is kNotEnoughColumns
    // followed by "3".
    const Case cases[] = {
        {"Line Station East North DEM" + Channels(19, "CH%02d"), 20, TEMHeader::kTimeCount},
        {"Line Station East North DEM" + Channels(3, "CH%d"), 0, TEMHeader::kNoChannelFile},
        {"Line Station X_coord North DEM" + Channels(3, "CH%d"), 3, std::string(TEMHeader::kNotEnoughColumns) + "3"},
        {"Something else entirely", 3, TEMHeader::kNoColumns},
    };
    for (const Case& c : cases) {
        // Removing the channel file first keeps one written by an earlier case from being found by
        // a case that writes none. std::filesystem::remove returns false without throwing when the
        // file is absent.
        std::filesystem::remove(folder_ / "line.chn");
        Load(c.header, c.channels);
        EXPECT_FALSE(table_->IsTem()) << c.header;
        EXPECT_EQ(Tem(*table_).message, c.message) << c.header;
        ASSERT_EQ(table_->LoadMessages().size(), 1U) << c.header;
        EXPECT_EQ(table_->LoadMessages()[0], c.message);
        // The header line and the one data line make 2 rows.
        EXPECT_EQ(table_->RowCount(), 2) << c.header;  // still a table
    }
}

TEST_F(TemVariants, LowerCaseXAndYAreCoordinates)
{
    // Lowercase "x", "y" and "rl" take the east, north and elevation roles. There is no component
    // column.
    Load("line stn x y rl" + Channels(3, "ch%d"), 3);
    ASSERT_TRUE(table_->IsTem()) << Tem(*table_).message;
    EXPECT_EQ(Tem(*table_).eastColumn, 2);
    EXPECT_EQ(Tem(*table_).northColumn, 3);
    EXPECT_EQ(Tem(*table_).elevationColumn, 4);
    EXPECT_FALSE(Tem(*table_).hasComponent);
}

TEST(TemPublicFiles, InstrumentFilesWithoutChannelFileLoadAsTables)
{
    VORLIX_SHARED_FILE_OR_SKIP(sounding, "tem/chiapas/MET/met1_txt.tem");
    // With no channel file beside it, the file stays a plain table and keeps all its lines, with
    // kNoChannelFile as its only message.
    test::OpenedTable table(sounding.string());
    EXPECT_FALSE(table.IsTem());
    ASSERT_EQ(table.LoadMessages().size(), 1U);
    EXPECT_EQ(table.LoadMessages()[0], TEMHeader::kNoChannelFile);
    EXPECT_GT(table.RowCount(), 30);
}

}  // namespace
}  // namespace vorlix
