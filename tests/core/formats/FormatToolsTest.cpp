// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <cstdlib>

#include "OpenedTable.h"
#include "TestSupport.h"
#include "core/formats/BlockShredder.h"
#include "core/formats/GdfTools.h"
#include "core/formats/ImportTemplate.h"
#include "core/formats/IpHeader.h"
#include "core/formats/SurveyFixers.h"
#include "core/table/CellNumber.h"
#include "core/table/TableTestSupport.h"
#include "core/util/NumberText.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

using test::Rows;
using test::RowsOf;

std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    // Splits at every separator and keeps empty pieces, so "a\n" gives {"a", ""}.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

TEST(GdfTools, FieldListRunsThroughTheWidths)
{
    test::TemporaryFolder folder;
    test::WriteBytes(folder / "w.dfn",
                     "DEFN 1 ST=RECD,RT=;A:I10:\r\nDEFN 2 ST=RECD,RT=;B:F8.2:\r\nDEFN 3 ST=RECD,RT=;C:A12:\r\n");
    const test::OpenedTable table((folder / "w.dfn").string());
    ASSERT_TRUE(table.OpenStatus());
    const StringGrid grid = DfnFieldList(table);
    // Start and End add up the widths: A covers 1 to 10, B 11 to 18 (10+8), and C 19 to 30
    // (18+12).
    EXPECT_EQ(RowsOf(grid), (Rows{{"No", "Field", "Format", "Width", "Prec", "Start", "End", "Range"},
                                  {"1", "A", "I10", "10", "0", "1", "10", "1-10"},
                                  {"2", "B", "F8.2", "8", "2", "11", "18", "11-18"},
                                  {"3", "C", "A12", "12", "0", "19", "30", "19-30"}}));
}

TEST(GdfTools, WrittenPairReadsBackWithTheSameValues)
{
    test::TemporaryFolder folder;
    test::WriteBytes(folder / "in.csv", "East,North,Name,Count\n500000.25,6400000.5,AB,3\n-12.5,0,CD,-40\n");
    test::OpenedTable table((folder / "in.csv").string());
    ASSERT_TRUE(table.OpenStatus());
    // SaveGdf writes the data file and returns the path of the .dfn definition it writes beside
    // it.
    const auto definition = SaveGdf(table, (folder / "out.dat").string());
    ASSERT_TRUE(definition) << definition.message();
    EXPECT_EQ(*definition, (folder / "out.dfn").string());
    const auto lines = SplitAt(test::ReadBytes(folder / "out.dfn"), '\n');
    // The four DEFN lines plus the empty piece after the final newline make 5.
    ASSERT_EQ(lines.size(), 5U);  // one line per column, nothing else
    // rfind(..., 0) == 0 is a prefix test: each line starts with DEFN and its 1-based column
    // number.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].rfind("DEFN " + std::to_string(i + 1) + " ", 0), 0U);

    const test::OpenedTable back((folder / "out.dat").string());
    ASSERT_TRUE(back.OpenStatus()) << back.OpenStatus().message();
    ASSERT_EQ(back.ColumnCount(), 4);
    // Rows before FirstDataRow are not data, which leaves two rows.
    ASSERT_EQ(back.RowCount() - back.FirstDataRow(), 2);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Row 0 of the CSV is its header, so data row r is CSV row r + 1.
            const std::string_view original = table.Cell(c, r + 1);
            const std::string_view read = back.Cell(c, back.FirstDataRow() + r);
            // Numbers are compared as values because the fixed widths may change their text. Text
            // is compared after trimming the padding.
            const auto a = ParseCellNumber(original);
            if (a) {
                ASSERT_TRUE(ParseCellNumber(read).has_value()) << read;
                EXPECT_DOUBLE_EQ(*ParseCellNumber(read), *a) << c << "," << r;
            } else {
                EXPECT_EQ(TrimBlanks(read), original);
            }
        }
    }
    // Naming the table's own source file as the target fails.
    EXPECT_FALSE(SaveGdf(table, (folder / "in.csv").string()));
}

TEST(ImportTemplate, DataAndChannelLines)
{
    const std::vector<std::string> lines = {
        "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76",
        "DEFN 3 ST=RECD,RT=;X:F10.2:NULL=-99999:NAME=Easting",
        "DEFN 4 ST=RECD,RT=;N:I6:NAME=Count",
        "DEFN 5 ST=RECD,RT=;SKIPPED:F4",
        "DEFN 6 ST=RECD,RT=;Z:E12.4:UNIT=m:NAME=Height",
        "short",
    };
    // Each kept field gives a DATA line with its zero-based index, width and NULL value, then a
    // CHAN line with DOUBLE for F and E or LONG for I. SKIPPED gives no lines yet still takes
    // index 2, so Z is 3. The comment record and "short" give nothing.
    EXPECT_EQ(
        ImportTemplateText(lines),
        "[IMPORT ARCHIVE]\r\nFILEHEADER\t1\r\nRECORDFORM\tDELIM,\"\t\",\"\",\"\",\"\\\"\"\"\r\nSKIPSTRING \"/\"\"\r\n"
        "DATA\t0,10,NORMAL,,,-99999,\nCHAN\tX,DOUBLE,NORMAL,10,0,LABEL=\"Easting\"\r\n"
        "DATA\t1,6,NORMAL,,,,,\nCHAN\tN,LONG,NORMAL,6,0,LABEL=\"N\"\r\n"
        "DATA\t3,,NORMAL,,,,,\nCHAN\tZ,DOUBLE,NORMAL,,0,LABEL=\"Height\"\r\n");
}

TEST(BlockShredder, JoinsHeaderValuesToDataLines)
{
    FileGrid table;
    test::LoadFrom(table,
                   "note\n$Rx 1\n$MEM: 1234 m\n$TX: 10\nTime Volts\n0.10 5.0000\n0.20 4.0000\n \n$MEM: 5678 m\n$TX: "
                   "20\nTime Volts\n0.10 9.0000\nx\n");
    BlockShredder shredder;
    // Each header prefix maps to the output column its value fills.
    shredder.map = {{"$MEM:", "Read"}, {"$TX:", "Tx"}};
    const BlockShredder::Output out = shredder.Run(table);
    // The value 1234 is taken from "$MEM: 1234 m" without its unit. "Time Volts" heads the output
    // once, values from the second block keep a leading space, and the trailing "x" is not kept.
    EXPECT_EQ(out.lines, (std::vector<std::string>{"Read,Tx,Time Volts", "1234,10,0.10 5.0000", "1234,10,0.20 4.0000",
                                                   " 5678, 20,0.10 9.0000"}));
    // A line before the first header goes to comments with a COMM prefix.
    EXPECT_EQ(out.comments, std::vector<std::string>{"COMM note"});

    // These inputs stop at awkward points; the only requirement is that Run returns.
    for (const char* text : {"", "$", "$Rx\n \n", " \n$MEM:\n \n$MEM: 1\n", "$MEM: 1 m\n \n"}) {
        FileGrid odd;
        test::LoadFrom(odd, text);
        (void)shredder.Run(odd);  // ends without reading past the lines
    }
}

class IpHeaderFile : public ::testing::Test {
protected:
    // Each section is a name line and a value line with CRLF ends, leaving out drop; a fixed
    // receiver table follows.
    static std::string Header(const std::string& drop = "")
    {
        const std::vector<std::pair<std::string, std::string>> sections = {
            {"[START TIME]", "2024-05-01 10:20:30"},
            {"[SCAN CHANNELS]", "2"},
            {"[SCAN DRIFT]", " 0.5"},
            {"[Dipole Length]", "100"},
            {"[Tx Current (mAmp)]", " 250"},
            {"[Array Type]", "Dipole-Dipole"},
            {"[Line Number]", "5000N"},
            {"[Tx Dipole]", "100 300"},
        };
        std::string text;
        for (const auto& [name, value] : sections) {
            if (name == drop) continue;
            text += name + "\r\n" + value + "\r\n";
        }
        return text + "[Rx Electrodes]\r\n2\r\nID  Line      Station   Depth   Gain Channel\r\n1 5000N 400 0 1 1\r\n";
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        // Writes inside the fixture's folder and returns the full path.
        test::WriteBytes(folder_ / name, text);
        return (folder_ / name).string();
    }
    test::TemporaryFolder folder_;
};

TEST_F(IpHeaderFile, DecodesTransmitterAndReceiverLines)
{
    const std::string name = Write("rec.bi^", Header());
    // rec.bin holds 7 bytes, and its name and size 7 end every decoded line.
    Write("rec.bin", "1234567");
    const test::OpenedTable table(name);
    const std::vector<std::string> out = DecodeIpHeader(table);
    ASSERT_EQ(out.size(), 4U);  // heading, two transmitter electrodes, one receiver (the file ends there)
    EXPECT_EQ(out[0], IpHeaderHeading());
    const std::string q = "\"" + name + "\",";
    const std::string tail = ",2,250,0.5,2024-05-01,10:20:30,2024-05-01_10:20:30,rec.bin,7";
    const std::string starts[] = {q + "5000NTx,5000N,Dipole-Dipole,Tx,5000,100,200" + tail,
                                  q + "5000NTx,5000N,Dipole-Dipole,Tx,5000,300,200" + tail,
                                  q + "5000NRxE,5000N,Dipole-Dipole,RxE,5000,400,100" + tail};
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_EQ(out[i].rfind(starts[i - 1], 0), 0U) << out[i];
    // After the quoted file name, each line has 31 comma-separated fields.
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_EQ(SplitAt(out[i].substr(q.size()), ',').size(), 31U) << out[i];
    EXPECT_NE(out[1].find(", \"2\", \"\""), std::string::npos);  // [SCAN CHANNELS] among the named sections
}

TEST_F(IpHeaderFile, MissingSectionsAreNamed)
{
    struct Case {
        const char* drop;
        const char* record;
    };
    // Dropping one section leaves just the heading and a single record naming the missing section.
    for (const Case& c :
         {Case{"[SCAN CHANNELS]", "NO_SCAN_CHANNELS_FOUND"}, Case{"[Array Type]", "NO_ARRAY_TYPE_FOUND"},
          Case{"[Line Number]", "NO_LINE_NUMER_FOUND"}, Case{"[Tx Dipole]", "NO_TX_DIPOLE_FOUND"}}) {
        const std::string name = Write("cut.bi^", Header(c.drop));
        const test::OpenedTable table(name);
        EXPECT_EQ(DecodeIpHeader(table), (std::vector<std::string>{IpHeaderHeading(), "\"" + name + "\"," + c.record}));
    }
    const test::OpenedTable noBin(Write("nobin.bi^", Header()));
    // nobin.bi^ has no nobin.bin beside it, so an error marker and N/A take the place of the bin
    // file's name and size.
    EXPECT_NE(DecodeIpHeader(noBin)[1].find(",_ERROR_NO_MATCHING_BIN_FILE_________,N/A"), std::string::npos);
    const test::OpenedTable other(Write("rec.txt", Header()));
    // A file whose name does not end in .bi^ gives only the heading.
    EXPECT_EQ(DecodeIpHeader(other), std::vector<std::string>{IpHeaderHeading()});
}

TEST_F(IpHeaderFile, AFileCutShortStillDecodes)
{
    const std::string full = Header();
    // Prefixes are tried in steps of 7 bytes, starting at empty.
    for (std::size_t length = 0; length <= full.size(); length += 7) {
        const test::OpenedTable table(Write("cut.bi^", full.substr(0, length)));
        const std::vector<std::string> out = DecodeIpHeader(table);
        // A cut file still gives the heading plus at least one line, and never more than the full
        // file's 4.
        ASSERT_GE(out.size(), 2U) << length;
        EXPECT_LE(out.size(), 4U) << length;
    }
}

TEST_F(IpHeaderFile, RewriteKeepsABackup)
{
    const std::string name = Write("fix.bi^", Header());
    const test::OpenedTable table(name);
    ASSERT_TRUE(RewriteIpHeader(table));
    // The backup takes the base name plus _backup_bin_hat.bak and holds the original bytes.
    EXPECT_EQ(test::ReadBytes(folder_ / "fix_backup_bin_hat.bak"), Header());
    const std::string fixed = test::ReadBytes(folder_ / "fix.bi^");
    EXPECT_NE(fixed.find("[Array Type]\r\nDipole-Pole\r\n"), std::string::npos);
    // The electrodes at 100 and 300 are rewritten as 6700100 and 6700300.
    EXPECT_NE(fixed.find("[Tx Dipole]\r\n6700100  6700300 555800    0             0\r\n"), std::string::npos);
    // The receiver at 400 becomes 6700400.
    EXPECT_NE(fixed.find("1  5000N  6700400  0  1 1\r\n"), std::string::npos);
}

TEST(SurveyFixers, DegreesAndLogResistivity)
{
    struct Case {
        const char* text;
        const char* decimal;
        const char* dms;
    };
    for (const Case& c :
         {Case{"030 15 22.5S", "-30.2562504", "-30:15:22.50000"}, Case{"138:30:00E", "138.5000000", "138:30:00.00000"},
          Case{"-12", "-12.0000000", "-12:00:00.00000"}, Case{"10 59 59.99999", " 11.0000000", "11:00:00.00000"}}) {
        const double value = DegreesFromDms(c.text);
        // The value is passed through float first, so 30.25625 prints as 30.2562504.
        EXPECT_EQ(FormatText("%11.7f", static_cast<double>(static_cast<float>(value))), c.decimal) << c.text;
        EXPECT_EQ(DmsText(value), c.dms) << c.text;
    }
    FileGrid table;
    // Each line becomes minus its log10, so 0.01 gives 2 and 10 gives -1. The empty line, "abc", 0
    // and -5 each give 1.00000E+05.
    test::LoadFrom(table, "0.01\n\nabc\n0\n-5\n10\n");
    EXPECT_EQ(LogResistivityLines(table), (std::vector<std::string>{" 2.00000E+00", " 1.00000E+05", " 1.00000E+05",
                                                                    " 1.00000E+05", " 1.00000E+05", " -1.00000E+00"}));

    FileGrid ip;
    test::LoadFrom(ip, "C1X,C1Y,Z,Q,R,pltpt\n1,12345.67,3,4,5,6\nx,y\n");
    // The 2 matches the two rows below the header.
    EXPECT_EQ(FixIpNorthings(ip, 0), 2);
    // C1Y gets 6700000 added and one decimal (12345.67 becomes 6712345.7), and pltpt becomes
    // 6700006.00. The non-number "y" becomes 6700000.0, and the other columns are left as they
    // were.
    EXPECT_EQ(RowsOf(ip), (Rows{{"C1X", "C1Y", "Z", "Q", "R", "pltpt"},
                                {"1", "6712345.7", "3", "4", "5", "6700006.00"},
                                {"x", "6700000.0"}}));
}

}  // namespace
}  // namespace vorlix
