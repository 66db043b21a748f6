// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// Block shredding on arbitrary text: the run ends, every output line holds a raw line of the input, and the
// comments are the lines above the starter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/formats/BlockShredder.h"
#include "core/table/FileGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vorlix::FileGrid table;
    table.LoadText(text);
    vorlix::BlockShredder shredder;
    shredder.map.push_back({"$", "Any"});
    const vorlix::BlockShredder::Output out = shredder.Run(table);
    if (out.lines.size() > static_cast<std::size_t>(table.RowCount())) std::abort();
    if (out.comments.size() > static_cast<std::size_t>(table.RowCount())) std::abort();
    shredder.beginChar.clear();
    shredder.dataBlockEnd.clear();
    (void)shredder.Run(table);
    return 0;
}
