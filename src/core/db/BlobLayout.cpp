// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/BlobLayout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "core/db/NameCase.h"
#include "core/util/ByteOrder.h"
#include "core/util/CommaText.h"
#include "core/util/NumberText.h"
#include "core/util/Numbers.h"

namespace vorlix::db {
namespace {

// Pairs a blob column name with its layout. FindBlobLayout matches the name without regard to
// case.
struct NamedLayout {
    std::string_view blobColumn;
    BlobLayout layout;
};

// IsLayerModel recognises the layer model by the address of kLayouts[0].layout, so "LayerDefs"
// must stay the first entry.
const std::array<NamedLayout, 5> kLayouts = {{
    {"LayerDefs", {"NumLayers", false, "depth,thick,res,perm,res_min,res_max,res_flag,thick_flag"}},
    {"Channels", {"MaxChannels", false, "TimeCentre,TimeWidth,UseFlag,Wieght,Obs,Model,%Diff,WeightDiff"}},
    {"ReadingData", {"TimeWindows", true, "TimeCentre,TimeWidth,Obs"}},
    {"TxStationConfig", {"NumComponents", false, "OffsetX,OffsetY,OffsetZ,Angle1,Angle2,Anlge3,Unk1,Unk2"}},
    {"RxStationConfig", {"NumComponents", false, "OffsetX,OffsetY,OffsetZ,Angle1,Angle2,Anlge3,Unk1,Unk2"}},
}};

// A stream over the blob's bytes that reads whole singles into a buffer and leaves the buffer's tail untouched
// when the bytes run out.
class BlobReader {
public:
    explicit BlobReader(std::string_view bytes) : bytes_(bytes) {}

    // Reads up to count singles from the current position into buffer[0] onward. With 10 bytes
    // left and count 8, it fills buffer[0] and buffer[1], merges 2 bytes into buffer[2], and moves
    // position_ to the end. Later reads then get no bytes and leave the buffer unchanged.
    void Read(std::vector<float>& buffer, std::size_t count)
    {
        const std::size_t wanted = count * 4;
        // position_ only grows by available, which never exceeds the bytes left, so the
        // subtraction cannot wrap.
        const std::size_t available = std::min(wanted, bytes_.size() - position_);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + position_);
        for (std::size_t i = 0; i + 4 <= available; i += 4) buffer[i / 4] = LoadLittleEndian<float>(p + i);
        // A partial single at the end changes the low bytes of that value only, as a byte copy would.
        if (const std::size_t rest = available % 4; rest != 0) {
            unsigned char raw[4];
            const float old = buffer[available / 4];
            std::memcpy(raw, &old, 4);
            std::memcpy(raw, p + available - rest, rest);
            buffer[available / 4] = LoadLittleEndian<float>(raw);
        }
        position_ += available;
    }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

}  // namespace

int BlobLayout::Columns() const
{
    // The column count is the comma count plus one: an eight-name header gives 8, and an empty
    // header gives 1.
    return static_cast<int>(std::count(header.begin(), header.end(), ',')) + 1;
}

std::vector<std::string> BlobLayout::HeaderNames() const
{
    return SplitCommaText(header);
}

bool BlobDecodeResult::IsLayerModel() const
{
    return layout == &kLayouts[0].layout;
}

const BlobLayout* FindBlobLayout(std::string_view columnName)
{
    for (const NamedLayout& named : kLayouts) {
        if (EqualNoCase(named.blobColumn, columnName)) return &named.layout;
    }
    return nullptr;
}

BlobDecodeResult DecodeBlobCell(const StringGrid& results, int col, int row, StringGrid& blobGrid)
{
    BlobDecodeResult result;
    result.layout = FindBlobLayout(results.Cell(col, 0));
    if (!result.layout) return result;
    const BlobLayout& layout = *result.layout;
    const int columns = layout.Columns();
    blobGrid.SetColCount(columns);
    // A grid that already has rows keeps them. On an early return, rows from a previous decode
    // stay below the new header.
    if (blobGrid.RowCount() < 1) blobGrid.SetRowCount(1);
    const std::vector<std::string> names = layout.HeaderNames();
    for (int c = 0; c < columns; ++c) blobGrid.SetCell(c, 0, names[static_cast<std::size_t>(c)]);

    if (results.Cell(col, row) != "<BLOB>") return result;
    int n = 0;
    // The count column is looked up by name in row 0, and the first case-insensitive match wins. A
    // missing column or a non-integer value leaves n at 0, so no rows are filled.
    for (int c = 0; c < results.ColCount(); ++c) {
        if (EqualNoCase(results.Cell(c, 0), layout.countColumn)) {
            n = ParseDecimalInteger(results.Cell(c, row)).value_or(0);
            break;
        }
    }
    const CellBytes bytes = results.Object(col, row);
    if (n <= 0 || !bytes) return result;
    // A larger count is cut to 65536 rows, and the cut is reported through limited.
    if (n > kMaxBlobRecords) {
        n = kMaxBlobRecords;
        result.limited = true;
    }

    // The buffer must hold both a by-record read (columns values) and a by-column read (n values).
    // With n = 3 and 8 columns it holds 16 singles, all starting at the fill value.
    std::vector<float> buffer(static_cast<std::size_t>(std::max(16, std::max(n, columns))), kBlobFillValue);
    BlobReader reader(*bytes);
    blobGrid.SetRowCount(n + 1);
    // texts owns the strings that the cells views point into until SetRowCells has them.
    std::vector<std::string> texts(static_cast<std::size_t>(columns));
    std::vector<std::string_view> cells(static_cast<std::size_t>(columns));
    if (!layout.byColumn) {
        for (int r = 1; r <= n; ++r) {
            reader.Read(buffer, static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                texts[static_cast<std::size_t>(c)] = GeneralNumberText(buffer[static_cast<std::size_t>(c)]);
                cells[static_cast<std::size_t>(c)] = texts[static_cast<std::size_t>(c)];
            }
            blobGrid.SetRowCells(r, cells);
        }
    } else {
        // By column, each column reads its n singles in turn. For "ReadingData" with n = 4, bytes
        // 0-15 hold TimeCentre, bytes 16-31 TimeWidth and bytes 32-47 Obs.
        for (int c = 0; c < columns; ++c) {
            reader.Read(buffer, static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k)
                blobGrid.SetCell(c, k + 1, GeneralNumberText(buffer[static_cast<std::size_t>(k)]));
        }
    }
    result.decoded = true;
    return result;
}

// Cells are written row by row, left to right, in the by-record order, whatever layout produced
// the grid. Two rows of 8 columns give 64 bytes, and a grid with only a header gives an empty
// blob.
Result<std::string> EncodeBlobGrid(const StringGrid& blobGrid)
{
    std::string blob;
    blob.reserve(static_cast<std::size_t>(std::max(0, blobGrid.RowCount() - 1)) *
                 static_cast<std::size_t>(blobGrid.ColCount()) * 4);
    for (int r = 1; r < blobGrid.RowCount(); ++r) {
        for (int c = 0; c < blobGrid.ColCount(); ++c) {
            const std::string_view text = blobGrid.Cell(c, r);
            const auto number = ParseDecimalNumber(text);
            if (!number) return Status::Error("'" + std::string(text) + "' is not a valid floating point value");
            char single[4];
            // Each number is narrowed to a single, so digits beyond single precision are lost.
            StoreLittleEndian(single, static_cast<float>(*number));
            blob.append(single, sizeof single);
        }
    }
    return blob;
}

bool ShowUpdateBlobButton(std::string_view selectedTable, bool customQueryPageInFront, bool gridIsCustomOrLookup,
                          const BlobDecodeResult& decode)
{
    // The table name must match exactly, case included.
    return selectedTable == "Initial Inversion Models" && customQueryPageInFront && gridIsCustomOrLookup &&
           decode.IsLayerModel();
}

}  // namespace vorlix::db
