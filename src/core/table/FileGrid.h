// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/AFile.h"
#include "core/table/FieldType.h"
#include "core/table/MinMax.h"
#include "core/table/StatsCalculator.h"
#include "core/table/TableContent.h"
#include "core/table/TableListener.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix {

class StringGrid;

/// One distinct cell text with the rows it occurs in (min row, max row, number of rows).
struct DistinctValue {
    std::string text;
    MinMax rows;
};

/// The result of a cell search.
struct CellMatch {
    bool found = false;
    std::string value;
    int col = -1;
    int row = -1;
};

/// The result of a line search.
struct LineMatch {
    bool found = false;
    int index = -1;
    std::string line;  ///< for LineAfter: the line `offset` lines after the match
};

/// One cell to write, for SetCells.
struct CellEdit {
    int col = 0;
    int row = 0;
    std::string text;
};

/// A 3D tensor mesh described by a table: cell counts, the origin and the cell widths along x, y and z.
struct MeshDescription {
    std::int32_t nx = 0;
    std::int32_t ny = 0;
    std::int32_t nz = 0;
    float originX = 0;
    float originY = 0;
    float originZ = 0;
    std::vector<float> widthsX;
    std::vector<float> widthsY;
    std::vector<float> widthsZ;
    bool read = false;  ///< read once; later requests use what was read
};

/// The table of one delimited file, as a document that any number of views share: its raw lines, the same lines
/// split into rows of text cells, which row holds the labels and where the data begins, the null value, the
/// parts of the file name and a per-column statistics cache.
///
/// The state is private. Views read it through the accessors and change it only through the operations below,
/// each of which tells every listener what changed (before and after), drops only the statistics the change
/// touched, and can be undone by the operation that mirrors it or by restoring a Snapshot (which shares all text
/// and rows, so it costs a few bytes per row).
///
/// Rows point into the file's text as read: a million-row table costs a few bytes per cell besides the file.
/// Every accessor tolerates any index: reads outside give "" (or the numeric default -99999), writes outside are
/// ignored. Cell views stay valid until the table is next changed. The raw lines follow row insertions, removals
/// and moves; cell edits and column changes show in the rows only.
class FileGrid {
public:
    using LoadOptions = TableLoadOptions;
    static constexpr float kDefaultNullValue = TableContent::kDefaultNullValue;
    static constexpr float kNotANumber = -99999.0F;

    FileGrid();
    virtual ~FileGrid();
    FileGrid(const FileGrid&) = delete;
    FileGrid& operator=(const FileGrid&) = delete;

    // ---- the file and how it is read ----
    const std::string& FileName() const { return file_.fullName; }  ///< the full path given to Open
    const std::string& FileNameWithExt() const { return file_.fileName; }
    const std::string& BaseName() const { return file_.baseName; }    ///< no directory, no last extension
    const std::string& Extension() const { return file_.extension; }  ///< the last extension with its dot
    const std::string& Directory() const { return file_.directory; }  ///< with its trailing separator
    const AFile& FileInfo() const { return file_; }
    const LoadOptions& Options() const { return options_; }
    /// The options take effect at the next Open or Parse.
    void SetOptions(LoadOptions options) { options_ = std::move(options); }
    /// How the file's lines become rows (the file format).
    const TableParser& Parser() const { return *parser_; }
    std::string_view FormatName() const { return parser_->Name(); }

    // ---- loading (each ends with a Reset to the listeners) ----
    /// Reads the file's lines and parses them with `parser` (plain delimited text when null). A missing file
    /// gives an empty table without a message. A read failure returns "Exception: <reason>\n<file>" (shown in a
    /// box captioned "Problem Reading File") and leaves the table empty.
    Status Open(const std::string& fileName, std::shared_ptr<const TableParser> parser = nullptr);
    /// Rebuilds the rows from the lines with the current options and parser.
    Status Parse();
    /// Takes over a table read elsewhere (on a worker thread, say) as if Open had read it.
    void Adopt(const std::string& fileName, TableContent content, std::shared_ptr<const TableParser> parser);
    /// Frees every row; the column and row counts become 0. The lines stay.
    void Clear();
    /// Replaces the lines with the given lines and parses them as plain text (pasted text, the Text page).
    Status LoadLines(std::span<const std::string> newLines);
    /// The same for one text, split at CR LF, LF or CR.
    Status LoadText(std::string_view text);
    /// Replaces rows and lines with the grid's rows (each row's cells joined by line breaks become its line).
    void LoadFromGrid(const StringGrid& grid);
    /// Sets the grid to ColumnCount x RowCount and fills it (missing cells read ""). The grid shares the table's
    /// text. Fails with "Error Loading Rows / Columns: <row>,<column>".
    Status FillGrid(StringGrid& grid) const;
    /// What the last load or parse has to tell the user besides failure; empty when all went well.
    const std::vector<std::string>& LoadMessages() const { return content_.messages; }
    LineTokeniser Tokeniser() const { return options_.Tokeniser(); }
    /// Where Open and Parse report how far they are and learn of a cancel (the table is then left empty and
    /// they return "Loading cancelled"). Null: no reports. The sink must outlive the loads it is set for.
    void SetProgress(ProgressSink* sink) { progress_ = sink; }

    // ---- reading ----
    std::int32_t ColumnCount() const { return content_.columnCount; }  ///< cells in the widest row
    std::int32_t RowCount() const { return content_.rows.size(); }
    int LabelsRow() const { return content_.labelsRow; }
    int FirstDataRow() const { return content_.firstDataRow; }
    float NullValue() const { return content_.nullValue; }
    bool IsDfn() const { return content_.isDfn; }
    bool IsLas() const { return content_.isLas; }
    bool IsTem() const { return content_.isTem; }
    bool CompanionNames() const { return content_.companionNames; }
    const std::vector<std::string>& FieldNames() const { return content_.fieldNames; }
    const std::vector<FieldType>& FieldTypes() const { return content_.fieldTypes; }
    const std::vector<std::string>& HeaderLines() const { return content_.headerLines; }
    const LineList& Lines() const { return content_.lines; }
    const RowStore& Rows() const { return content_.rows; }
    /// What the format learnt besides the cells (a TEM header, ...); null for plain text.
    const FormatDetails* Details() const { return content_.details.get(); }
    /// The whole state at once: what background work reads (copy it; the copy shares all text) and what an undo
    /// restores.
    const TableContent& Content() const { return content_; }
    /// Counts every change of cells or layout; work done on a copy of the content may be taken back only while
    /// it is unchanged.
    std::uint64_t Generation() const { return generation_; }

    std::string_view Cell(int col, int row) const { return content_.rows.Cell(row, col); }
    /// The cell as a decimal number rounded to a 32-bit float; -99999 when it is not a number.
    float CellAsFloat(int col, int row) const;
    double CellAsDouble(int col, int row) const;
    int CellAsInt(int col, int row, int fallback) const;
    /// True when CellAsFloat equals the null value (text that is not a number is not null).
    bool IsNull(int col, int row) const;
    std::string_view RawLine(int index) const { return content_.lines.At(index); }
    bool IsColumn(int col) const { return col >= 0 && col < ColumnCount(); }
    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }

    // ---- listeners ----
    void AddListener(TableListener* listener);
    void RemoveListener(TableListener* listener);

    // ---- changing the table (each tells the listeners) ----
    /// Replaces an existing cell; the raw line is not changed.
    void SetCell(int col, int row, std::string_view text);
    /// As SetCell; a cell one past the row's end is appended to the row, and "," + text to its line.
    void PutCell(int col, int row, std::string_view text);
    /// Writes many cells with one notification (cells past a row's end lengthen it).
    void SetCells(std::span<const CellEdit> edits);
    /// Inserts rows before `at` (0..RowCount), each given as its cells; their lines are the cells as comma text.
    void InsertRows(int at, std::span<const std::vector<std::string>> cells);
    /// Removes rows [first, first + count) and their lines.
    void RemoveRows(int first, int count);
    /// Deletes the row and its line.
    void DeleteRow(int row) { RemoveRows(row, 1); }
    /// Removes every row for which `remove(row)` is true, in one pass; returns how many went.
    int RemoveRowsIf(const std::function<bool(int)>& remove);
    /// Moves rows [first, first + count) to stand before row `destination` (numbered before the move).
    void MoveRows(int first, int count, int destination);
    /// Puts the rows in a new order: row i becomes the row that was at `order[i]` (every row number once).
    /// False, and nothing changed, when `order` is no such list.
    bool ReorderRows(std::span<const int> order);
    /// Inserts a column before `at`, cell r of it from `cells[r]` (rows past the list get an empty cell).
    void InsertColumn(int at, std::span<const std::string> cells);
    /// Removes the given columns (any order, repeats ignored); later columns move left.
    void RemoveColumns(std::span<const int> columns);
    /// Moves column `from` to stand at position `to`.
    void MoveColumn(int from, int to);
    void SetLabelsRow(int row);
    void SetFirstDataRow(int row);
    void SetNullValue(float value);
    /// The whole state, for an undo: restoring it brings back every cell, line and layout setting.
    TableContent Snapshot() const { return content_; }
    /// Replaces the whole state (an undo, a pivot, a table built elsewhere); the file name stays.
    void Restore(TableContent content);

    // ---- search ----
    /// The first matching cell scanning rows, then columns (see the .cpp for the rule).
    CellMatch FindCell(std::string_view text, bool exact, int onlyCol = -1, int lastRow = -1, int valueCol = -1,
                       int firstCol = 0, int firstRow = 0, bool startsWith = false) const;
    /// The first column of `row` whose text contains `text` without regard to case (or starts with it).
    CellMatch ColumnContaining(std::string_view text, int row, bool startsWith = false) const;
    LineMatch FindLine(std::string_view text, bool exact, bool matchCase) const;
    LineMatch LineAfter(std::string_view text, int offset, bool exact, bool matchCase) const;

    // ---- table-wide ----
    /// The distinct non-empty texts of `col` from row max(firstRow, 0) on, in byte order, each with the rows it
    /// occurs in.
    std::vector<DistinctValue> DistinctValues(int col, int firstRow) const;
    /// The same over a list of texts from index `first`, in order of first appearance.
    static std::vector<DistinctValue> DistinctValuesInOrder(std::span<const std::string_view> cells, int first);
    /// Within each run of equal keys, removes a row whose value equals the value of the row before it.
    bool RemoveSequentialDuplicates(int keyCol, int valueCol);
    /// Replaces `find` (without regard to case) everywhere in the lines and parses again as plain text; returns
    /// whether `find` occurred (case-sensitive test).
    bool ReplaceText(std::string_view find, std::string_view replacement);
    /// Reads the mesh description once: the cell counts from the first three cells of row 0, the origin from row
    /// 1, then the widths along x, y and z from the cells that follow ("5*10.0" stands for five cells of 10).
    /// False when the counts are not positive numbers (at most 10^7 each) or there are not enough widths.
    bool ReadMesh();
    const MeshDescription& Mesh() const { return mesh_; }

    // ---- writers (atomic: a failed save leaves the old file as it was) ----
    /// Writes the rows from row 0 to `name` (or FileName() + ".csv" when `name` is empty), lines ending CR LF.
    /// Without a filter every row is comma text (a cell with a character 0..32, "," or a quote is quoted, inner
    /// quotes doubled; a row of one empty cell is written as two quotes). With a filter only the columns whose
    /// label occurs in the filter text, joined by "," unquoted; with `skipNulls` a data row with a null in any
    /// of them is left out. Fails with the error text.
    Status SaveCsv(std::string_view filter, const std::string& name, bool skipNulls) const;
    /// Writes the rows after the labels row, each the concatenation of FormatCell of every column (no
    /// separator), lines ending CR LF. Nothing happens when `name` is empty.
    Status SaveFormatted(const std::string& name);

    // ---- statistics (computed lazily per column, each kept until that column's values change) ----
    /// Creates the column calculators when needed and completes column `col` (-1: every column); returns
    /// StatsReady(). Large tables are worked on by several threads.
    bool ComputeStats(int col);
    /// ComputeStats(col), then that column's calculator (null when `col` is not a column).
    StatsCalculator* ColumnStats(int col);
    /// The column exists, the statistics were created and that column's are complete.
    bool StatsComputed(int col) const;
    /// The calculators exist for the current columns.
    bool StatsReady() const { return statsReady_; }
    /// ComputeStats(-1), then the column's export description.
    FieldType ColumnFieldType(int col);
    /// ComputeStats(-1), then the cell printed with its column's print format (missing numbers print as the
    /// column's null mask).
    std::string FormatCell(int col, int row);
    /// Fills the Stats page: ColumnCount + 1 columns and 19 rows; row 0 is "stats" and the labels, then one row
    /// per statistic with its name in column 0 and the value of column c in column c + 1.
    void StatsToGrid(StringGrid& grid);
    /// Fills (or refreshes) the Stats page column of one table column.
    void ColumnStatsToGrid(StringGrid& grid, int col);

    /// Statistics worked out away from the table (on a worker thread): PrepareStats copies what is needed,
    /// Run computes on the copy, and AdoptStats hands the results back when the table has not changed since.
    struct StatsJob {
        RowStore rows;
        int first = 0;
        std::vector<int> columns;
        std::vector<StatsCalculator> results;
        std::uint64_t generation = 0;
        /// False when `progress` cancelled it.
        bool Run(ProgressSink& progress);
    };
    /// The job for column `col` (-1: every column whose statistics are not complete).
    StatsJob PrepareStats(int col);
    /// Takes the results of a finished job; false (nothing taken) when the table changed meanwhile.
    bool AdoptStats(StatsJob&& job);

private:
    /// Runs `change` between the two notifications of `what`, counts a new generation and drops statistics.
    template <class Change>
    void Apply(const TableChange& what, Change&& change);
    void Notify(const TableChange& what, bool before);
    /// The raw lines follow the rows (row r was split from line r).
    bool LinesFollowRows() const;
    /// A fresh calculator for column `col` (named after its label).
    StatsCalculator NewCalculator(int col) const;
    /// Creates the calculators when needed; the columns among `col` (-1: all) whose statistics are incomplete.
    std::vector<int> ColumnsWithoutStats(int col);
    /// Keeps the statistics current after cell (col, row) got new text.
    void CellChanged(int col, int row);
    /// Parses `content`'s lines as plain text and adopts them (pasted text).
    Status ParsePlainLines(TableContent content);
    void DropStats();
    void DropColumnStats(int col);
    void RenameStats();
    ProgressSink& Progress() const { return progress_ ? *progress_ : NullProgress::Instance(); }

    AFile file_;
    LoadOptions options_;
    std::shared_ptr<const TableParser> parser_;
    TableContent content_;
    std::vector<StatsCalculator> columnStats_;  ///< one per column once statistics were requested
    bool statsReady_ = false;
    MeshDescription mesh_;
    std::vector<TableListener*> listeners_;
    std::uint64_t generation_ = 0;
    ProgressSink* progress_ = nullptr;
};

}  // namespace vorlix
