// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/FileGrid.h"

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include "core/formats/DfnDefinition.h"
#include "core/formats/LasHeader.h"
#include "core/formats/TEMHeader.h"
#include "core/table/CellNumber.h"
#include "core/table/RowParser.h"
#include "core/table/StringGrid.h"
#include "core/table/TableWriters.h"
#include "core/table/TextFileReader.h"
#include "core/table/TextMatch.h"
#include "core/table/Workers.h"
#include "core/util/CommaText.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// Thrown by TokeniseLines when the progress sink asks to stop; Parse turns it into its status.
struct LoadCancelled {};

bool CellMatches(std::string_view cell, std::string_view text, bool exact, bool startsWith)
{
    if (exact) return EqualsIgnoringCase(cell, text);
    if (text.empty()) return false;  // an empty text is never found inside another
    return startsWith ? StartsWithIgnoringCase(cell, text) : ContainsIgnoringCase(cell, text);
}

bool LineMatches(std::string_view line, std::string_view text, bool exact, bool matchCase)
{
    if (exact) return matchCase ? line == text : EqualsIgnoringCase(line, text);
    if (text.empty()) return false;
    return matchCase ? line.find(text) != std::string_view::npos : ContainsIgnoringCase(line, text);
}

}  // namespace

FileGrid::FileGrid() : temHeader(std::make_unique<TEMHeader>()) {}

FileGrid::FileGrid(const std::string& name) : FileGrid()
{
    openStatus_ = Open(name);
}

FileGrid::~FileGrid() = default;

LineTokeniser FileGrid::Tokeniser() const
{
    return LineTokeniser::FromFlags(tabDelimited, strictComma, customDelimited, customDelimiter);
}

void FileGrid::SetFileName(const std::string& name)
{
    fileName = name;
    fileInfo = AFile(name);
    directory = fileInfo.directory;
    fileNameWithExt = fileInfo.fileName;
    baseName = fileInfo.baseName;
    extension = fileInfo.extension;
}

Status FileGrid::Open(const std::string& name)
{
    loadMessages_.clear();
    SetFileName(name);
    lines.clear();
    fieldNames.clear();
    fieldTypes.clear();
    headerLines.clear();
    temHeader = std::make_unique<TEMHeader>();
    isDfn = isLas = isTem = false;
    companionNames = false;
    lasPrepared_ = false;
    columnCount = -1;
    if (!fileInfo.exists) return Parse();

    const bool definition = HasExtension(extension, ".dfn") || HasExtension(extension, ".nam");
    Status read;
    isDfn = definition;
    if (headerOnly) {
        read = TextFileReader::ReadFirstLines(AFile::NativePath(name), 10, lines);
    } else {
        isLas = HasExtension(extension, ".las");
        isTem = HasExtension(extension, ".tem");
        read = TextFileReader::ReadLines(AFile::NativePath(name), lines, Progress());
    }
    if (!read.ok()) lines.clear();
    InsertCompanionNames();
    const Status parsed = Parse();
    return read.ok() ? parsed : read;
}

void FileGrid::InsertCompanionNames()
{
    if (isDfn || !HasExtension(extension, ".dat")) return;
    for (const char* companionExtension : {".dfn", ".nam"}) {
        const auto path = AFile::ExistingFileIgnoringCase(directory + baseName + companionExtension);
        if (!path) continue;
        FileGrid companion(*path);
        if (companion.fieldNames.empty()) continue;
        companionNames = true;
        lines.insert(0, JoinCommaText(companion.fieldNames));
        fieldNames = companion.fieldNames;
        fieldTypes = companion.fieldTypes;
        return;
    }
}

Status FileGrid::Parse()
{
    loadMessages_.clear();
    rows.clear();
    CellsChanged();
    labelsRow = 0;
    firstDataRow = 1;
    nullValue = kDefaultNullValue;
    columnCount = 0;
    rowCount = static_cast<std::int32_t>(lines.size());
    try {
        if (!isLas || !LasPass()) {
            std::size_t last = lines.size();
            if (last > 0 && lines.back().empty()) --last;  // the only line left out: an empty last one
            TokeniseLines(0, last, Tokeniser());
        }
        DefinitionPasses();
        if (isTem) TemPass();
    } catch (const LoadCancelled&) {
        Clear();
        return Status::Cancelled(TextFileReader::kCancelled);
    } catch (const std::bad_alloc&) {
        Clear();
        return Status::Error("Not enough memory to split the lines of " + fileName + " into cells");
    } catch (const std::length_error& error) {
        Clear();
        return Status::Error("The lines of " + fileName + " cannot be split into cells: " + error.what());
    }
    rowCount = rows.size();
    return Status::Ok();
}

bool FileGrid::LasPass()
{
    if (!lasPrepared_) {
        const LasHeader header = LasHeader::Read(lines);
        if (!header.HasCurves() || !header.HasData()) {
            loadMessages_.push_back(fileName + " has no line beginning with \"" +
                                    std::string(header.HasCurves() ? "~A" : "~CURVE") +
                                    "\", so it is not read as a LAS file; it was loaded as a plain text table.");
            return false;
        }
        lasNullValue_ = header.nullValue.value_or(-999.25F);
        const std::size_t dataLine = *header.dataLine;
        headerLines.clear();
        for (std::size_t i = 0; i <= dataLine; ++i) headerLines.emplace_back(lines[i]);
        lines.erase(0, dataLine + 1);
        lines.KeepIf([](std::size_t, std::string_view line) { return line.empty() || line.front() != '#'; });
        if (header.wrapped && !header.names.empty()) {
            const std::vector<std::string> steps = LasHeader::JoinWrappedSteps(lines, header.names.size());
            lines.clear();
            for (const std::string& step : steps) lines.push_back(step);
        }
        lines.insert(0, LasHeader::JoinedLine(header.units));
        lines.insert(0, LasHeader::JoinedLine(header.names));
        lasPrepared_ = true;
    }
    nullValue = lasNullValue_;
    TokeniseLines(0, lines.size(), LineTokeniser());
    rowCount = rows.size();
    labelsRow = 0;
    firstDataRow = 2;
    ComputeStats(-1);
    return true;
}

void FileGrid::DefinitionPasses()
{
    const bool nameList = HasExtension(fileInfo.extension, ".nam");
    if (!isDfn && !nameList) return;
    fieldNames.clear();
    fieldTypes.clear();
    if (isDfn) {
        DfnDefinition definition = DfnDefinition::Read(lines);
        fieldNames = std::move(definition.fieldNames);
        fieldTypes = std::move(definition.fieldTypes);
        for (std::string& problem : definition.problems) loadMessages_.push_back(std::move(problem));
    }
    if (nameList) {
        for (const std::string_view line : lines) fieldNames.emplace_back(line);
    }
}

void FileGrid::TemPass()
{
    lines.KeepIf([](std::size_t, std::string_view line) { return line.size() >= 5 && line.front() != '/'; });
    rows.clear();
    CellsChanged();
    columnCount = 0;
    labelsRow = 0;
    firstDataRow = 1;
    const LineTokeniser tokeniser;
    TokeniseLines(0, std::min<std::size_t>(10, lines.size()), tokeniser);
    rowCount = rows.size();
    isTem = temHeader->ReadTEMHeader(*this);
    if (!isTem) loadMessages_.push_back(temHeader->message);
    lines.erase(0, static_cast<std::size_t>(std::max<int>(labelsRow, 0)));
    rows.clear();
    columnCount = 0;
    TokeniseLines(0, lines.size(), tokeniser);
    labelsRow = 0;
    firstDataRow = 1;
    rowCount = rows.size();
}

void FileGrid::TokeniseLines(std::size_t first, std::size_t last, const LineTokeniser& tokeniser)
{
    const RowParser::Outcome outcome = RowParser::Parse(lines, first, last, tokeniser, rows, Progress());
    if (outcome.cancelled) throw LoadCancelled{};
    columnCount = std::max(columnCount, outcome.widest);
    if (outcome.firstCutLine >= 0) {
        loadMessages_.push_back("Line " + std::to_string(outcome.firstCutLine + 1) + " of " + fileName +
                                " has more than " + std::to_string(LineTokeniser::kMaxCells) +
                                " cells; the rest of such lines was not split into cells.");
    }
}

void FileGrid::Clear()
{
    rows.clear();
    columnCount = 0;
    rowCount = 0;
    CellsChanged();
}

void FileGrid::CellsChanged()
{
    statsReady = false;
    columnStats.clear();
}

Status FileGrid::LoadLines(std::span<const std::string> newLines)
{
    lasPrepared_ = false;
    std::size_t total = 0;
    for (const std::string& line : newLines) total += line.size();
    auto text = std::make_shared<TextBuffer>(total);
    for (const std::string& line : newLines) text->Append(line);
    const TextChunk chunk = text;
    lines.clear();
    lines.reserve(newLines.size());
    std::size_t at = 0;
    for (const std::string& line : newLines) {
        lines.PushShared(chunk, at, line.size());
        at += line.size();
    }
    return Parse();
}

Status FileGrid::LoadText(std::string_view text)
{
    lasPrepared_ = false;
    lines.clear();
    TextFileReader::SplitLines(TextBuffer::Copy(text), 0, lines);
    return Parse();
}

void FileGrid::LoadFromGrid(const StringGrid& grid)
{
    lasPrepared_ = false;
    const int gridRows = grid.RowCount();
    const int gridCols = grid.ColCount();
    std::size_t total = 0;
    for (int r = 0; r < gridRows; ++r) {
        for (int c = 0; c < gridCols; ++c) total += grid.Cell(c, r).size() + 1;
    }
    auto text = std::make_shared<TextBuffer>(total);
    std::vector<std::size_t> lineStarts;
    lineStarts.reserve(static_cast<std::size_t>(gridRows) + 1);
    for (int r = 0; r < gridRows; ++r) {
        lineStarts.push_back(text->size());
        for (int c = 0; c < gridCols; ++c) {
            if (c > 0) text->Append("\n");
            text->Append(grid.Cell(c, r));
        }
    }
    lineStarts.push_back(text->size());
    const TextChunk chunk = text;

    lines.clear();
    rows.clear();
    lines.reserve(static_cast<std::size_t>(gridRows));
    RowBlock::Builder builder;
    for (int r = 0; r < gridRows; ++r) {
        const std::size_t start = lineStarts[static_cast<std::size_t>(r)];
        const std::size_t end = lineStarts[static_cast<std::size_t>(r) + 1];
        lines.PushShared(chunk, start, end - start);
        builder.BeginRow(chunk, start, end - start);
        std::size_t at = 0;
        for (int c = 0; c < gridCols; ++c) {
            const std::size_t length = grid.Cell(c, r).size();
            builder.AddSpan(at, length);
            at += length + 1;
        }
        builder.EndRow();
    }
    rows.AppendBlock(builder.Finish());
    rowCount = gridRows;
    columnCount = gridCols;
    labelsRow = 0;
    firstDataRow = 1;
    nullValue = kDefaultNullValue;
    CellsChanged();
}

Status FileGrid::FillGrid(StringGrid& grid) const
{
    try {
        grid.AssignRows(rows, std::max(columnCount, 0));
        grid.SetRowCount(rows.size());
    } catch (const std::bad_alloc&) {
        return Status::Error("Error Loading Rows / Columns: " + std::to_string(grid.RowCount()) + "," +
                             std::to_string(grid.ColCount()));
    }
    return Status::Ok();
}

float FileGrid::CellAsFloat(int col, int row) const
{
    const auto value = ParseCellNumber(Cell(col, row));
    return value ? static_cast<float>(*value) : kNotANumber;
}

double FileGrid::CellAsDouble(int col, int row) const
{
    return ParseCellNumber(Cell(col, row)).value_or(kNotANumber);
}

int FileGrid::CellAsInt(int col, int row, int fallback) const
{
    return ParseDecimalInteger(Cell(col, row)).value_or(fallback);
}

bool FileGrid::IsNull(int col, int row) const
{
    return CellAsFloat(col, row) == nullValue;
}

void FileGrid::SetCell(int col, int row, std::string_view text)
{
    if (col < 0 || col >= rows.CellCount(row)) return;
    rows.SetCell(row, col, text);
    CellsChanged();
}

void FileGrid::PutCell(int col, int row, std::string_view text)
{
    if (row < 0 || row >= rows.size()) return;
    const int count = rows.CellCount(row);
    if (col >= 0 && col < count) {
        SetCell(col, row, text);
        return;
    }
    if (col != count) return;
    rows.AppendCell(row, text);
    if (static_cast<std::size_t>(row) < lines.size()) {
        std::string tail(",");
        tail.append(text);
        lines.AppendTo(static_cast<std::size_t>(row), tail);
    }
    columnCount = std::max(columnCount, count + 1);
    CellsChanged();
}

void FileGrid::DeleteRow(int row)
{
    if (row < 0 || row >= rows.size()) return;
    lines.erase(static_cast<std::size_t>(row));
    rows.Erase(row);
    rowCount = rows.size();
    CellsChanged();
}

CellMatch FileGrid::FindCell(std::string_view text, bool exact, int onlyCol, int lastRow, int valueCol, int firstCol,
                             int firstRow, bool startsWith) const
{
    int colFrom = std::max(firstCol, 0);
    int colTo = columnCount - 1;
    int rowFrom = std::max(firstRow, 0);
    int rowTo = rowCount - 1;
    if (onlyCol != -1) colFrom = colTo = onlyCol;
    if (lastRow != -1) rowFrom = rowTo = lastRow;
    CellMatch match;
    for (int r = rowFrom; r <= rowTo; ++r) {
        for (int c = colFrom; c <= colTo; ++c) {
            if (!CellMatches(Cell(c, r), text, exact, startsWith)) continue;
            match.found = true;
            match.col = c;
            match.row = r;
            match.value = std::string(IsColumn(valueCol) ? Cell(valueCol, r) : Cell(c, r));
            return match;
        }
    }
    return match;
}

CellMatch FileGrid::ColumnContaining(std::string_view text, int row, bool startsWith) const
{
    return FindCell(text, false, -1, row, -1, 0, row, startsWith);
}

LineMatch FileGrid::FindLine(std::string_view text, bool exact, bool matchCase) const
{
    LineMatch match;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (LineMatches(lines[i], text, exact, matchCase)) {
            match.found = true;
            match.index = static_cast<int>(i);
            match.line = std::string(lines[i]);
            return match;
        }
    }
    return match;
}

LineMatch FileGrid::LineAfter(std::string_view text, int offset, bool exact, bool matchCase) const
{
    LineMatch match = FindLine(text, exact, matchCase);
    if (match.found) match.line = std::string(RawLine(match.index + offset));
    return match;
}

std::vector<DistinctValue> FileGrid::DistinctValues(int col, int firstRow) const
{
    std::vector<DistinctValue> values;
    std::unordered_map<std::string_view, std::size_t> seen;
    for (int r = std::max(firstRow, 0); r < rows.size(); ++r) {
        const std::string_view cell = Cell(col, r);
        if (cell.empty()) continue;
        auto [it, added] = seen.try_emplace(cell, values.size());
        if (added) values.push_back({std::string(cell), MinMax()});
        values[it->second].rows.Add(static_cast<float>(r));
    }
    std::sort(values.begin(), values.end(),
              [](const DistinctValue& a, const DistinctValue& b) { return a.text < b.text; });
    return values;
}

std::vector<DistinctValue> FileGrid::DistinctValuesInOrder(std::span<const std::string_view> cells, int first)
{
    std::vector<DistinctValue> values;
    std::unordered_map<std::string_view, std::size_t> seen;
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < cells.size(); ++i) {
        if (cells[i].empty()) continue;
        auto [it, added] = seen.try_emplace(cells[i], values.size());
        if (added) values.push_back({std::string(cells[i]), MinMax()});
        values[it->second].rows.Add(static_cast<float>(i));
    }
    return values;
}

bool FileGrid::RemoveSequentialDuplicates(int keyCol, int valueCol)
{
    if (!IsColumn(keyCol) || !IsColumn(valueCol)) return false;
    // One pass marks what the row-by-row deletion would delete; the rows and lines then go in one sweep.
    std::vector<bool> remove(static_cast<std::size_t>(rows.size()), false);
    std::string_view prevKey = Cell(keyCol, firstDataRow);
    std::string_view prevValue = Cell(valueCol, firstDataRow);
    bool any = false;
    for (int r = std::max<int>(firstDataRow, -1) + 1; r < rows.size(); ++r) {
        const std::string_view key = Cell(keyCol, r);
        const std::string_view value = Cell(valueCol, r);
        if (!EqualsIgnoringCase(key, prevKey)) {
            prevKey = key;
        } else if (EqualsIgnoringCase(value, prevValue)) {
            remove[static_cast<std::size_t>(r)] = any = true;
        }
        prevValue = value;
    }
    if (any) {
        lines.KeepIf([&](std::size_t i, std::string_view) { return i >= remove.size() || !remove[i]; });
        rows.EraseIf([&](int r) { return remove[static_cast<std::size_t>(r)]; });
        rowCount = rows.size();
        CellsChanged();
    }
    return true;
}

bool FileGrid::ReplaceText(std::string_view find, std::string_view replacement)
{
    std::string text = lines.Joined("\n");
    if (!lines.empty()) text += '\n';  // every line ends with a break, so an empty last line survives
    const bool occurred = !find.empty() && text.find(find) != std::string::npos;
    if (!find.empty()) text = ReplaceAllIgnoringCase(text, find, replacement);
    LoadText(text);
    return occurred;
}

bool FileGrid::ComputeStats(int col)
{
    if (!statsReady) {
        columnStats.clear();
        columnStats.reserve(static_cast<std::size_t>(std::max(columnCount, 0)));
        for (int c = 0; c < columnCount; ++c) {
            StatsCalculator& stats = columnStats.emplace_back(-1.0F, stringWidth);
            stats.nullValue = nullValue;
            stats.name = std::string(Cell(c, labelsRow));
        }
        statsReady = true;
    }
    std::vector<int> todo;
    for (int c = IsColumn(col) ? col : 0; c < (IsColumn(col) ? col + 1 : columnCount); ++c) {
        if (!columnStats[static_cast<std::size_t>(c)].complete) todo.push_back(c);
    }
    if (todo.empty()) return statsReady;

    const int first = std::max<int>(firstDataRow, 0);
    const int last = std::max(rows.size(), first);
    const double cells = static_cast<double>(todo.size()) * (last - first);
    const unsigned workers = cells < 200000 ? 1U : RowParser::WorkerCount();
    // Each worker takes a contiguous range of rows and all columns. The first adds to the table's calculators;
    // the others to calculators of their own, which are then appended in row order, so that every column's
    // values stay in the order of the rows.
    std::vector<std::vector<StatsCalculator>> later(workers - 1);
    for (std::vector<StatsCalculator>& part : later) {
        part.reserve(todo.size());
        for (std::size_t k = 0; k < todo.size(); ++k) part.emplace_back(-1.0F, stringWidth).nullValue = nullValue;
    }
    const auto calculators = [&](unsigned worker, std::size_t k) -> StatsCalculator& {
        return worker == 0 ? columnStats[static_cast<std::size_t>(todo[k])] : later[worker - 1][k];
    };
    const auto rowRange = [&](unsigned worker) {
        const auto at = [&](unsigned w) {
            return first + static_cast<int>((std::int64_t{last - first} * w) / workers);
        };
        return std::pair<int, int>(at(worker), at(worker + 1));
    };
    try {
        RunOnWorkers(workers, [&](unsigned worker) {
            const auto [from, to] = rowRange(worker);
            // The table's calculators get room for every row at once, so appending the later parts moves nothing.
            const int room = worker == 0 ? last - first : to - from;
            for (std::size_t k = 0; k < todo.size(); ++k) {
                std::vector<float>& values = calculators(worker, k).values;
                values.reserve(values.size() + static_cast<std::size_t>(room));
            }
            // Rows are taken in short runs and read a column at a time: each column's cells are read by the same
            // code one after another, and a run's text stays in the cache while its columns are read.
            constexpr int kRunRows = 128;
            std::array<RowStore::RowView, kRunRows> views;
            std::array<std::string_view, kRunRows> texts;
            for (int r = from; r < to;) {
                const bool packed = rows.View(r).IsPacked();
                int n = 0;
                for (; n < kRunRows && r + n < to; ++n) {
                    views[static_cast<std::size_t>(n)] = rows.View(r + n);
                    if (views[static_cast<std::size_t>(n)].IsPacked() != packed) break;
                }
                for (std::size_t k = 0; k < todo.size(); ++k) {
                    for (int i = 0; i < n; ++i)
                        texts[static_cast<std::size_t>(i)] = views[static_cast<std::size_t>(i)][todo[k]];
                    calculators(worker, k).AddTexts(std::span(texts.data(), static_cast<std::size_t>(n)), packed);
                }
                r += n;
            }
        });
        // The columns are shared out to complete them: append the later rows' part, then compute.
        const unsigned finishers = std::min<unsigned>(workers, static_cast<unsigned>(todo.size()));
        RunOnWorkers(finishers, [&](unsigned worker) {
            for (std::size_t k = worker; k < todo.size(); k += finishers) {
                StatsCalculator& stats = columnStats[static_cast<std::size_t>(todo[k])];
                for (const std::vector<StatsCalculator>& part : later) stats.Append(part[k]);
                stats.Mean();
            }
        });
    } catch (...) {
        statsReady = false;
        columnStats.clear();
        throw;
    }
    return statsReady;
}

StatsCalculator* FileGrid::ColumnStats(int col)
{
    ComputeStats(col);
    return IsColumn(col) && statsReady ? &columnStats[static_cast<std::size_t>(col)] : nullptr;
}

bool FileGrid::StatsComputed(int col) const
{
    return IsColumn(col) && statsReady && static_cast<std::size_t>(col) < columnStats.size() &&
           columnStats[static_cast<std::size_t>(col)].complete;
}

FieldType FileGrid::ColumnFieldType(int col)
{
    ComputeStats(-1);
    return IsColumn(col) ? columnStats[static_cast<std::size_t>(col)].ToFieldType() : FieldType{};
}

std::string FileGrid::FormatCell(int col, int row)
{
    ComputeStats(-1);
    if (!IsColumn(col)) return {};
    const StatsCalculator& stats = columnStats[static_cast<std::size_t>(col)];
    const std::string format = stats.PrintFormat();
    const double mask = ParseCellNumber(stats.NullMask()).value_or(0.0);
    char buffer[512];
    int n = 0;
    if (stats.type == 0) {
        const int value = CellAsInt(col, row, static_cast<int>(mask));
        n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    } else if (stats.type == 1) {
        const auto number = ParseCellNumber(Cell(col, row));
        const double value = number ? static_cast<double>(static_cast<float>(*number)) : mask;
        n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    } else {
        const std::string text(Cell(col, row));
        std::string out(static_cast<std::size_t>(stats.width) + 2 + text.size(), ' ');
        n = std::snprintf(out.data(), out.size() + 1, format.c_str(), text.c_str());
        out.resize(static_cast<std::size_t>(std::max(n, 0)));
        return out;
    }
    return n > 0 ? std::string(buffer, std::min(static_cast<std::size_t>(n), sizeof buffer - 1)) : std::string();
}

void FileGrid::StatsToGrid(StringGrid& grid)
{
    ComputeStats(-1);
    grid.SetSize(columnCount + 1, StatsCalculator::kStatCount + 1);
    const std::vector<std::string> heading = SplitCommaText("stats," + std::string(RawLine(labelsRow)));
    for (int c = 0; c <= columnCount; ++c)
        grid.SetCell(c, 0, c < static_cast<int>(heading.size()) ? heading[static_cast<std::size_t>(c)] : "");
    for (int i = 0; i < StatsCalculator::kStatCount; ++i)
        grid.SetCell(0, i + 1, StatsCalculator::kStatNames[static_cast<std::size_t>(i)]);
    for (int c = 0; c < columnCount; ++c) ColumnStatsToGrid(grid, c);
}

void FileGrid::ColumnStatsToGrid(StringGrid& grid, int col)
{
    StatsCalculator* stats = ColumnStats(col);
    if (!stats) return;
    if (grid.ColCount() < col + 2 || grid.RowCount() < StatsCalculator::kStatCount + 1)
        grid.SetSize(std::max(grid.ColCount(), col + 2), std::max(grid.RowCount(), StatsCalculator::kStatCount + 1));
    for (int i = 0; i < StatsCalculator::kStatCount; ++i) grid.SetCell(col + 1, i + 1, stats->StatText(i));
}

Status FileGrid::SaveCsv(std::string_view filter, const std::string& name, bool skipNulls) const
{
    return SaveTableCsv(*this, filter, name, skipNulls);
}

Status FileGrid::SaveFormatted(const std::string& name)
{
    return SaveTableFormatted(*this, name);
}

bool FileGrid::ReadMesh()
{
    if (mesh.read) return true;
    constexpr int kMaxCells = 10000000;
    MeshDescription found;
    found.nx = CellAsInt(0, 0, 0);
    found.ny = CellAsInt(1, 0, 0);
    found.nz = CellAsInt(2, 0, 0);
    for (const int n : {found.nx, found.ny, found.nz}) {
        if (n <= 0 || n > kMaxCells) return false;
    }
    found.originX = CellAsFloat(0, 1);
    found.originY = CellAsFloat(1, 1);
    found.originZ = CellAsFloat(2, 1);
    std::vector<float>* lists[] = {&found.widthsX, &found.widthsY, &found.widthsZ};
    const std::int32_t wanted[] = {found.nx, found.ny, found.nz};
    std::size_t axis = 0;
    for (int r = 2; r < rows.size() && axis < 3; ++r) {
        const RowStore::RowView row = rows.View(r);
        for (int c = 0; c < row.size() && axis < 3; ++c) {
            const std::string_view cell = row[c];
            const std::size_t star = cell.find('*');
            int count = 1;
            std::string_view widthText = cell;
            if (star != std::string_view::npos) {
                count = ParseDecimalInteger(cell.substr(0, star)).value_or(0);
                widthText = cell.substr(star + 1);
            }
            const auto width = ParseCellNumber(widthText);
            if (!width || count <= 0) continue;
            // A repeat never fills past the axis: the rest of it starts the next axis.
            while (count > 0 && axis < 3) {
                std::vector<float>& list = *lists[axis];
                const int take = std::min(count, wanted[axis] - static_cast<int>(list.size()));
                list.insert(list.end(), static_cast<std::size_t>(take), static_cast<float>(*width));
                count -= take;
                if (static_cast<int>(list.size()) == wanted[axis]) ++axis;
            }
        }
    }
    if (axis < 3) return false;
    found.read = true;
    mesh = std::move(found);
    return true;
}

}  // namespace vorlix
