// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/TableWriters.h"

#include <algorithm>
#include <filesystem>

#include "core/table/AFile.h"
#include "core/table/FileGrid.h"
#include "core/table/StringGrid.h"
#include "core/table/TextFileReader.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/CommaText.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// CRLF ends every line written here, the last line included.
constexpr std::string_view kLineEnd = "\r\n";

// Writes what `fill` writes through an atomic writer; the Status carries the writer's message on failure.
template <class Fill>
Status WriteAtomically(const std::string& fileName, Fill fill)
{
    // If Open fails, `fill` never runs and the open error is returned; otherwise the result is
    // Commit's Status.
    AtomicFileWriter writer(std::filesystem::path(AFile::NativePath(fileName)));
    if (Status opened = writer.Open(); !opened) return opened;
    fill(writer);
    return writer.Commit();
}

}  // namespace

Status WriteGridText(const StringGrid& grid, const std::string& fileName)
{
    return WriteAtomically(fileName, [&](AtomicFileWriter& out) {
        std::string line;
        for (int r = 0; r < grid.RowCount(); ++r) {
            line.clear();
            for (int c = 0; c < grid.ColCount(); ++c) {
                if (c > 0) line += ',';
                const std::string_view cell = grid.Cell(c, r);
                // Only cells holding a comma or a blank are quoted: `a b` becomes `"a b"`.
                if (cell.find_first_of(", ") != std::string_view::npos) {
                    line += '"';
                    line += cell;
                    line += '"';
                } else {
                    line += cell;
                }
            }
            line += kLineEnd;
            out.Write(line);
        }
    });
}

Status SaveTableCsv(const FileGrid& table, std::string_view filter, const std::string& fileName, bool skipNulls)
{
    // By default the table's name with ".csv" appended.
    const std::string target = fileName.empty() ? table.FileName() + ".csv" : fileName;
    // With a filter: the columns whose label occurs in the filter text.
    std::vector<int> columns;
    if (!filter.empty()) {
        for (int c = 0; c < table.ColumnCount(); ++c) {
            const std::string_view label = table.Cell(c, table.LabelsRow());
            // Substring test: a label "X" is chosen by a filter containing "XY". Columns keep
            // table order, not filter order.
            if (!label.empty() && filter.find(label) != std::string_view::npos) columns.push_back(c);
        }
    }
    return WriteAtomically(target, [&](AtomicFileWriter& out) {
        std::string line;
        for (int r = 0; r < table.Rows().size(); ++r) {
            line.clear();
            if (filter.empty()) {
                AppendCommaText(line, table.Rows().View(r));
            } else {
                // With skipNulls, any row but the labels row is dropped when one chosen column
                // holds a null. Filtered cells are joined unquoted.
                if (skipNulls && r != table.LabelsRow() &&
                    std::any_of(columns.begin(), columns.end(), [&](int c) { return table.IsNull(c, r); }))
                    continue;
                for (std::size_t k = 0; k < columns.size(); ++k) {
                    if (k > 0) line += ',';
                    line += table.Cell(columns[k], r);
                }
            }
            line += kLineEnd;
            out.Write(line);
        }
    });
}

Status SaveTableFormatted(FileGrid& table, const std::string& fileName)
{
    // An empty name writes nothing and reports success.
    if (fileName.empty()) return Status::Ok();
    // Statistics are computed before any cell is formatted.
    table.ComputeStats(-1);
    return WriteAtomically(fileName, [&](AtomicFileWriter& out) {
        std::string line;
        for (int r = table.LabelsRow() + 1; r < table.Rows().size(); ++r) {
            line.clear();
            // Only rows after the labels row are written, each cell's formatted text joined with
            // no separator.
            for (int c = 0; c < table.ColumnCount(); ++c) line += table.FormatCell(c, r);
            line += kLineEnd;
            out.Write(line);
        }
    });
}

int FixedWidthFromSetting(std::string_view setting)
{
    // A setting that is not an integer gives kDefaultFixedWidth.
    return ParseDecimalInteger(setting).value_or(kDefaultFixedWidth);
}

Status SaveFixedWidth(const StringGrid& grid, const std::string& sourceFileName, int labelsRow, int width,
                      const std::string& fileName)
{
    LineList source;
    TextFileReader::ReadLines(AFile::NativePath(sourceFileName), source);  // a missing source has no lines
    std::vector<std::string> lines = source.ToVector();
    // Source lines above the labels row are kept as read; from it onward each line is replaced by
    // the padded grid row.
    const int first = std::max(labelsRow, 0);
    for (int r = first; r < grid.RowCount(); ++r) {
        std::string line;
        for (int c = 0; c < grid.ColCount(); ++c) {
            const std::string_view cell = grid.Cell(c, r);
            // Right-aligned in `width` and never cut: width 8 turns "12.5" into four blanks plus
            // "12.5".
            if (static_cast<int>(cell.size()) < width) line.append(static_cast<std::size_t>(width) - cell.size(), ' ');
            line += cell;
        }
        if (static_cast<std::size_t>(r) < lines.size()) {
            lines[static_cast<std::size_t>(r)] = std::move(line);
        } else {
            // When the grid outruns the source, any gap is filled with empty lines so the row
            // lands at index r.
            lines.resize(static_cast<std::size_t>(r));
            lines.push_back(std::move(line));
        }
    }
    const Status written = WriteAtomically(fileName, [&](AtomicFileWriter& out) {
        for (const std::string& line : lines) {
            out.Write(line);
            out.Write(kLineEnd);
        }
    });
    if (written) return written;
    // A failure wraps the writer's message after the file name.
    return Status::Error("Error Saving File: " + fileName + "\n" + written.message());
}

}  // namespace vorlix
