// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/FileGrid.h"
#include "core/table/StringGrid.h"

namespace vorlix::test {

using Rows = std::vector<std::vector<std::string>>;

/// The table's rows as strings (each row with its own number of cells).
inline Rows RowsOf(const FileGrid& table)
{
    Rows out;
    for (int r = 0; r < table.Rows().size(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < table.Rows().CellCount(r); ++c) cells.emplace_back(table.Cell(c, r));
        out.push_back(std::move(cells));
    }
    return out;
}

inline Rows RowsOf(const StringGrid& grid)
{
    Rows out;
    for (int r = 0; r < grid.RowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < grid.ColCount(); ++c) cells.emplace_back(grid.Cell(c, r));
        out.push_back(std::move(cells));
    }
    return out;
}

inline std::vector<std::string> LinesOf(const FileGrid& table)
{
    return table.Lines().ToVector();
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// A table loaded from text as pasted (default mode unless changed before).
inline void LoadFrom(FileGrid& table, std::string_view text)
{
    table.LoadText(text);
}

}  // namespace vorlix::test
