// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/TableFormats.h"

#include <array>

#include "core/formats/AsegGdfFormat.h"
#include "core/formats/DelimitedTextFormat.h"
#include "core/formats/LasFormat.h"
#include "core/formats/TemFormat.h"
#include "core/table/FileGrid.h"
#include "core/table/TextFileReader.h"

namespace vorlix {
std::span<const std::shared_ptr<const TableFormat>> TableFormats::All()
{
    // Static, so the formats are created once and the span stays valid. The order matters to
    // ForFile, which keeps the first of equal scores.
    static const std::array<std::shared_ptr<const TableFormat>, 4> formats = {
        std::make_shared<LasFormat>(), std::make_shared<AsegGdfFormat>(), std::make_shared<TemFormat>(),
        std::make_shared<DelimitedTextFormat>()};
    return formats;
}

std::shared_ptr<const TableFormat> TableFormats::ForFile(const std::string& fileName)
{
    const AFile file(fileName);
    // Only regular files are opened to look at; anything else is judged by its name.
    const std::string head = TextFileReader::ReadHead(AFile::NativePath(fileName));
    // Starts from plain delimited text with score 0, so a file that no format scores above 0 loads
    // as plain text.
    std::shared_ptr<const TableFormat> best = All().back();
    int bestScore = 0;
    for (const std::shared_ptr<const TableFormat>& format : All()) {
        const int score = format->Recognise(file, head);
        // The comparison is strictly greater, so on a tie the earlier format in All wins.
        if (score > bestScore) {
            best = format;
            bestScore = score;
        }
    }
    return best;
}

Result<LoadedTable> ReadTableFile(const std::string& fileName, const TableLoadOptions& options, ProgressSink& progress)
{
    LoadedTable loaded;
    loaded.fileName = fileName;
    loaded.format = TableFormats::ForFile(fileName);
    Result<TableContent> content = ReadTableContent(fileName, *loaded.format, options, progress);
    // A failed read returns only its status, with no table.
    if (!content.ok()) return content.status();
    loaded.content = std::move(content).value();
    return loaded;
}

Status OpenTableFile(FileGrid& table, const std::string& fileName)
{
    // The format is chosen from the file's name and head here, just as ReadTableFile does.
    return table.Open(fileName, TableFormats::ForFile(fileName));
}

}  // namespace vorlix
