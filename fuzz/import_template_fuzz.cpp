// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The import-template writer on arbitrary definition lines: it always starts with its four heading lines and
// writes at most one entry per line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/formats/ImportTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    const std::string out = vorlix::ImportTemplateText(lines);
    if (out.rfind("[IMPORT ARCHIVE]\r\n", 0) != 0) std::abort();
    std::size_t entries = 0;
    for (std::size_t at = out.find("\nCHAN\t"); at != std::string::npos; at = out.find("\nCHAN\t", at + 1)) ++entries;
    if (entries > lines.size()) std::abort();
    return 0;
}
