// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The line tokeniser and the plain load on arbitrary bytes: the first byte picks the load mode (and a custom
// delimiter), the rest is the text (read as a file's contents would be). Cells must lie inside their line, the table's
// invariants must hold, and the statistics and grid copy must work on the result.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzChecks.h"
#include "core/table/LineTokeniser.h"
#include "core/table/TextFileReader.h"

namespace {

struct CheckingSink {
    std::string_view line;
    std::size_t cells = 0;
    void Span(std::size_t start, std::size_t length)
    {
        vorlix::fuzz::Require(start <= line.size() && length <= line.size() - start);
        ++cells;
    }
    void Text(std::string_view text)
    {
        vorlix::fuzz::Require(text.size() <= line.size());
        ++cells;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    vorlix::FileGrid table;
    vorlix::FileGrid::LoadOptions options;
    options.tabDelimited = (choice & 3) == 1;
    options.strictComma = (choice & 3) == 2;
    options.customDelimited = (choice & 3) == 3;
    options.customDelimiter = std::string(1, static_cast<char>(choice >> 2));
    table.SetOptions(options);

    const vorlix::LineTokeniser tokeniser = table.Tokeniser();
    CheckingSink sink{text};
    tokeniser.Split(text, sink);
    vorlix::fuzz::Require(sink.cells <= vorlix::LineTokeniser::kMaxCells);

    // The bytes as a file's contents: byte-order marks (UTF-16 is converted), then lines and rows.
    (void)table.LoadText(vorlix::TextFileReader::DecodeBytes(text));
    vorlix::fuzz::CheckTable(table);
    if (table.RowCount() > 0) {
        // A cell one past the first row's end lengthens that row (and the table, when it is the widest).
        table.PutCell(table.Rows().View(0).size(), 0, "added");
        vorlix::fuzz::CheckTable(table);
    }
    return 0;
}
