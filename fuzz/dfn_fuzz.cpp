// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The definition-file pass on arbitrary text: field names and types always pair up, repeat counts stay bounded,
// and parsing again gives the same fields.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzChecks.h"
#include "core/formats/DfnDefinition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vorlix::FileGrid table;
    table.isDfn = true;
    table.LoadText(text);
    vorlix::fuzz::CheckTable(table);
    vorlix::fuzz::Require(table.fieldNames.size() == table.fieldTypes.size());
    vorlix::fuzz::Require(table.fieldNames.size() <=
                          table.lines.size() * static_cast<std::size_t>(vorlix::DfnDefinition::kMaxRepeat));
    const std::size_t fields = table.fieldNames.size();
    table.Parse();
    vorlix::fuzz::Require(table.fieldNames.size() == fields);
    return 0;
}
