// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/FileGrid.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>
#include <stdexcept>
#include <unordered_map>

#include "core/table/CellNumber.h"
#include "core/table/ColumnStatistics.h"
#include "core/table/RowBlock.h"
#include "core/table/StringGrid.h"
#include "core/table/TableWriters.h"
#include "core/table/TextBuffer.h"
#include "core/table/TextFileReader.h"
#include "core/table/TextMatch.h"
#include "core/util/CommaText.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// An exact match ignores case and lets an empty text match an empty cell. A starts-with match also
// ignores case.
bool CellMatches(std::string_view cell, std::string_view text, bool exact, bool startsWith)
{
    if (exact) return EqualsIgnoringCase(cell, text);
    if (text.empty()) return false;  // an empty text is never found inside another
    return startsWith ? StartsWithIgnoringCase(cell, text) : ContainsIgnoringCase(cell, text);
}

// With matchCase, the comparison is byte for byte. Otherwise case is ignored, as in cell searches.
bool LineMatches(std::string_view line, std::string_view text, bool exact, bool matchCase)
{
    if (exact) return matchCase ? line == text : EqualsIgnoringCase(line, text);
    if (text.empty()) return false;
    return matchCase ? line.find(text) != std::string_view::npos : ContainsIgnoringCase(line, text);
}

}  // namespace

// The shared_ptr has a no-op deleter, so it refers to the singleton parser without ever deleting
// it. Open, ParsePlainLines and LoadFromGrid use the same pattern.
FileGrid::FileGrid()
    : parser_(std::shared_ptr<const TableParser>(&PlainTextParser::Instance(), [](const TableParser*) {}))
{
}

FileGrid::~FileGrid() = default;

// ---- notifications ----

void FileGrid::AddListener(TableListener* listener)
{
    // Null and duplicate listeners are ignored, so each listener is told once per notification.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void FileGrid::RemoveListener(TableListener* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void FileGrid::Notify(const TableChange& what, bool before)
{
    // A copy: a listener may stop listening while it is told.
    const std::vector<TableListener*> listeners = listeners_;
    // Because the list is a copy, a listener added during notification is not told this time, and
    // one removed is still told.
    for (TableListener* listener : listeners) {
        if (before) {
            listener->TableAboutToChange(what);
        } else {
            listener->TableChanged(what);
        }
    }
}

// Every change to the table passes through here: listeners hear before and after, and the
// generation rises. PrepareStats and AdoptStats rely on that generation to spot intervening
// changes.
template <class Change>
void FileGrid::Apply(const TableChange& what, Change&& change)
{
    Notify(what, true);
    change();
    ++generation_;
    Notify(what, false);
}

// ---- loading ----

Status FileGrid::Open(const std::string& name, std::shared_ptr<const TableParser> parser)
{
    // A null parser means the plain text parser.
    if (!parser) parser = std::shared_ptr<const TableParser>(&PlainTextParser::Instance(), [](const TableParser*) {});
    Result<TableContent> read = ReadTableContent(name, *parser, options_, Progress());
    if (!read.ok()) {
        // A failed read still resets the table to empty content under the new name and parser, so
        // the old rows never stay under the new file name.
        Adopt(name, TableContent(), std::move(parser));
        return read.status();
    }
    Adopt(name, std::move(read).value(), std::move(parser));
    return Status::Ok();
}

void FileGrid::Adopt(const std::string& name, TableContent content, std::shared_ptr<const TableParser> parser)
{
    // The parser is replaced only when one is given. The mesh and the statistics are dropped
    // because the columns may all differ.
    Apply(TableChange::Of(TableChange::Kind::Reset), [&] {
        file_ = AFile(name);
        if (parser) parser_ = std::move(parser);
        content_ = std::move(content);
        mesh_ = MeshDescription();
        DropStats();
    });
}

Status FileGrid::Parse()
{
    Status parsed;
    Apply(TableChange::Of(TableChange::Kind::Reset), [&] {
        // The current content is parsed again in place. The parse status is captured inside the
        // change and returned after the listeners hear of it.
        parsed = RunParse(*parser_, content_, file_, options_, Progress());
        DropStats();
    });
    return parsed;
}

void FileGrid::Clear()
{
    // Only the rows and the column count are cleared. The raw lines and the layout rows stay.
    Apply(TableChange::Of(TableChange::Kind::Reset), [&] {
        content_.rows.clear();
        content_.columnCount = 0;
        DropStats();
    });
}

Status FileGrid::LoadLines(std::span<const std::string> newLines)
{
    std::size_t total = 0;
    for (const std::string& line : newLines) total += line.size();
    // All lines sit back to back in one shared buffer with no separators, and each line refers to
    // its own span. For example, "ab" and "c" give "abc" with spans (0,2) and (2,1).
    auto text = std::make_shared<TextBuffer>(total);
    for (const std::string& line : newLines) text->Append(line);
    const TextChunk chunk = text;
    TableContent content;
    content.lines.reserve(newLines.size());
    std::size_t at = 0;
    for (const std::string& line : newLines) {
        content.lines.PushShared(chunk, at, line.size());
        at += line.size();
    }
    // The text is always parsed as plain text, whatever parser the table had, and the file name is
    // kept.
    return ParsePlainLines(std::move(content));
}

Status FileGrid::LoadText(std::string_view text)
{
    TableContent content;
    TextFileReader::SplitLines(TextBuffer::Copy(text), 0, content.lines);
    return ParsePlainLines(std::move(content));
}

Status FileGrid::ParsePlainLines(TableContent content)
{
    auto plain = std::shared_ptr<const TableParser>(&PlainTextParser::Instance(), [](const TableParser*) {});
    // Parsing happens before Adopt, so listeners only ever see finished content. The content is
    // adopted even when the parse fails, and that status is returned.
    const Status parsed = RunParse(*plain, content, file_, options_, Progress());
    Adopt(file_.fullName, std::move(content), std::move(plain));
    return parsed;
}

void FileGrid::LoadFromGrid(const StringGrid& grid)
{
    const int gridRows = grid.RowCount();
    const int gridCols = grid.ColCount();
    std::size_t total = 0;
    for (int r = 0; r < gridRows; ++r) {
        // Each cell adds one byte for the separator, which reserves one byte more per row than is
        // used.
        for (int c = 0; c < gridCols; ++c) total += grid.Cell(c, r).size() + 1;
    }
    auto text = std::make_shared<TextBuffer>(total);
    std::vector<std::size_t> lineStarts;
    lineStarts.reserve(static_cast<std::size_t>(gridRows) + 1);
    for (int r = 0; r < gridRows; ++r) {
        lineStarts.push_back(text->size());
        for (int c = 0; c < gridCols; ++c) {
            // A row's cells are joined by "\n", so its line holds them separated by newlines, and
            // rows follow each other with nothing between. For example, the cells "a" and "bc"
            // give the line "a\nbc" with spans (0,1) and (2,2).
            if (c > 0) text->Append("\n");
            text->Append(grid.Cell(c, r));
        }
    }
    lineStarts.push_back(text->size());
    const TextChunk chunk = text;

    TableContent content;
    content.lines.reserve(static_cast<std::size_t>(gridRows));
    RowBlock::Builder builder;
    for (int r = 0; r < gridRows; ++r) {
        const std::size_t start = lineStarts[static_cast<std::size_t>(r)];
        const std::size_t end = lineStarts[static_cast<std::size_t>(r) + 1];
        content.lines.PushShared(chunk, start, end - start);
        builder.BeginRow(chunk, start, end - start);
        // Cell spans are offsets within the row's line: the cell's length plus one for the "\n".
        std::size_t at = 0;
        for (int c = 0; c < gridCols; ++c) {
            const std::size_t length = grid.Cell(c, r).size();
            builder.AddSpan(at, length);
            at += length + 1;
        }
        builder.EndRow();
    }
    // The rows come from the grid's cells directly, not from parsing the lines.
    content.rows.AppendBlock(builder.Finish());
    content.columnCount = gridCols;
    Adopt(file_.fullName, std::move(content),
          std::shared_ptr<const TableParser>(&PlainTextParser::Instance(), [](const TableParser*) {}));
}

Status FileGrid::FillGrid(StringGrid& grid) const
{
    try {
        // A very large table can throw bad_alloc here. It is reported with the grid's size at the
        // moment of failure.
        grid.AssignRows(content_.rows, std::max(ColumnCount(), 0));
        grid.SetRowCount(RowCount());
    } catch (const std::bad_alloc&) {
        return Status::Error("Error Loading Rows / Columns: " + std::to_string(grid.RowCount()) + "," +
                             std::to_string(grid.ColCount()));
    }
    return Status::Ok();
}

// ---- reading ----

float FileGrid::CellAsFloat(int col, int row) const
{
    const auto value = ParseCellNumber(Cell(col, row));
    // Text that doesn't parse as a number gives kNotANumber.
    return value ? static_cast<float>(*value) : kNotANumber;
}

double FileGrid::CellAsDouble(int col, int row) const
{
    return ParseCellNumber(Cell(col, row)).value_or(kNotANumber);
}

int FileGrid::CellAsInt(int col, int row, int fallback) const
{
    // The fallback applies when the cell is not a decimal integer.
    return ParseDecimalInteger(Cell(col, row)).value_or(fallback);
}

bool FileGrid::IsNull(int col, int row) const
{
    // The cell is read as a float, so a cell counts as null when its float value equals the null
    // value.
    return CellAsFloat(col, row) == NullValue();
}

// ---- changing ----

bool FileGrid::LinesFollowRows() const
{
    // Raw lines are kept in step with rows only when there are at least as many lines as rows.
    // Otherwise row edits leave the lines alone.
    return content_.lines.size() >= static_cast<std::size_t>(content_.rows.size());
}

void FileGrid::SetCell(int col, int row, std::string_view text)
{
    // Only cells that already exist in that row are set. Setting the same text sends no
    // notification and leaves the generation unchanged, so an undo history records nothing.
    if (col < 0 || col >= content_.rows.CellCount(row)) return;
    if (Cell(col, row) == text) return;
    Apply(TableChange::Cells(col, col, row, row), [&] {
        content_.rows.SetCell(row, col, text);
        CellChanged(col, row);
    });
}

// With no statistics built, nothing happens. An edit in the labels row renames the column's
// calculator, and an edit in a data row resets it so it is computed again.
void FileGrid::CellChanged(int col, int row)
{
    if (!statsReady_) return;
    if (row == LabelsRow() && IsColumn(col))
        columnStats_[static_cast<std::size_t>(col)].name = std::string(Cell(col, row));
    if (row >= FirstDataRow()) DropColumnStats(col);
}

void FileGrid::PutCell(int col, int row, std::string_view text)
{
    if (!IsRow(row)) return;
    const int count = content_.rows.CellCount(row);
    if (col >= 0 && col < count) {
        SetCell(col, row, text);
        return;
    }
    // Only the cell just past the row's last cell can be added. Any column further out is ignored.
    if (col != count) return;
    // When the row was already the widest, the appended cell widens the table. Listeners then hear
    // of an inserted column instead of a changed cell.
    const bool newColumn = count + 1 > ColumnCount();
    const TableChange what = newColumn ? TableChange::Columns(TableChange::Kind::ColumnsInserted, count, count)
                                       : TableChange::Cells(col, col, row, row);
    Apply(what, [&] {
        content_.rows.AppendCell(row, text);
        // The raw line grows by "," and the text only when this row has a line.
        if (static_cast<std::size_t>(row) < content_.lines.size()) {
            std::string tail(",");
            tail.append(text);
            content_.lines.AppendTo(static_cast<std::size_t>(row), tail);
        }
        if (newColumn) {
            content_.columnCount = count + 1;
            // The new calculator goes at index count, which was the column count, so there is
            // still one calculator per column.
            if (statsReady_) columnStats_.push_back(NewCalculator(count));
        }
        CellChanged(col, row);
    });
}

void FileGrid::SetCells(std::span<const CellEdit> edits)
{
    if (edits.empty()) return;
    // The bounding box of all edits is sent as one cell change.
    int left = edits.front().col, right = left, top = edits.front().row, bottom = top;
    for (const CellEdit& edit : edits) {
        left = std::min(left, edit.col);
        right = std::max(right, edit.col);
        top = std::min(top, edit.row);
        bottom = std::max(bottom, edit.row);
    }
    // An edit past the last column changes the column count. So listeners get a Reset, and all
    // statistics are dropped instead of updated column by column.
    const bool widens = right >= ColumnCount();
    const TableChange what =
        widens ? TableChange::Of(TableChange::Kind::Reset) : TableChange::Cells(left, right, top, bottom);
    Apply(what, [&] {
        for (const CellEdit& edit : edits) {
            // Edits on rows that don't exist or on negative columns are skipped, though they still
            // widened the box sent to listeners.
            if (!IsRow(edit.row) || edit.col < 0) continue;
            content_.rows.SetCell(edit.row, edit.col, edit.text);
            // The column count grows to the widest row touched.
            content_.columnCount = std::max(content_.columnCount, content_.rows.CellCount(edit.row));
        }
        if (widens) {
            DropStats();
            return;
        }
        for (const CellEdit& edit : edits) CellChanged(edit.col, edit.row);
    });
}

void FileGrid::InsertRows(int at, std::span<const std::vector<std::string>> cells)
{
    // at may equal RowCount, which appends the rows.
    if (at < 0 || at > RowCount() || cells.empty()) return;
    const int count = static_cast<int>(cells.size());
    Apply(TableChange::Rows(TableChange::Kind::RowsInserted, at, at + count - 1), [&] {
        const bool lines = LinesFollowRows();
        for (int i = 0; i < count; ++i) {
            const std::vector<std::string>& row = cells[static_cast<std::size_t>(i)];
            content_.rows.Insert(at + i);
            std::vector<std::string_view> views(row.begin(), row.end());
            content_.rows.SetRow(at + i, views);
            content_.columnCount = std::max(content_.columnCount, static_cast<std::int32_t>(row.size()));
            // The check is made once, before inserting, because inserting a line with each row
            // keeps the lines in step. Each new line is the row's cells as comma text.
            if (lines) content_.lines.insert(static_cast<std::size_t>(at + i), JoinCommaText(row));
        }
        DropStats();
    });
}

void FileGrid::RemoveRows(int first, int count)
{
    if (first < 0 || first >= RowCount() || count <= 0) return;
    // count is cut to the rows that remain from first.
    count = std::min(count, RowCount() - first);
    Apply(TableChange::Rows(TableChange::Kind::RowsRemoved, first, first + count - 1), [&] {
        if (LinesFollowRows())
            content_.lines.erase(static_cast<std::size_t>(first), static_cast<std::size_t>(first + count));
        content_.rows.EraseIf([&](int r) { return r >= first && r < first + count; });
        DropStats();
    });
}

int FileGrid::RemoveRowsIf(const std::function<bool(int)>& remove)
{
    // The predicate is asked about every row before any row goes, so it always sees the original
    // row numbers.
    std::vector<bool> gone(static_cast<std::size_t>(RowCount()), false);
    int count = 0;
    for (int r = 0; r < RowCount(); ++r) {
        if (remove(r)) {
            gone[static_cast<std::size_t>(r)] = true;
            ++count;
        }
    }
    if (count == 0) return 0;
    Apply(TableChange::Of(TableChange::Kind::Reset), [&] {
        if (LinesFollowRows())
            content_.lines.KeepIf([&](std::size_t i, std::string_view) { return i >= gone.size() || !gone[i]; });
        content_.rows.EraseIf([&](int r) { return gone[static_cast<std::size_t>(r)]; });
        DropStats();
    });
    return count;
}

void FileGrid::MoveRows(int first, int count, int destination)
{
    if (first < 0 || count <= 0 || first + count > RowCount() || destination < 0 || destination > RowCount()) return;
    // A destination inside the block or just after it leaves the order as it is, so nothing is
    // done and nobody is told.
    if (destination >= first && destination <= first + count) return;
    Apply(TableChange::Rows(TableChange::Kind::RowsMoved, first, first + count - 1, destination), [&] {
        std::vector<int> order(static_cast<std::size_t>(RowCount()));
        std::iota(order.begin(), order.end(), 0);
        const auto begin = order.begin();
        if (destination < first) {
            // order[i] is the old row that lands at position i. With 5 rows, first 3, count 1 and
            // destination 1, the order is 0,3,1,2,4. With first 0, count 2 and destination 4, it
            // is 2,3,0,1,4.
            std::rotate(begin + destination, begin + first, begin + first + count);
        } else {
            std::rotate(begin + first, begin + first + count, begin + destination);
        }
        content_.rows.Reorder(order);
        if (LinesFollowRows())
            content_.lines.Move(static_cast<std::size_t>(first), static_cast<std::size_t>(count),
                                static_cast<std::size_t>(destination));
        DropStats();
    });
}

bool FileGrid::ReorderRows(std::span<const int> order)
{
    if (order.size() != static_cast<std::size_t>(RowCount())) return false;
    // The reorder is tried on a copy, so an order that Reorder rejects leaves the table, its
    // generation and its listeners untouched.
    RowStore reordered = content_.rows;
    if (!reordered.Reorder(order)) return false;
    Apply(TableChange::Of(TableChange::Kind::Reset), [&] {
        content_.rows = std::move(reordered);
        if (LinesFollowRows()) content_.lines.Reorder(order);
        DropStats();
    });
    return true;
}

void FileGrid::InsertColumn(int at, std::span<const std::string> cells)
{
    // at equal to the column count appends the column.
    if (at < 0 || at > ColumnCount()) return;
    Apply(TableChange::Columns(TableChange::Kind::ColumnsInserted, at, at), [&] {
        const std::vector<std::string_view> texts(cells.begin(), cells.end());
        content_.rows.InsertColumn(at, texts);
        ++content_.columnCount;
        // A new incomplete calculator goes in at the same index, so the statistics stay aligned
        // with the columns.
        if (statsReady_) columnStats_.insert(columnStats_.begin() + at, NewCalculator(at));
    });
}

void FileGrid::RemoveColumns(std::span<const int> columns)
{
    // Indexes out of range are ignored, and a repeated index counts only once.
    std::vector<bool> gone(static_cast<std::size_t>(std::max(ColumnCount(), 0)), false);
    int count = 0;
    for (const int c : columns) {
        if (IsColumn(c) && !gone[static_cast<std::size_t>(c)]) {
            gone[static_cast<std::size_t>(c)] = true;
            ++count;
        }
    }
    if (count == 0) return;
    int first = 0;
    while (!gone[static_cast<std::size_t>(first)]) ++first;
    // The removal is contiguous when all removed columns lie in [first, first+count). For example,
    // {2,3} is told as the removal of columns 2 to 3, while {1,3} is told as a Reset.
    const bool contiguous = std::count(gone.begin() + first, gone.begin() + first + count, true) == count;
    const TableChange what = contiguous
                                 ? TableChange::Columns(TableChange::Kind::ColumnsRemoved, first, first + count - 1)
                                 : TableChange::Of(TableChange::Kind::Reset);
    Apply(what, [&] {
        // map[i] is the old column that becomes column i.
        std::vector<int> map;
        for (int c = 0; c < ColumnCount(); ++c) {
            if (!gone[static_cast<std::size_t>(c)]) map.push_back(c);
        }
        content_.rows.Remap(map);
        content_.columnCount -= count;
        if (statsReady_) {
            std::vector<StatsCalculator> kept;
            kept.reserve(map.size());
            // Each kept column takes its calculator with it.
            for (const int c : map) kept.push_back(std::move(columnStats_[static_cast<std::size_t>(c)]));
            columnStats_ = std::move(kept);
        }
    });
}

void FileGrid::MoveColumn(int from, int to)
{
    if (!IsColumn(from) || !IsColumn(to) || from == to) return;
    // Told as the move of one column to stand before column `destination`, numbered before the move.
    const int destination = to > from ? to + 1 : to;
    Apply(TableChange::Columns(TableChange::Kind::ColumnsMoved, from, from, destination), [&] {
        std::vector<int> map(static_cast<std::size_t>(ColumnCount()));
        std::iota(map.begin(), map.end(), 0);
        if (from < to) {
            // Moving 1 to 3 in four columns gives map 0,2,3,1. Moving 3 to 1 gives 0,3,1,2.
            std::rotate(map.begin() + from, map.begin() + from + 1, map.begin() + to + 1);
        } else {
            std::rotate(map.begin() + to, map.begin() + from, map.begin() + from + 1);
        }
        content_.rows.Remap(map);
        if (statsReady_) {
            std::vector<StatsCalculator> moved;
            moved.reserve(map.size());
            for (const int c : map) moved.push_back(std::move(columnStats_[static_cast<std::size_t>(c)]));
            columnStats_ = std::move(moved);
        }
    });
}

void FileGrid::SetLabelsRow(int row)
{
    // The row is clamped to what the 16-bit field can hold.
    row = std::clamp(row, 0, 32767);
    if (row == LabelsRow()) return;
    Apply(TableChange::Of(TableChange::Kind::Layout), [&] {
        content_.labelsRow = static_cast<std::int16_t>(row);
        // A new labels row only renames the calculators. The first data row and the null value, by
        // contrast, change what is counted, so they drop the statistics.
        RenameStats();
    });
}

void FileGrid::SetFirstDataRow(int row)
{
    row = std::clamp(row, 0, 32767);
    if (row == FirstDataRow()) return;
    Apply(TableChange::Of(TableChange::Kind::Layout), [&] {
        content_.firstDataRow = static_cast<std::int16_t>(row);
        DropStats();
    });
}

void FileGrid::SetNullValue(float value)
{
    if (value == NullValue()) return;
    Apply(TableChange::Of(TableChange::Kind::Layout), [&] {
        content_.nullValue = value;
        DropStats();
    });
}

void FileGrid::Restore(TableContent content)
{
    // The content is replaced whole and listeners get a Reset, as EditHistory needs for undo and
    // redo.
    Apply(TableChange::Of(TableChange::Kind::Reset), [&] {
        content_ = std::move(content);
        DropStats();
    });
}

// The search runs row by row, left to right, and returns the first match. onlyCol other than -1
// limits it to one column, and lastRow other than -1 limits it to that one row, overriding
// firstRow.
CellMatch FileGrid::FindCell(std::string_view text, bool exact, int onlyCol, int lastRow, int valueCol, int firstCol,
                             int firstRow, bool startsWith) const
{
    int colFrom = std::max(firstCol, 0);
    int colTo = ColumnCount() - 1;
    int rowFrom = std::max(firstRow, 0);
    int rowTo = RowCount() - 1;
    if (onlyCol != -1) colFrom = colTo = onlyCol;
    if (lastRow != -1) rowFrom = rowTo = lastRow;
    CellMatch match;
    for (int r = rowFrom; r <= rowTo; ++r) {
        for (int c = colFrom; c <= colTo; ++c) {
            if (!CellMatches(Cell(c, r), text, exact, startsWith)) continue;
            match.found = true;
            match.col = c;
            match.row = r;
            // The reported value comes from valueCol of the matching row when that column exists.
            // Otherwise it is the matched cell.
            match.value = std::string(IsColumn(valueCol) ? Cell(valueCol, r) : Cell(c, r));
            return match;
        }
    }
    return match;
}

CellMatch FileGrid::ColumnContaining(std::string_view text, int row, bool startsWith) const
{
    // This searches only the given row, from column 0, for a cell containing the text or starting
    // with it.
    return FindCell(text, false, -1, row, -1, 0, row, startsWith);
}

LineMatch FileGrid::FindLine(std::string_view text, bool exact, bool matchCase) const
{
    LineMatch match;
    const LineList& lines = content_.lines;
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
    // The returned line is the one offset lines after the match, while index stays at the match.
    if (match.found) match.line = std::string(RawLine(match.index + offset));
    return match;
}

std::vector<DistinctValue> FileGrid::DistinctValues(int col, int firstRow) const
{
    std::vector<DistinctValue> values;
    // The keys are views into the table's cells, so text is copied only when a new value appears.
    std::unordered_map<std::string_view, std::size_t> seen;
    for (int r = std::max(firstRow, 0); r < RowCount(); ++r) {
        const std::string_view cell = Cell(col, r);
        if (cell.empty()) continue;
        auto [it, added] = seen.try_emplace(cell, values.size());
        if (added) values.push_back({std::string(cell), MinMax()});
        // Each row number where the value appears is added to that value's rows.
        values[it->second].rows.Add(static_cast<float>(r));
    }
    // The values are sorted by byte order of their text, which makes the order case-sensitive.
    // DistinctValuesInOrder instead keeps the order in which values were first met.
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
    std::vector<bool> remove(static_cast<std::size_t>(RowCount()), false);
    // The first data row is only compared against, so it is never removed.
    std::string_view prevKey = Cell(keyCol, FirstDataRow());
    std::string_view prevValue = Cell(valueCol, FirstDataRow());
    for (int r = FirstDataRow() + 1; r < RowCount(); ++r) {
        const std::string_view key = Cell(keyCol, r);
        const std::string_view value = Cell(valueCol, r);
        // A row goes when its key and its value both equal those of the row above, ignoring case.
        // For example, keys A,A,A,B with values x,x,y,y remove only the second row; the B row
        // stays because its key changed.
        if (!EqualsIgnoringCase(key, prevKey)) {
            prevKey = key;
        } else if (EqualsIgnoringCase(value, prevValue)) {
            remove[static_cast<std::size_t>(r)] = true;
        }
        prevValue = value;
    }
    // All marked rows go in one change with a single notification.
    RemoveRowsIf([&](int r) { return remove[static_cast<std::size_t>(r)]; });
    return true;
}

bool FileGrid::ReplaceText(std::string_view find, std::string_view replacement)
{
    // The replacement works on the raw lines joined by "\n". The whole text is then loaded again
    // as plain text, which sends a Reset.
    std::string text = content_.lines.Joined("\n");
    if (!content_.lines.empty()) text += '\n';  // every line ends with a break, so an empty last line survives
    const bool occurred = !find.empty() && text.find(find) != std::string::npos;
    // An empty find string leaves the text unchanged, though it is still loaded again.
    if (!find.empty()) text = ReplaceAllIgnoringCase(text, find, replacement);
    LoadText(text);
    return occurred;
}

StatsCalculator FileGrid::NewCalculator(int col) const
{
    StatsCalculator stats(-1.0F, options_.stringWidth);
    stats.nullValue = NullValue();
    // Each calculator carries the table's null value and the column's label.
    stats.name = std::string(Cell(col, LabelsRow()));
    return stats;
}

void FileGrid::DropStats()
{
    statsReady_ = false;
    columnStats_.clear();
}

void FileGrid::DropColumnStats(int col)
{
    // A fresh calculator takes the old one's place, so the vector stays one per column.
    if (statsReady_ && IsColumn(col)) columnStats_[static_cast<std::size_t>(col)] = NewCalculator(col);
}

void FileGrid::RenameStats()
{
    if (!statsReady_) return;
    for (int c = 0; c < ColumnCount(); ++c)
        columnStats_[static_cast<std::size_t>(c)].name = std::string(Cell(c, LabelsRow()));
}

std::vector<int> FileGrid::ColumnsWithoutStats(int col)
{
    // One incomplete calculator is built for each column on first use. From then on, statsReady_
    // is true even before anything is computed.
    if (!statsReady_) {
        columnStats_.clear();
        columnStats_.reserve(static_cast<std::size_t>(std::max(ColumnCount(), 0)));
        for (int c = 0; c < ColumnCount(); ++c) columnStats_.push_back(NewCalculator(c));
        statsReady_ = true;
    }
    std::vector<int> columns;
    // A valid col asks about that column alone; otherwise every column is checked.
    for (int c = IsColumn(col) ? col : 0; c < (IsColumn(col) ? col + 1 : ColumnCount()); ++c) {
        if (!columnStats_[static_cast<std::size_t>(c)].complete) columns.push_back(c);
    }
    return columns;
}

// PrepareStats, Run and AdoptStats are meant to be called in that order. The job holds a copy of
// the RowStore, the first data row, the generation and fresh calculators, so Run can work apart
// from the table.
FileGrid::StatsJob FileGrid::PrepareStats(int col)
{
    StatsJob job;
    job.columns = ColumnsWithoutStats(col);
    if (job.columns.empty()) return job;
    job.rows = content_.rows;
    job.first = FirstDataRow();
    job.generation = generation_;
    for (const int c : job.columns) job.results.push_back(NewCalculator(c));
    return job;
}

bool FileGrid::StatsJob::Run(ProgressSink& progress)
{
    std::vector<StatsCalculator*> targets;
    targets.reserve(results.size());
    for (StatsCalculator& stats : results) targets.push_back(&stats);
    return ComputeColumnStatistics(rows, first, rows.size(), columns, targets, progress);
}

bool FileGrid::AdoptStats(StatsJob&& job)
{
    // The results are thrown away when the table changed after PrepareStats or its statistics were
    // dropped. Results before the first incomplete one are already stored when this returns false.
    if (job.generation != generation_ || !statsReady_) return false;
    for (std::size_t k = 0; k < job.columns.size(); ++k) {
        if (!job.results[k].complete) return false;
        columnStats_[static_cast<std::size_t>(job.columns[k])] = std::move(job.results[k]);
    }
    return true;
}

bool FileGrid::ComputeStats(int col)
{
    const std::vector<int> columns = ColumnsWithoutStats(col);
    // With nothing left to compute, this reports whether statistics exist.
    if (columns.empty()) return statsReady_;
    std::vector<StatsCalculator*> targets;
    for (const int c : columns) targets.push_back(&columnStats_[static_cast<std::size_t>(c)]);
    try {
        if (!ComputeColumnStatistics(content_.rows, FirstDataRow(), RowCount(), columns, targets, Progress())) {
            // Cancelling resets the columns being worked on, so half-fed calculators are never
            // taken as results.
            for (const int c : columns) DropColumnStats(c);
        }
    } catch (...) {
        // An exception drops every calculator before it is passed on.
        DropStats();
        throw;
    }
    return statsReady_;
}

StatsCalculator* FileGrid::ColumnStats(int col)
{
    ComputeStats(col);
    return IsColumn(col) && statsReady_ ? &columnStats_[static_cast<std::size_t>(col)] : nullptr;
}

bool FileGrid::StatsComputed(int col) const
{
    return IsColumn(col) && statsReady_ && static_cast<std::size_t>(col) < columnStats_.size() &&
           columnStats_[static_cast<std::size_t>(col)].complete;
}

FieldType FileGrid::ColumnFieldType(int col)
{
    // -1 computes every column that lacks statistics.
    ComputeStats(-1);
    return IsColumn(col) ? columnStats_[static_cast<std::size_t>(col)].ToFieldType() : FieldType{};
}

std::string FileGrid::FormatCell(int col, int row)
{
    ComputeStats(-1);
    if (!IsColumn(col)) return {};
    const StatsCalculator& stats = columnStats_[static_cast<std::size_t>(col)];
    const std::string format = stats.PrintFormat();
    // The null mask is parsed as a number, giving 0 when it is not numeric.
    const double mask = ParseCellNumber(stats.NullMask()).value_or(0.0);
    char buffer[512];
    int n = 0;
    if (stats.type == 0) {
        // Integer columns may hold values (and so null masks such as -9999999999) beyond 32 bits.
        const long long fallback = static_cast<long long>(std::clamp(std::trunc(mask), -9.2e18, 9.2e18));
        const long long value = ParseDecimalInteger64(Cell(col, row)).value_or(fallback);
        std::string wide = format;
        // "ll" goes before the last character of the format. For example, a format such as "%8d"
        // becomes "%8lld" for the 64-bit value.
        wide.insert(wide.size() - 1, "ll");
        n = std::snprintf(buffer, sizeof buffer, wide.c_str(), value);
    } else if (stats.type == 1) {
        const auto number = ParseCellNumber(Cell(col, row));
        // The number is rounded through float before printing. A cell that doesn't parse prints
        // the null mask.
        const double value = number ? static_cast<double>(static_cast<float>(*number)) : mask;
        n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    } else {
        const std::string text(Cell(col, row));
        std::string out(static_cast<std::size_t>(stats.width) + 2 + text.size(), ' ');
        // out is given size()+1 bytes so snprintf can also write its terminator into the string's
        // own final slot.
        n = std::snprintf(out.data(), out.size() + 1, format.c_str(), text.c_str());
        out.resize(static_cast<std::size_t>(std::max(n, 0)));
        return out;
    }
    // snprintf returns the full length even when it cut the text short, so the copy is limited to
    // what the buffer holds.
    return n > 0 ? std::string(buffer, std::min(static_cast<std::size_t>(n), sizeof buffer - 1)) : std::string();
}

void FileGrid::StatsToGrid(StringGrid& grid)
{
    ComputeStats(-1);
    // There is one column of stat names plus one per table column, and one header row plus one row
    // per statistic.
    grid.SetSize(ColumnCount() + 1, StatsCalculator::kStatCount + 1);
    grid.SetCell(0, 0, "stats");
    for (int c = 0; c < ColumnCount(); ++c) grid.SetCell(c + 1, 0, Cell(c, LabelsRow()));
    for (int i = 0; i < StatsCalculator::kStatCount; ++i)
        grid.SetCell(0, i + 1, StatsCalculator::kStatNames[static_cast<std::size_t>(i)]);
    for (int c = 0; c < ColumnCount(); ++c) ColumnStatsToGrid(grid, c);
}

void FileGrid::ColumnStatsToGrid(StringGrid& grid, int col)
{
    StatsCalculator* stats = ColumnStats(col);
    if (!stats) return;
    // The grid grows when it is too small, so one column's statistics can be written into a fresh
    // grid.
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
    if (mesh_.read) return true;
    constexpr int kMaxCells = 10000000;
    MeshDescription found;
    // Row 0 holds the three cell counts, row 1 the origin, and the rows from 2 on the cell widths,
    // axis after axis. A cell "n*w" stands for n widths of w.
    found.nx = CellAsInt(0, 0, 0);
    found.ny = CellAsInt(1, 0, 0);
    found.nz = CellAsInt(2, 0, 0);
    for (const int n : {found.nx, found.ny, found.nz}) {
        // A count that is zero, negative, unparsable or too large fails without marking the mesh
        // read, so the next call tries again.
        if (n <= 0 || n > kMaxCells) return false;
    }
    found.originX = CellAsFloat(0, 1);
    found.originY = CellAsFloat(1, 1);
    found.originZ = CellAsFloat(2, 1);
    std::vector<float>* lists[] = {&found.widthsX, &found.widthsY, &found.widthsZ};
    const std::int32_t wanted[] = {found.nx, found.ny, found.nz};
    std::size_t axis = 0;
    for (int r = 2; r < RowCount() && axis < 3; ++r) {
        const RowStore::RowView row = content_.rows.View(r);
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
            // Cells whose width is not a number, or whose repeat count is zero, negative or
            // unparsable, are skipped.
            if (!width || count <= 0) continue;
            // A repeat never fills past the axis: the rest of it starts the next axis.
            while (count > 0 && axis < 3) {
                std::vector<float>& list = *lists[axis];
                // With nx 2 and the cell "4*1", two widths fill X, and the remaining two start Y.
                const int take = std::min(count, wanted[axis] - static_cast<int>(list.size()));
                list.insert(list.end(), static_cast<std::size_t>(take), static_cast<float>(*width));
                count -= take;
                if (static_cast<int>(list.size()) == wanted[axis]) ++axis;
            }
        }
    }
    // Too few widths for nx+ny+nz leaves mesh_ unchanged.
    if (axis < 3) return false;
    found.read = true;
    mesh_ = std::move(found);
    return true;
}

}  // namespace vorlix
