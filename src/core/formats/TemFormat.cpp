// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/TemFormat.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/formats/TEMHeader.h"
#include "core/table/FileGrid.h"
#include "core/table/TextMatch.h"

namespace vorlix {

// Loads TEM survey tables. Prepare drops short lines and lines starting with '/', then reads a
// TEMHeader from a grid made of the first ten remaining lines. It removes the lines above the
// header's labels row and attaches the header as the content's details. Parse then splits every
// remaining line with the default tokeniser. When only the header is asked for, Prepare does
// nothing, so Parse finds no details and hands the content to the plain-text parser. Recognise
// claims files by their .tem extension alone, with a score of 2.
std::span<const std::string_view> TemFormat::Patterns() const
{
    static constexpr std::array<std::string_view, 1> kPatterns = {"*.tem"};
    return kPatterns;
}

int TemFormat::Recognise(const AFile& file, std::string_view) const
{
    return HasExtension(file.extension, ".tem") ? 2 : 0;
}

Status TemFormat::Prepare(TableContent& content, const AFile& file, const TableLoadOptions& options,
                          ProgressSink& progress) const
{
    if (options.headerOnly) return Status::Ok();
    // The filter runs before the header grid is built, so the ten header lines and the labels-row
    // index count only the lines kept here.
    content.lines.KeepIf([](std::size_t, std::string_view line) { return line.size() >= 5 && line.front() != '/'; });
    // The header is read from a table of the first ten lines.
    TableContent head;
    // A file with fewer than ten kept lines gives a shorter header table; an empty file gives an
    // empty one.
    for (std::size_t i = 0; i < std::min<std::size_t>(10, content.lines.size()); ++i)
        head.lines.push_back(content.lines[i]);
    head.SplitLines(0, head.lines.size(), LineTokeniser(), progress, file.fullName);
    FileGrid headTable;
    headTable.Adopt(file.fullName, std::move(head), nullptr);
    auto header = std::make_shared<TEMHeader>();
    content.isTem = header->ReadTEMHeader(headTable);
    if (!content.isTem) content.messages.push_back(header->message);
    // The count is clamped at zero, so a negative labelsRow removes nothing. A labelsRow of 3
    // removes the three lines above the column names.
    content.lines.erase(0, static_cast<std::size_t>(std::max(header->labelsRow, 0)));
    // Moved only after labelsRow has been read. A header that failed to read stays attached all
    // the same, with isTem false.
    content.details = std::move(header);
    return Status::Ok();
}

void TemFormat::Parse(TableContent& content, const AFile& file, const TableLoadOptions& options,
                      ProgressSink& progress) const
{
    if (!content.details) {  // ten lines only: plain text
        PlainTextParser::Instance().Parse(content, file, options, progress);
        return;
    }
    content.BeginParse();
    content.SplitLines(0, content.lines.size(), LineTokeniser(), progress, file.fullName);
}

}  // namespace vorlix
