// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "DbTestSupport.h"
#include "core/db/BlobLayout.h"
#include "core/db/GridCsv.h"
#include "core/db/InversionModelRecords.h"

namespace vorlix::db {
namespace {

using test::Singles;

// A one-record result grid: header names, the row's cells and the blob bytes behind one "<BLOB>" cell.
StringGrid ResultRow(const std::vector<std::string>& header, const std::vector<std::string>& row, int blobColumn,
                     std::string bytes)
{
    // The grid is built as (columns, rows): row 0 holds the header and row 1 the single record.
    StringGrid grid(static_cast<int>(header.size()), 2);
    grid.SetRowCells(0, header);
    grid.SetRowCells(1, row);
    // The cell's text stays "<BLOB>", and the bytes are attached to the same cell as its object,
    // where DecodeBlobCell looks for them.
    grid.SetObject(blobColumn, 1, std::make_shared<const std::string>(std::move(bytes)));
    return grid;
}

// Renders each grid row as one CSV line, so a whole decoded grid can be compared in a single
// EXPECT_EQ.
std::vector<std::string> Rows(const StringGrid& grid)
{
    std::vector<std::string> rows;
    for (int r = 0; r < grid.RowCount(); ++r) rows.push_back(GridCsvLine(grid, r));
    return rows;
}

// Layouts are looked up by the blob column's name, ignoring case. countColumn names the sibling
// column that holds the record count. byColumn is true only for ReadingData, whose values run
// column by column.
TEST(BlobLayouts, AreChosenByColumnNameWithoutRegardToCase)
{
    struct Case {
        const char* column;
        const char* count;
        int columns;
        bool byColumn;
    };
    const Case cases[] = {
        {"LayerDefs", "NumLayers", 8, false},           {"layerdefs", "NumLayers", 8, false},
        {"Channels", "MaxChannels", 8, false},          {"ReadingData", "TimeWindows", 3, true},
        {"TxStationConfig", "NumComponents", 8, false}, {"RXSTATIONCONFIG", "NumComponents", 8, false}};
    for (const Case& c : cases) {
        const BlobLayout* layout = FindBlobLayout(c.column);
        ASSERT_NE(layout, nullptr) << c.column;
        EXPECT_EQ(layout->countColumn, c.count);
        EXPECT_EQ(layout->Columns(), c.columns);
        EXPECT_EQ(layout->byColumn, c.byColumn);
    }
    EXPECT_EQ(FindBlobLayout("Notes"), nullptr);
    // The header names are checked exactly as the layout spells them.
    EXPECT_EQ(FindBlobLayout("Channels")->HeaderNames()[3], "Wieght");
    EXPECT_EQ(FindBlobLayout("TxStationConfig")->HeaderNames()[5], "Anlge3");
}

TEST(BlobDecode, ReadsLayerRecordsInOrder)
{
    std::string bytes;
    // Each layer is 8 singles (32 bytes), so three layers make 96 bytes. The first value is the
    // layer index, which makes the row order visible.
    for (int layer = 0; layer < 3; ++layer) bytes += Singles({1.f * layer, 2, 3, 4, 5, 6, 7, 0.1f});
    const StringGrid results = ResultRow({"ID", "NumLayers", "LayerDefs"}, {"1", "3", "<BLOB>"}, 2, bytes);
    StringGrid blob;
    const BlobDecodeResult decoded = DecodeBlobCell(results, 2, 1, blob);
    ASSERT_TRUE(decoded.decoded);
    EXPECT_TRUE(decoded.IsLayerModel());
    // 0.1f shows as 0.100000001490116 because the single's own value is printed, not the decimal
    // that was typed.
    EXPECT_EQ(Rows(blob),
              (std::vector<std::string>{"depth,thick,res,perm,res_min,res_max,res_flag,thick_flag",
                                        "0,2,3,4,5,6,7,0.100000001490116", "1,2,3,4,5,6,7,0.100000001490116",
                                        "2,2,3,4,5,6,7,0.100000001490116"}));
}

TEST(BlobDecode, ReadsReadingDataByColumn)
{
    // By-column layout with TimeWindows = 2: the six singles form three runs of two (TimeCentre
    // 1,2; TimeWidth 10,20; Obs 5,6). Row i takes the i-th value of each run.
    const StringGrid results =
        ResultRow({"TimeWindows", "ReadingData"}, {"2", "<BLOB>"}, 1, Singles({1, 2, 10, 20, 5, 6}));
    StringGrid blob;
    ASSERT_TRUE(DecodeBlobCell(results, 1, 1, blob).decoded);
    EXPECT_EQ(Rows(blob), (std::vector<std::string>{"TimeCentre,TimeWidth,Obs", "1,10,5", "2,20,6"}));
}

TEST(BlobDecode, ShortBlobsRepeatTheLastReadOrShowTheFillValue)
{
    // 32 bytes for two layers: the second row repeats the first.
    const StringGrid twoLayers =
        ResultRow({"NumLayers", "LayerDefs"}, {"2", "<BLOB>"}, 1, Singles({1, 2, 3, 4, 5, 6, 7, 8}));
    StringGrid blob;
    ASSERT_TRUE(DecodeBlobCell(twoLayers, 1, 1, blob).decoded);
    // Index 0 of Rows is the header, so index 2 is the second layer.
    EXPECT_EQ(Rows(blob)[2], "1,2,3,4,5,6,7,8");

    // Six bytes: one whole value, the low half of the next over the fill value, the rest the fill value.
    const StringGrid sixBytes =
        ResultRow({"NumLayers", "LayerDefs"}, {"1", "<BLOB>"}, 1, Singles({1.5f}) + std::string(2, '\0'));
    ASSERT_TRUE(DecodeBlobCell(sixBytes, 1, 1, blob).decoded);
    EXPECT_EQ(blob.Cell(0, 1), "1.5");
    EXPECT_EQ(blob.Cell(1, 1), "-999424");  // 0xC9740000: the fill value with its low half cleared
    // Column 7 has no bytes behind it at all, so it shows the fill value unchanged.
    EXPECT_EQ(blob.Cell(7, 1), "-999999.875");
}

// Four ways to have nothing to read: a zero count, a non-numeric count, no bytes attached, and a
// cell whose text is not "<BLOB>". Each returns decoded = false.
TEST(BlobDecode, WritesOnlyTheHeaderWhenThereIsNothingToRead)
{
    struct Case {
        const char* count;
        const char* cell;
        bool bytes;
    };
    const Case cases[] = {{"0", "<BLOB>", true}, {"x", "<BLOB>", true}, {"2", "<BLOB>", false}, {"2", "data", true}};
    for (const Case& c : cases) {
        StringGrid results = ResultRow({"NumLayers", "LayerDefs"}, {c.count, c.cell}, 1, Singles({1, 2}));
        if (!c.bytes) results.SetObject(1, 1, nullptr);
        StringGrid blob(3, 4);
        blob.SetCell(0, 2, "kept");
        const BlobDecodeResult decoded = DecodeBlobCell(results, 1, 1, blob);
        EXPECT_FALSE(decoded.decoded) << c.count << " " << c.cell;
        // The grid is reshaped to the layout's 8 columns while its 4 rows and the "kept" cell
        // survive, so only the header row is written.
        EXPECT_EQ(blob.ColCount(), 8);
        EXPECT_EQ(blob.RowCount(), 4);
        EXPECT_EQ(blob.Cell(0, 0), "depth");
        EXPECT_EQ(blob.Cell(0, 2), "kept");
    }
    StringGrid blob;
    // With no layout for the column name, the result has a null layout and the output grid is left
    // alone, still 0 columns wide.
    EXPECT_EQ(DecodeBlobCell(ResultRow({"Notes"}, {"<BLOB>"}, 0, "x"), 0, 1, blob).layout, nullptr);
    EXPECT_EQ(blob.ColCount(), 0);
}

// A count of two billion is capped at kMaxBlobRecords data rows plus the header, and the result
// reports limited. The 8 available singles fill the rows as in the short-blob test.
TEST(BlobDecode, CapsAnImplausibleRecordCount)
{
    const StringGrid results =
        ResultRow({"NumLayers", "LayerDefs"}, {"2000000000", "<BLOB>"}, 1, Singles({1, 2, 3, 4, 5, 6, 7, 8}));
    StringGrid blob;
    const BlobDecodeResult decoded = DecodeBlobCell(results, 1, 1, blob);
    EXPECT_TRUE(decoded.limited);
    EXPECT_EQ(blob.RowCount(), kMaxBlobRecords + 1);
}

// The header row is skipped, and the cells are read left to right, row by row, as singles: 0, 2.5,
// -1000, 0.1. "-1e3" is accepted in exponent form.
TEST(BlobEncode, WritesSinglesRowByRowAndNamesTheBadCell)
{
    StringGrid blob(2, 3);
    blob.SetRowCells(0, std::vector<std::string>{"depth", "thick"});
    blob.SetRowCells(1, std::vector<std::string>{"0", "2.5"});
    blob.SetRowCells(2, std::vector<std::string>{"-1e3", "0.1"});
    auto bytes = EncodeBlobGrid(blob);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(*bytes, Singles({0, 2.5f, -1000, 0.1f}));
    blob.SetCell(1, 2, "thin");
    // Encoding stops at the first cell that is not a number, and the message quotes that cell's
    // text.
    EXPECT_EQ(EncodeBlobGrid(blob).message(), "'thin' is not a valid floating point value");
}

// The button needs an exact-case table name, both flags set, and a layer-model decode result. The
// empty byte strings are enough to attach a layout. The channels layout, lower-cased name, empty
// name or either flag false each hide the button.
TEST(UpdateBlobButton, NeedsAllFiveConditions)
{
    StringGrid blob;
    const BlobDecodeResult layers =
        DecodeBlobCell(ResultRow({"NumLayers", "LayerDefs"}, {"1", "<BLOB>"}, 1, ""), 1, 1, blob);
    const BlobDecodeResult channels =
        DecodeBlobCell(ResultRow({"MaxChannels", "Channels"}, {"1", "<BLOB>"}, 1, ""), 1, 1, blob);
    EXPECT_TRUE(ShowUpdateBlobButton("Initial Inversion Models", true, true, layers));
    EXPECT_FALSE(ShowUpdateBlobButton("initial inversion models", true, true, layers));
    EXPECT_FALSE(ShowUpdateBlobButton("Initial Inversion Models", false, true, layers));
    EXPECT_FALSE(ShowUpdateBlobButton("Initial Inversion Models", true, false, layers));
    EXPECT_FALSE(ShowUpdateBlobButton("Initial Inversion Models", true, true, channels));
    EXPECT_FALSE(ShowUpdateBlobButton("", true, true, layers));
}

// The new row copies every text cell, commas and quotes included, and takes ID 41 + 1 = 42. The
// blob cell keeps its "<BLOB>" text but has no bytes.
TEST(DuplicateRow, CopiesTheTextWithTheNextIdAndNoBytes)
{
    StringGrid grid = ResultRow({"ID", "Name", "LayerDefs"}, {"41", "two words, \"quoted\"", "<BLOB>"}, 2, "abc");
    ASSERT_TRUE(InversionModelRecords::DuplicateLastRow(grid).ok());
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(0, 2), "42");
    EXPECT_EQ(grid.Cell(1, 2), "two words, \"quoted\"");
    EXPECT_EQ(grid.Cell(2, 2), "<BLOB>");
    EXPECT_EQ(grid.Object(2, 2), nullptr);

    // The "id" column is found without regard to case. Its value "x7" is not an integer, so the
    // call fails, yet the grid is still expected to hold three rows afterwards.
    StringGrid bad = ResultRow({"id"}, {"x7"}, 0, "");
    EXPECT_EQ(InversionModelRecords::DuplicateLastRow(bad).message(), "'x7' is not a valid integer value");
    EXPECT_EQ(bad.RowCount(), 3);
}

// FindColumn searches the header row without regard to case, and the rightmost match wins ("Name"
// at 0, "name" at 2 gives 2). A name that is absent gives 0, which is also a valid column index.
TEST(FindColumn, IgnoresCaseTakesTheRightmostAndDefaultsToZero)
{
    StringGrid grid(4, 1);
    grid.SetRowCells(0, std::vector<std::string>{"Name", "ID", "name", "x"});
    EXPECT_EQ(InversionModelRecords::FindColumn(grid, "NAME"), 2);
    EXPECT_EQ(InversionModelRecords::FindColumn(grid, "id"), 1);
    EXPECT_EQ(InversionModelRecords::FindColumn(grid, "NumLayers"), 0);
}

}  // namespace
}  // namespace vorlix::db
