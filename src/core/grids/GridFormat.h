// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "core/grids/GridRaster.h"
#include "core/util/Result.h"

namespace vorlix {

/// A grid file format: its name, the file-name patterns it owns, a test of a file's first bytes, and its reader.
class GridFormat {
public:
    virtual ~GridFormat() = default;
    virtual std::string_view Name() const = 0;
    /// The patterns of its files, as a file dialog lists them ("*.grd").
    virtual std::span<const std::string_view> Patterns() const = 0;
    /// True when `head` (up to the first 4 KiB of a file) is the start of a file of this format.
    virtual bool Identify(std::string_view head) const = 0;
    /// Reads the grid; refuses grids of more than `maxCells` cells before allocating them.
    virtual Result<GridRaster> Read(const std::filesystem::path& path, std::int64_t maxCells) const = 0;
};

/// The grid formats the program reads, and which of them a file is.
class GridFormats {
public:
    static std::span<const GridFormat* const> All();
    /// The format whose content test the file passes; failing that, the format whose patterns match its name
    /// (so that its reader can say what is wrong with it); null when neither.
    static const GridFormat* ForFile(const std::filesystem::path& path);
    /// The format whose patterns match the name (compared without regard to case); null when none.
    static const GridFormat* ForName(const std::filesystem::path& path);
};

/// Geosoft binary grids (".grd"), recognised by the element size, storage format, counts and orientation of
/// their 512-byte header.
class GeosoftGridFormat final : public GridFormat {
public:
    std::string_view Name() const override { return "Geosoft grid"; }
    std::span<const std::string_view> Patterns() const override;
    bool Identify(std::string_view head) const override;
    Result<GridRaster> Read(const std::filesystem::path& path, std::int64_t maxCells) const override;
};

/// ER Mapper rasters (".ers" header and its data file), recognised by the "DatasetHeader Begin" that opens the
/// header.
class ErMapperGridFormat final : public GridFormat {
public:
    std::string_view Name() const override { return "ER Mapper grid"; }
    std::span<const std::string_view> Patterns() const override;
    bool Identify(std::string_view head) const override;
    Result<GridRaster> Read(const std::filesystem::path& path, std::int64_t maxCells) const override;
};

}  // namespace vorlix
