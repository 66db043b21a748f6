// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The IP header decoder on arbitrary text read as a ".bi^" file: it always gives its heading line first and never
// more receiver lines than the file has lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/formats/IpHeader.h"
#include "core/table/FileGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vorlix::FileGrid loaded;
    loaded.LoadText(text);
    vorlix::FileGrid table;
    table.Adopt("/nonexistent/fuzz.bi^", loaded.Snapshot(),
                std::shared_ptr<const vorlix::TableParser>(&vorlix::PlainTextParser::Instance(),
                                                           [](const vorlix::TableParser*) {}));
    const auto lines = vorlix::DecodeIpHeader(table);
    if (lines.empty() || lines.front() != vorlix::IpHeaderHeading()) std::abort();
    if (lines.size() > static_cast<std::size_t>(table.RowCount()) + 3) std::abort();
    return 0;
}
