// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/AFile.h"
#include "core/table/FieldType.h"
#include "core/table/LineList.h"
#include "core/table/LineTokeniser.h"
#include "core/table/RowStore.h"
#include "core/table/StatsCalculator.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix {

/// How a file is read and its lines split into cells. The delimiter flags are tested in the order tab, strict
/// comma, custom; with none set a line splits at commas and at any run of blanks.
struct TableLoadOptions {
    bool headerOnly = false;  ///< read only the first ten lines
    bool tabDelimited = false;
    bool strictComma = false;
    bool customDelimited = false;
    std::string customDelimiter;  ///< its first character is the delimiter
    /// Characters whose codes make up the number of a text cell in the statistics ("Stats.StringWidth").
    int stringWidth = StatsCalculator::kDefaultStringWidth;

    LineTokeniser Tokeniser() const
    {
        return LineTokeniser::FromFlags(tabDelimited, strictComma, customDelimited, customDelimiter);
    }
};

/// What a file format learns about a table besides its cells (a TEM file's header, for example). Formats derive
/// their own; readers of a table ask for the kind they know with dynamic_cast.
class FormatDetails {
public:
    virtual ~FormatDetails() = default;
};

/// The loaded state of one table: the raw lines, the rows split from them and the layout a format gave them.
/// A plain value: loaders build one on any thread, and a FileGrid adopts it whole.
struct TableContent {
    static constexpr float kDefaultNullValue = -99999.99F;

    LineList lines;                        ///< the raw text lines, terminators removed
    RowStore rows;                         ///< one entry per parsed row; rows may be ragged
    std::vector<std::string> headerLines;  ///< LAS: every line up to the data section
    std::int32_t columnCount = 0;          ///< cells in the widest row
    std::int16_t labelsRow = 0;
    std::int16_t firstDataRow = 1;
    float nullValue = kDefaultNullValue;
    bool isDfn = false;                   ///< a definition file (".dfn" or ".nam")
    bool isLas = false;                   ///< read as a LAS well log
    bool isTem = false;                   ///< a TEM survey table whose header was read
    bool companionNames = false;          ///< the labels line came from a companion ".dfn" or ".nam"
    std::vector<std::string> fieldNames;  ///< names from a definition file
    std::vector<FieldType> fieldTypes;    ///< definition files: one per field name, with its format text
    std::shared_ptr<const FormatDetails> details;
    /// What the load has to tell the user besides failure (a LAS file read as plain text, a cut line, ...).
    std::vector<std::string> messages;

    int RowCount() const { return rows.size(); }

    /// Drops the rows and resets the layout to that of a plain table (labels in row 0, data from row 1).
    void BeginParse();
    /// Splits lines[first, last) into rows with `tokeniser`, keeping `columnCount` at the widest row. Throws
    /// TableParseCancelled when `progress` asks to stop. `fileName` names the file in messages.
    void SplitLines(std::size_t first, std::size_t last, const LineTokeniser& tokeniser, ProgressSink& progress,
                    std::string_view fileName);
};

/// Thrown inside a parse when the user cancelled it; the parse's caller turns it into a cancelled Status.
struct TableParseCancelled {};

/// How one kind of file becomes a table. Prepare runs once on the freshly read lines (a format may take a header
/// out of them or add a line of names); Parse splits the lines into rows and may run again later, after the
/// user chose another load mode. Both may run on a worker thread.
class TableParser {
public:
    virtual ~TableParser() = default;
    virtual std::string_view Name() const = 0;
    virtual Status Prepare(TableContent& content, const AFile& file, const TableLoadOptions& options,
                           ProgressSink& progress) const;
    virtual void Parse(TableContent& content, const AFile& file, const TableLoadOptions& options,
                       ProgressSink& progress) const = 0;
};

/// Plain delimited text: every line becomes a row split with the load mode's tokeniser; only an empty last line
/// is left out.
class PlainTextParser final : public TableParser {
public:
    static const PlainTextParser& Instance();
    std::string_view Name() const override { return "Delimited text"; }
    void Parse(TableContent& content, const AFile& file, const TableLoadOptions& options,
               ProgressSink& progress) const override;
};

/// Runs `parser`'s Parse on `content`, turning a cancel, a lack of memory or an impossible split into a Status
/// (the rows are then empty). The one place parse errors are caught.
Status RunParse(const TableParser& parser, TableContent& content, const AFile& file, const TableLoadOptions& options,
                ProgressSink& progress);

/// Reads a file into a new table content on any thread: its lines (the first ten with `headerOnly`), then the
/// parser's Prepare and Parse. A missing file gives an empty table. A read failure returns "Exception: <reason>\n
/// <file>" as TextFileReader words it.
Result<TableContent> ReadTableContent(const std::string& fileName, const TableParser& parser,
                                      const TableLoadOptions& options, ProgressSink& progress);

}  // namespace vorlix
