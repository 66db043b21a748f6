// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/table/StringGrid.h"
#include "core/util/Result.h"

namespace vorlix::db {

/// How the float32 arrays of an inversion database's blob columns are laid out. Every blob holds little-endian
/// IEEE single-precision numbers and no header; its record count comes from another column of the same row.
struct BlobLayout {
    std::string_view countColumn;  ///< the column that holds the record count n
    bool byColumn = false;         ///< false: n records of all columns; true: one run of n values per column
    std::string_view header;       ///< the decoded columns, as comma text
    int Columns() const;
    std::vector<std::string> HeaderNames() const;
};

/// What a decode did.
struct BlobDecodeResult {
    const BlobLayout* layout = nullptr;  ///< null: the column is not a blob column the program knows
    bool decoded = false;                ///< the blob grid got rows (false: only its header row was written)
    bool limited = false;                ///< the record count was larger than kMaxBlobRecords and was cut there
    bool IsLayerModel() const;           ///< the "LayerDefs" layout (the one that can be written back)
};

/// The most records a decode shows; a larger count in a damaged or mistyped row would only fill memory.
inline constexpr int kMaxBlobRecords = 65536;

/// The value a record's cells show where the blob has no bytes left before the first read: the single
/// -999999.875 (bits 0xC97423FE).
inline constexpr float kBlobFillValue = -999999.875f;

/// The layout of a blob column, chosen by its name without regard to case: "LayerDefs" (count "NumLayers", by
/// record, "depth,thick,res,perm,res_min,res_max,res_flag,thick_flag"), "Channels" (count "MaxChannels", by record,
/// "TimeCentre,TimeWidth,UseFlag,Wieght,Obs,Model,%Diff,WeightDiff"), "ReadingData" (count "TimeWindows", by
/// column, "TimeCentre,TimeWidth,Obs"), "TxStationConfig" and "RxStationConfig" (count "NumComponents", by record,
/// "OffsetX,OffsetY,OffsetZ,Angle1,Angle2,Anlge3,Unk1,Unk2"). Null for any other name.
const BlobLayout* FindBlobLayout(std::string_view columnName);

/// Decodes the blob cell (col, row) of a result grid into `blobGrid`: picks the layout from the name in row 0 of
/// that column (an unknown name changes nothing), sets the blob grid's columns and header row, and, when the cell
/// is "<BLOB>" with bytes attached and its row's count column holds an integer above 0, fills n rows. Values show
/// in the shortest general form of 15 digits (the single 0.1 as 0.100000001490116). A read that gets fewer bytes
/// than it asks for leaves the rest of the read buffer as it was: the fill value before the first read, else the
/// values of the previous read.
BlobDecodeResult DecodeBlobCell(const StringGrid& results, int col, int row, StringGrid& blobGrid);

/// The blob of a blob grid for writing back: rows 1 to the last, each cell read as a number and stored as a
/// 4-byte little-endian single. Fails with "'text' is not a valid floating point value" naming the first cell
/// that is not a number.
Result<std::string> EncodeBlobGrid(const StringGrid& blobGrid);

/// Whether the "Update Blob Field" button shows after a decode: a table is selected and it is exactly "Initial
/// Inversion Models", the custom query page is in front, the decoded grid is a custom query or lookup grid, and
/// the layout is the layer model.
bool ShowUpdateBlobButton(std::string_view selectedTable, bool customQueryPageInFront, bool gridIsCustomOrLookup,
                          const BlobDecodeResult& decode);

}  // namespace vorlix::db
