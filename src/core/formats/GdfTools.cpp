// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/GdfTools.h"

#include <filesystem>

#include "core/formats/TableFormats.h"
#include "core/table/AFile.h"
#include "core/table/FileGrid.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/CommaText.h"
#include "core/util/FileChecks.h"

namespace vorlix {
namespace {

// Every line, the last too, ends with CR LF; no lines give an empty text.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace

StringGrid DfnFieldList(const FileGrid& table)
{
    const auto& fields = table.FieldTypes();
    // Eight columns by one heading row plus a row per field; cells are addressed column first.
    StringGrid grid(8, static_cast<int>(fields.size()) + 1);
    const char* headings[] = {"No", "Field", "Format", "Width", "Prec", "Start", "End", "Range"};
    for (int c = 0; c < 8; ++c) grid.SetCell(c, 0, headings[c]);
    // Positions run from 1 and each field takes its width: widths 10 then 8 give 1-10 and 11-18.
    int start = 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldType& field = fields[i];
        const int row = static_cast<int>(i) + 1;
        const int end = start + field.width - 1;
        grid.SetCell(0, row, std::to_string(row));
        grid.SetCell(1, row, field.name);
        grid.SetCell(2, row, field.format);
        grid.SetCell(3, row, std::to_string(field.width));
        grid.SetCell(4, row, std::to_string(field.precision));
        grid.SetCell(5, row, std::to_string(start));
        grid.SetCell(6, row, std::to_string(end));
        grid.SetCell(7, row, std::to_string(start) + "-" + std::to_string(end));
        start += field.width;
    }
    return grid;
}

Result<std::string> SaveNamFile(const FileGrid& table)
{
    const std::string name = table.Directory() + table.BaseName() + ".nam";
    // The name list is never written over the file the table was read from.
    if (SameFile(name, table.FileName())) return Status::Error("Cannot write over the open file " + name);
    if (Status status = WriteFileAtomically(name, JoinLines(table.FieldNames())); !status) return status;
    return name;
}

bool TryDfnLoad(FileGrid& table)
{
    FileGrid definition;
    const std::string name = table.Directory() + table.BaseName() + ".dfn";
    // A missing file, a failed open or a definition without names each leave the table untouched.
    if (!AFile(name).exists || !OpenTableFile(definition, name) || definition.FieldNames().empty()) return false;
    std::vector<std::string> lines = table.Lines().ToVector();
    lines.insert(lines.begin(), JoinCommaText(definition.FieldNames()));
    // The snapshot lets a failed parse of the labelled lines put the table back as it was.
    const TableContent before = table.Snapshot();
    if (!table.LoadLines(lines)) {
        table.Restore(before);
        return false;
    }
    return true;
}

std::vector<std::string> GdfDefinitionLines(FileGrid& table)
{
    std::vector<std::string> lines;
    // Statistics are computed before they are read; columns without statistics give no line, so
    // there can be fewer lines than columns.
    table.ComputeStats(-1);
    for (int c = 0; c < table.ColumnCount(); ++c) {
        StatsCalculator* stats = table.ColumnStats(c);
        // Columns are numbered from 1 and named by the label row's cell.
        if (stats != nullptr) lines.push_back(stats->DfnLine(c + 1, table.Cell(c, table.LabelsRow()), ""));
    }
    return lines;
}

Result<std::string> SaveGdf(FileGrid& table, const std::string& dataFile)
{
    const AFile data(dataFile);
    const std::string definition = data.directory + data.baseName + ".dfn";
    // Both the data file and its ".dfn" are checked against the open file; the error names the
    // open file.
    if (SameFile(dataFile, table.FileName()) || SameFile(definition, table.FileName()))
        return Status::Error("Cannot write over the open file " + table.FileName());
    // The definition is written first, so it stays written when saving the data file fails.
    if (Status status = WriteFileAtomically(definition, JoinLines(GdfDefinitionLines(table))); !status) return status;
    if (Status status = table.SaveFormatted(dataFile); !status) return status;
    return definition;
}

}  // namespace vorlix
