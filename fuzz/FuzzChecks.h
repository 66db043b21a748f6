// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// Checks every table fuzzer makes after a load: the table's invariants hold, and the grid copy, the statistics
// and the writers' cell walk work on whatever came out. Also the way a fuzzer loads bytes as a file of a given
// kind: written to a scratch file with that extension and read through the format registry, as the program does.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/formats/TableFormats.h"
#include "core/table/FileGrid.h"
#include "core/table/StringGrid.h"

namespace vorlix::fuzz {

inline void Require(bool condition)
{
    if (!condition) std::abort();
}

/// A scratch folder of this process, made on first use.
inline std::filesystem::path ScratchFolder()
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vorlix-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

/// Loads `bytes` as the contents of a file named `fileName` in the scratch folder, through the format the
/// registry picks for it.
inline Status LoadAsFile(FileGrid& table, std::string_view bytes, const std::string& fileName)
{
    const std::filesystem::path path = ScratchFolder() / fileName;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return table.Open(path.string(), TableFormats::ForFile(path.string()));
}

inline void CheckTable(FileGrid& table)
{
    Require(table.RowCount() == table.Rows().size());
    Require(table.ColumnCount() >= 0);
    Require(table.LabelsRow() >= 0 && table.FirstDataRow() >= 0);
    for (int r = 0; r < table.Rows().size(); ++r) {
        const RowStore::RowView row = table.Rows().View(r);
        Require(row.size() <= table.ColumnCount());
        for (int c = 0; c < row.size(); ++c) Require(row[c].data() != nullptr || row[c].empty());
    }
    StringGrid grid;
    Require(table.FillGrid(grid).ok());
    Require(grid.RowCount() == table.RowCount() && grid.ColCount() == table.ColumnCount());
    if (table.ColumnCount() <= 64) {
        StringGrid stats;
        table.StatsToGrid(stats);
        for (int c = 0; c < table.ColumnCount(); ++c) (void)table.FormatCell(c, table.FirstDataRow());
    }
}

}  // namespace vorlix::fuzz
