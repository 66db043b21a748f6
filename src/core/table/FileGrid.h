// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/AFile.h"
#include "core/table/FieldType.h"
#include "core/table/LineList.h"
#include "core/table/LineTokeniser.h"
#include "core/table/MinMax.h"
#include "core/table/RowStore.h"
#include "core/table/StatsCalculator.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix {

class StringGrid;
class TEMHeader;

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

/// The in-memory table of one delimited file: its raw lines, the same lines split into rows of text cells, which
/// row holds the labels and where the data begins, the null value and the parts of the file name.
///
/// `lines` and `rows` are kept aligned by the operations below (row r was parsed from line r for ordinary
/// files). Both point into the file's text as read: a million-row table costs a few bytes per cell besides the
/// file itself. Every accessor tolerates any index: reads outside give "" (or the numeric default -99999), writes
/// outside are ignored. Cell views stay valid until the table is next changed.
class FileGrid {
public:
    static constexpr float kDefaultNullValue = -99999.99F;
    static constexpr float kNotANumber = -99999.0F;

    FileGrid();
    /// Constructs and runs Open(fileName); see OpenStatus() for the outcome.
    explicit FileGrid(const std::string& fileName);
    virtual ~FileGrid();
    FileGrid(const FileGrid&) = delete;
    FileGrid& operator=(const FileGrid&) = delete;

    // ---- the table (public as the rest of the program works with them directly) ----
    RowStore rows;                         ///< one entry per parsed row; rows may be ragged
    LineList lines;                        ///< the raw text lines, terminators removed
    std::vector<std::string> headerLines;  ///< LAS: every line up to the data section
    std::string fileName;                  ///< the full path passed to Open
    std::string fileNameWithExt;
    std::string baseName;   ///< without directory and last extension; empty without a "."
    std::string extension;  ///< the last extension with its dot; empty without a "."
    std::string directory;  ///< with its trailing separator; empty without one
    AFile fileInfo;
    std::int32_t columnCount = 0;  ///< cells in the widest row; -1 while a load is under way
    std::int32_t rowCount = 0;
    bool isDfn = false;                        ///< extension ".dfn" or ".nam"
    bool isLas = false;                        ///< extension ".las"
    bool isTem = false;                        ///< extension ".tem"; after the TEM header is read, whether it was valid
    std::vector<std::string> fieldNames;       ///< names from a definition file (".dfn"/".nam")
    std::vector<FieldType> fieldTypes;         ///< DFN files: one per field name, with its format text
    std::vector<StatsCalculator> columnStats;  ///< one per column once statistics were requested
    bool headerOnly = false;                   ///< load only the first ten lines
    std::int16_t labelsRow = 0;
    std::int16_t firstDataRow = 1;
    float nullValue = kDefaultNullValue;
    bool statsReady = false;
    std::unique_ptr<TEMHeader> temHeader;  ///< the TEM header reader; created with the table
    bool tabDelimited = false;
    bool strictComma = false;
    bool customDelimited = false;
    std::string customDelimiter;
    bool companionNames = false;  ///< the labels line was taken from a companion ".dfn" or ".nam"
    /// Characters whose codes make up the number of a text cell in the statistics ("Stats.StringWidth").
    int stringWidth = StatsCalculator::kDefaultStringWidth;
    MeshDescription mesh;  ///< filled by ReadMesh

    // ---- loading ----
    /// Stores and splits the name, reads the lines, then Parse. A missing file gives an empty table without a
    /// message. A read failure returns "Exception: <reason>\n<file>" (shown in a box captioned "Problem Reading
    /// File" that closes itself) and leaves the table empty.
    virtual Status Open(const std::string& fileName);
    /// Rebuilds `rows` from `lines` with the current delimiter flags.
    Status Parse();
    /// Frees every row; `columnCount` and `rowCount` become 0. `lines` stays.
    void Clear();
    /// Replaces `lines` with the given lines and runs Parse (pasted text, the Text page).
    Status LoadLines(std::span<const std::string> newLines);
    /// The same for one text, split at CR LF, LF or CR.
    Status LoadText(std::string_view text);
    /// Replaces rows and lines with the grid's rows (each row's cells joined by line breaks become its line).
    void LoadFromGrid(const StringGrid& grid);
    /// Sets the grid to columnCount x rowCount and fills it (missing cells read ""). The grid shares the
    /// table's text. Fails with "Error Loading Rows / Columns: <row>,<column>".
    Status FillGrid(StringGrid& grid) const;
    /// What the last Open or Parse has to tell the user besides failure (a LAS file loaded as plain text, a
    /// line cut at the cell limit, a TEM header that could not be read); empty when all went well.
    const std::vector<std::string>& LoadMessages() const { return loadMessages_; }
    /// The outcome of the constructor that opens a file.
    const Status& OpenStatus() const { return openStatus_; }
    /// The tokeniser the delimiter flags select.
    LineTokeniser Tokeniser() const;
    /// Where Open and Parse report how far they are, and learn that the user cancelled (the table is then left
    /// empty and they return "Loading cancelled"). Null (the default): no reports. The sink must outlive the
    /// loads it is set for; it may be called from a worker thread.
    void SetProgress(ProgressSink* sink) { progress_ = sink; }

    // ---- cells ----
    std::string_view Cell(int col, int row) const { return rows.Cell(row, col); }
    /// The cell as a decimal number rounded to a 32-bit float; -99999 when it is not a number.
    float CellAsFloat(int col, int row) const;
    double CellAsDouble(int col, int row) const;
    int CellAsInt(int col, int row, int fallback) const;
    /// True when CellAsFloat equals `nullValue` (text that is not a number is not null).
    bool IsNull(int col, int row) const;
    /// Replaces an existing cell; `lines` is not changed.
    void SetCell(int col, int row, std::string_view text);
    /// As SetCell; a cell one past the row's end is appended to the row, and "," + text to its line.
    void PutCell(int col, int row, std::string_view text);
    /// Deletes the row and its line.
    void DeleteRow(int row);
    std::string_view RawLine(int index) const { return lines.At(index); }
    bool IsColumn(int col) const { return col >= 0 && col < columnCount; }
    bool IsRow(int row) const { return row >= 0 && row < rowCount; }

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
    /// Replaces `find` (without regard to case) everywhere in the lines and parses again; returns whether
    /// `find` occurred (case-sensitive test).
    bool ReplaceText(std::string_view find, std::string_view replacement);
    /// Reads `mesh` once: the cell counts from the first three cells of row 0, the origin from row 1, then the
    /// widths along x, y and z from the cells that follow ("5*10.0" stands for five cells of 10). False when the
    /// counts are not positive numbers (at most 10^7 each) or there are not enough widths.
    bool ReadMesh();

    // ---- writers (atomic: a failed save leaves the old file as it was) ----
    /// Writes the rows from row 0 to `name` (or fileName + ".csv" when `name` is empty), lines ending CR LF.
    /// Without a filter every row is comma text (a cell with a character 0..32, "," or a quote is quoted, inner
    /// quotes doubled; a row of one empty cell is written as two quotes). With a filter only the columns whose
    /// label occurs in the filter text, joined by "," unquoted; with `skipNulls` a data row with a null in any
    /// of them is left out. Fails with the error text.
    Status SaveCsv(std::string_view filter, const std::string& name, bool skipNulls) const;
    /// Writes the rows after the labels row, each the concatenation of FormatCell of every column (no
    /// separator), lines ending CR LF. Nothing happens when `name` is empty.
    Status SaveFormatted(const std::string& name);

    // ---- statistics (computed lazily per column, kept until the cells change) ----
    /// Creates the column calculators when needed and completes column `col` (-1: every column); returns
    /// `statsReady`. Large tables are worked on by several threads, a group of columns each.
    bool ComputeStats(int col);
    /// ComputeStats(col), then that column's calculator (null when `col` is not a column).
    StatsCalculator* ColumnStats(int col);
    /// The column exists, the statistics were created and that column's are complete.
    bool StatsComputed(int col) const;
    /// ComputeStats(-1), then the column's export description.
    FieldType ColumnFieldType(int col);
    /// ComputeStats(-1), then the cell printed with its column's print format (missing numbers print as the
    /// column's null mask).
    std::string FormatCell(int col, int row);
    /// Fills the Stats page: columnCount + 1 columns and 19 rows; row 0 is "stats" and the labels, then one row
    /// per statistic with its name in column 0 and the value of column c in column c + 1.
    void StatsToGrid(StringGrid& grid);
    /// Fills (or refreshes) the Stats page column of one table column.
    void ColumnStatsToGrid(StringGrid& grid, int col);

protected:
    /// Splits the name into the file-name members and `fileInfo`.
    void SetFileName(const std::string& name);
    /// Tokenises lines[first, last) into rows with `tokeniser`; keeps `columnCount` at the widest row.
    void TokeniseLines(std::size_t first, std::size_t last, const LineTokeniser& tokeniser);
    /// Marks the statistics as outdated after a change of the cells.
    void CellsChanged();
    /// The LAS pass; false (and a message) when the lines are no LAS file, which then loads as plain text.
    bool LasPass();
    void DefinitionPasses();
    void TemPass();
    /// O5: the field names of a companion ".dfn" or ".nam" of a ".dat" file become its first line.
    void InsertCompanionNames();

    ProgressSink& Progress() const { return progress_ ? *progress_ : NullProgress::Instance(); }

    std::vector<std::string> loadMessages_;
    Status openStatus_;
    ProgressSink* progress_ = nullptr;
    bool lasPrepared_ = false;  ///< the LAS header was already taken out of `lines` (a parse again only splits)
    float lasNullValue_ = -999.25F;
};

}  // namespace vorlix
