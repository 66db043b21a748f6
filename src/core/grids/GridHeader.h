// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <array>
#include <cstdint>

namespace vorlix {

/// The value of a missing grid cell. Every cell at or below it is missing, whatever the grid's own null value.
inline constexpr float kGridNull = -1e32f;

/// The largest grid the readers accept (16 GB of cells); larger headers are refused as damaged.
inline constexpr std::int64_t kMaxGridCells = std::int64_t{1} << 32;

/// The header of a grid as Geosoft grid files lay it out (512 bytes, little-endian). Grids read from other
/// formats fill the same fields. In memory a grid is always float32 cells stored row after row, the first row
/// being the southern one (KX = 1); ES, SF and KX keep what the source file declared, for the details text.
struct GridHeader {
    std::int32_t ES = 4;  ///< bytes per stored element (+1024 when the file is compressed)
    std::int32_t SF = 2;  ///< storage format: 0 unsigned, 1 signed, 2 floating point, 3 colour
    std::int32_t NE = 0;  ///< cells per row
    std::int32_t NV = 0;  ///< rows
    std::int32_t KX = 1;  ///< 1: stored vectors are rows; -1: they are columns
    double DE = 1.0;      ///< cell size along a row (x)
    double DV = 1.0;      ///< cell size between rows (y)
    double X0 = 0.0;      ///< x of the first cell's centre
    double Y0 = 0.0;      ///< y of the first cell's centre
    double ROT = 0.0;     ///< rotation, kept and written back unchanged
    double ZBASE = 0.0;   ///< value base: value = stored / ZMULT + ZBASE
    double ZMULT = 1.0;   ///< value multiplier
    std::array<char, 48> LABEL{};
    std::array<char, 16> MAPNO{};
    std::int32_t PROJ = 0;
    std::int32_t UNITX = 0;
    std::int32_t UNITY = 0;
    std::int32_t UNITZ = 0;
    std::int32_t NVPTS = 0;
    float IZMIN = 0.0f;  ///< stored minimum
    float IZMAX = 0.0f;  ///< stored maximum

    std::int64_t CellCount() const { return static_cast<std::int64_t>(NE) * NV; }

    /// Makes the storage fields describe cells as they are held in memory: float32 values, row after row, with
    /// ZBASE and ZMULT already applied.
    void SetInMemoryLayout()
    {
        ES = 4;
        SF = 2;
        KX = 1;
        ZBASE = 0.0;
        ZMULT = 1.0;
    }
};

}  // namespace vorlix
