// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The LAS pass on arbitrary text (as if the file's extension were ".las"): it loads as LAS or falls back to a
// plain table, never crashes or hangs, and a second parse of the result works too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vorlix::FileGrid table;
    (void)vorlix::fuzz::LoadAsFile(table, text, "fuzz.las");
    vorlix::fuzz::CheckTable(table);
    (void)table.Parse();
    vorlix::fuzz::CheckTable(table);
    return 0;
}
