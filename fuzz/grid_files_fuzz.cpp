// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The grid readers on arbitrary bytes: Geosoft grids, ER Mapper header and data pairs, and histogram files.
// The first byte chooses the reader; for ER Mapper the rest is split at the first NUL into header and data.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/grids/ErMapperGridFile.h"
#include "core/grids/GeosoftGridFile.h"
#include "core/grids/GridHistogram.h"
#include "core/util/AtomicFileWriter.h"

namespace {

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("vorlix-grid-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Small enough that a damaged header never asks for much memory.
constexpr std::int64_t kFuzzMaxCells = 1 << 22;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            const auto path = Folder() / "fuzz.grd";
            if (!vorlix::WriteFileAtomically(path, bytes)) return 0;
            (void)vorlix::ReadGeosoftGrid(path, kFuzzMaxCells);
            break;
        }
        case 1: {
            const std::size_t split = bytes.find('\0');
            const auto header = Folder() / "fuzz.ers";
            if (!vorlix::WriteFileAtomically(header, bytes.substr(0, split))) return 0;
            if (!vorlix::WriteFileAtomically(
                    Folder() / "fuzz", split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1)))
                return 0;
            (void)vorlix::ReadErMapperGrid(header, kFuzzMaxCells);
            break;
        }
        default: {
            const auto path = Folder() / "fuzz.hst";
            if (!vorlix::WriteFileAtomically(path, bytes)) return 0;
            vorlix::GridHistogram histogram;
            (void)histogram.ReadFile(path);
            break;
        }
    }
    return 0;
}
