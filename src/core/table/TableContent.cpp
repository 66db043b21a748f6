// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/TableContent.h"

#include <new>
#include <stdexcept>

#include "core/table/RowParser.h"
#include "core/table/TextFileReader.h"

namespace vorlix {

void TableContent::BeginParse()
{
    // Only the parsed results and layout defaults are reset; `lines` (the input of SplitLines) and
    // `messages` are left as they are.
    rows.clear();
    columnCount = 0;
    labelsRow = 0;
    firstDataRow = 1;
    nullValue = kDefaultNullValue;
}

void TableContent::SplitLines(std::size_t first, std::size_t last, const LineTokeniser& tokeniser,
                              ProgressSink& progress, std::string_view fileName)
{
    const RowParser::Outcome outcome = RowParser::Parse(lines, first, last, tokeniser, rows, progress);
    // The cancel is thrown rather than returned so that Guarded can empty the rows and report
    // Cancelled.
    if (outcome.cancelled) throw TableParseCancelled{};
    // Taking the maximum lets several SplitLines calls over different line ranges accumulate the
    // widest row.
    columnCount = std::max(columnCount, outcome.widest);
    if (outcome.firstCutLine >= 0) {
        messages.push_back("Line " + std::to_string(outcome.firstCutLine + 1) + " of " + std::string(fileName) +
                           " has more than " + std::to_string(LineTokeniser::kMaxCells) +
                           " cells; the rest of such lines was not split into cells.");
    }
}

Status TableParser::Prepare(TableContent&, const AFile&, const TableLoadOptions&, ProgressSink&) const
{
    // The base Prepare does nothing and succeeds, so parsers that need no preparation skip it.
    return Status::Ok();
}

const PlainTextParser& PlainTextParser::Instance()
{
    // A function-local static is initialised once, on first use, and C++ makes that initialisation
    // thread-safe.
    static const PlainTextParser instance;
    return instance;
}

void PlainTextParser::Parse(TableContent& content, const AFile& file, const TableLoadOptions& options,
                            ProgressSink& progress) const
{
    content.BeginParse();
    std::size_t last = content.lines.size();
    // Only a final empty line is dropped; empty lines earlier in the file are still split as rows.
    if (last > 0 && content.lines.back().empty()) --last;  // the only line left out: an empty last one
    content.SplitLines(0, last, options.Tokeniser(), progress, file.fullName);
}

namespace {

// Runs one step of a load, turning a cancel, a lack of memory or an impossible split into a Status (the rows
// are then empty).
template <class Step>
Status Guarded(TableContent& content, const AFile& file, Step&& step)
{
    // On any caught failure the rows and column count are cleared, so no half-split table
    // survives. Exceptions other than these three propagate unchanged.
    const auto emptied = [&](Status status) {
        content.rows.clear();
        content.columnCount = 0;
        return status;
    };
    try {
        return step();
    } catch (const TableParseCancelled&) {
        return emptied(Status::Cancelled(TextFileReader::kCancelled));
    } catch (const std::bad_alloc&) {
        return emptied(Status::Error("Not enough memory to split the lines of " + file.fullName + " into cells"));
    } catch (const std::length_error& error) {
        return emptied(Status::Error("The lines of " + file.fullName + " cannot be split into cells: " + error.what()));
    }
}

}  // namespace

Status RunParse(const TableParser& parser, TableContent& content, const AFile& file, const TableLoadOptions& options,
                ProgressSink& progress)
{
    content.messages.clear();
    return Guarded(content, file, [&] {
        parser.Parse(content, file, options, progress);
        return Status::Ok();
    });
}

Result<TableContent> ReadTableContent(const std::string& fileName, const TableParser& parser,
                                      const TableLoadOptions& options, ProgressSink& progress)
{
    TableContent content;
    const AFile file(fileName);
    if (file.exists) {
        // A header-only load reads just the first 10 lines; otherwise the whole file is read with
        // progress.
        const Status read = options.headerOnly
                                ? TextFileReader::ReadFirstLines(AFile::NativePath(fileName), 10, content.lines)
                                : TextFileReader::ReadLines(AFile::NativePath(fileName), content.lines, progress);
        if (!read.ok()) return read;
        const Status prepared =
            Guarded(content, file, [&] { return parser.Prepare(content, file, options, progress); });
        if (!prepared.ok()) return prepared;
    }
    // Prepare's messages are moved aside because RunParse clears `messages`. They are then put
    // back in front, so the final order is Prepare's messages followed by Parse's. A file that
    // does not exist skips reading and Prepare and is parsed with no lines.
    std::vector<std::string> prepareMessages = std::move(content.messages);
    const Status parsed = RunParse(parser, content, file, options, progress);
    if (!parsed.ok()) return parsed;
    content.messages.insert(content.messages.begin(), std::make_move_iterator(prepareMessages.begin()),
                            std::make_move_iterator(prepareMessages.end()));
    return content;
}

}  // namespace vorlix
