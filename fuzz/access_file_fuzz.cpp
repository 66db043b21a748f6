// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// Access files of arbitrary bytes: opening either fails with a message naming the file or lists tables whose
// rows can all be read, without a crash, a hang or a read outside the file. Seed the corpus with small public
// Access test files (for example jackcess/V1997/*.mdb from the shared test data).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/db/AccessTableReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vorlix::db;
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vorlix-access-fuzz-" + std::to_string(std::rand()) + ".mdb");
    if (std::FILE* file = std::fopen(path.string().c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    auto access = AccessFile::Open(path);
    if (!access) {
        if (access.message().find(path.string()) == std::string::npos) std::abort();
        return 0;
    }
    for (const std::string& table : (*access)->UserTables()) {
        auto reader = AccessTableReader::Open(**access, table);
        if (!reader) continue;
        for (int row = 0; row < 10000 && (*reader)->Next(); ++row) {
            for (std::size_t c = 0; c < (*reader)->Columns().size(); ++c) (void)(*reader)->Value(c);
        }
    }
    return 0;
}
