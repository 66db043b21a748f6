// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The TEM pass on arbitrary text. The input holds the table and, after the first 0xFF byte, the channel file,
// which is written beside the table for the header reader to find. Whatever the header reader decides, the
// table loads and its roles point at real columns.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
#include "core/formats/TEMHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\xFF');
    const std::string_view tem = input.substr(0, cut);
    {
        std::ofstream chn(vorlix::fuzz::ScratchFolder() / "fuzz.chn", std::ios::binary | std::ios::trunc);
        if (cut != std::string_view::npos) chn << input.substr(cut + 1);
    }
    vorlix::FileGrid table;
    (void)vorlix::fuzz::LoadAsFile(table, tem, "fuzz.tem");
    vorlix::fuzz::CheckTable(table);
    if (const auto* header = dynamic_cast<const vorlix::TEMHeader*>(table.Details())) {
        vorlix::fuzz::Require(header->centreTimes.size() == header->widths.size());
        if (header->message.empty())
            vorlix::fuzz::Require(static_cast<int>(header->channelColumns.size()) == header->channelCount);
    }
    return 0;
}
