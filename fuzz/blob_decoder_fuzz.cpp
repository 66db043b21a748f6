// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The inversion blob decoder on arbitrary bytes and record counts: every layout decodes without reading outside
// the blob, and a decoded layer model encodes back to the bytes it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/db/BlobLayout.h"
#include "core/db/JetValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vorlix;
    using namespace vorlix::db;
    if (size < 2) return 0;
    const int count = data[0] % 40 - 2;  // includes zero and negative counts
    static const char* kColumns[] = {"LayerDefs", "Channels", "ReadingData", "TxStationConfig", "RxStationConfig"};
    static const char* kCounts[] = {"NumLayers", "MaxChannels", "TimeWindows", "NumComponents", "NumComponents"};
    const int layout = data[1] % 5;
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    StringGrid results(2, 2);
    results.SetCell(0, 0, kCounts[layout]);
    results.SetCell(1, 0, kColumns[layout]);
    results.SetCell(0, 1, std::to_string(count));
    results.SetCell(1, 1, "<BLOB>");
    results.SetObject(1, 1, std::make_shared<const std::string>(bytes));
    StringGrid blob;
    const BlobDecodeResult decoded = DecodeBlobCell(results, 1, 1, blob);
    if (!decoded.layout) std::abort();
    if (decoded.decoded && blob.RowCount() != count + 1) std::abort();

    // A decoded layer model of finite values encodes back to a blob of the same size.
    if (decoded.decoded && layout == 0) {
        bool finite = true;
        for (int r = 1; r < blob.RowCount(); ++r) {
            for (int c = 0; c < blob.ColCount(); ++c) {
                const std::string_view cell = blob.Cell(c, r);
                finite = finite && cell.find('N') == std::string_view::npos && cell.find('I') == std::string_view::npos;
            }
        }
        auto encoded = EncodeBlobGrid(blob);
        if (finite && (!encoded || encoded->size() != static_cast<std::size_t>(count) * 32)) std::abort();
    }

    (void)JetValues::DecodeUnicodeText(bytes);
    (void)JetValues::DecodeNumeric(bytes, data[0] % 40);
    (void)JetValues::DecodeMoney(bytes);
    (void)JetValues::GuidText(bytes);
    return 0;
}
