// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <memory>
#include <span>
#include <string>

#include "core/formats/TableFormat.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix {

class FileGrid;

/// The table formats the program reads, and which of them a file is.
class TableFormats {
public:
    /// Every format, the most particular first; plain delimited text last.
    static std::span<const std::shared_ptr<const TableFormat>> All();
    /// The format that recognises the file most surely (reads up to 4 KiB of it); plain text when none does.
    static std::shared_ptr<const TableFormat> ForFile(const std::string& fileName);
};

/// A table read off the interface thread, ready for FileGrid::Adopt.
struct LoadedTable {
    std::string fileName;
    TableContent content;
    std::shared_ptr<const TableFormat> format;
};

/// Reads `fileName` in its format (any thread); fails as FileGrid::Open does.
Result<LoadedTable> ReadTableFile(const std::string& fileName, const TableLoadOptions& options,
                                  ProgressSink& progress = NullProgress::Instance());

/// Opens `fileName` into `table` in its format, with the table's options and progress sink.
Status OpenTableFile(FileGrid& table, const std::string& fileName);

}  // namespace vorlix
