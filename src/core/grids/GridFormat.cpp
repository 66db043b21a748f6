// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/GridFormat.h"

#include <array>
#include <string>

#include "core/grids/ErMapperGridFile.h"
#include "core/grids/GeosoftGridFile.h"
#include "core/table/TextFileReader.h"
#include "core/table/TextMatch.h"

namespace vorlix {
namespace {

// An element size above this marks a compressed Geosoft grid; subtracting it gives the real size,
// e.g. ES 1028 means 4-byte elements.
constexpr int kCompressedFlag = 1024;

bool MatchesPattern(const std::filesystem::path& path, std::span<const std::string_view> patterns)
{
    const std::string extension = path.extension().string();
    for (const std::string_view pattern : patterns) {
        // Only patterns opening with '*' count; the rest is compared with the whole extension
        // regardless of case, so "map.GRD" matches "*.grd" while a name with no extension matches
        // nothing.
        if (pattern.starts_with("*") && EqualsIgnoringCase(extension, pattern.substr(1))) return true;
    }
    return false;
}

}  // namespace

std::span<const GridFormat* const> GridFormats::All()
{
    static const GeosoftGridFormat geosoft;
    static const ErMapperGridFormat erMapper;
    // Built once on the first call and shared afterwards; ER Mapper stands first, so ForFile and
    // ForName try it before Geosoft.
    static const std::array<const GridFormat*, 2> formats = {&erMapper, &geosoft};
    return formats;
}

const GridFormat* GridFormats::ForName(const std::filesystem::path& path)
{
    for (const GridFormat* format : All()) {
        if (MatchesPattern(path, format->Patterns())) return format;
    }
    return nullptr;
}

const GridFormat* GridFormats::ForFile(const std::filesystem::path& path)
{
    // A content match wins whatever the file's extension; the name is consulted only when no
    // format recognises the bytes.
    const std::string head = TextFileReader::ReadHead(path.string());
    for (const GridFormat* format : All()) {
        if (format->Identify(head)) return format;
    }
    return ForName(path);
}

std::span<const std::string_view> GeosoftGridFormat::Patterns() const
{
    static constexpr std::array<std::string_view, 1> kPatterns = {"*.grd"};
    return kPatterns;
}

bool GeosoftGridFormat::Identify(std::string_view head) const
{
    // A head shorter than the 512-byte header cannot be checked and is never taken as Geosoft.
    if (head.size() < 512) return false;
    const GridHeader header = ParseGeosoftHeader(std::span<const char>(head.data(), 512));
    const int elementSize = header.ES > kCompressedFlag ? header.ES - kCompressedFlag : header.ES;
    const bool sizeKnown = elementSize == 1 || elementSize == 2 || elementSize == 4 || elementSize == 8;
    // Every field must fall in its declared range: storage format 0..3, positive counts, and KX of
    // exactly 1 or -1.
    return sizeKnown && header.SF >= 0 && header.SF <= 3 && header.NE > 0 && header.NV > 0 &&
           (header.KX == 1 || header.KX == -1);
}

Result<GridRaster> GeosoftGridFormat::Read(const std::filesystem::path& path, std::int64_t maxCells) const
{
    return ReadGeosoftGrid(path, maxCells);
}

std::span<const std::string_view> ErMapperGridFormat::Patterns() const
{
    static constexpr std::array<std::string_view, 1> kPatterns = {"*.ers"};
    return kPatterns;
}

bool ErMapperGridFormat::Identify(std::string_view head) const
{
    // Leading blanks and line breaks are skipped; an empty or all-blank head fails.
    const std::size_t start = head.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && StartsWithIgnoringCase(head.substr(start), "DatasetHeader");
}

Result<GridRaster> ErMapperGridFormat::Read(const std::filesystem::path& path, std::int64_t maxCells) const
{
    return ReadErMapperGrid(path, maxCells);
}

}  // namespace vorlix
