// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// A definition file (".dfn") on arbitrary text, read through the ASEG-GDF format: the table's invariants hold,
// and parsing again gives the same shape.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vorlix::FileGrid table;
    (void)vorlix::fuzz::LoadAsFile(table, text, "fuzz.dfn");
    vorlix::fuzz::CheckTable(table);
    const int rows = table.RowCount();
    const int columns = table.ColumnCount();
    (void)table.Parse();
    vorlix::fuzz::CheckTable(table);
    vorlix::fuzz::Require(table.RowCount() == rows && table.ColumnCount() == columns);
    return 0;
}
