// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// The workspace's editing commands, each built on the table's own operations so that every view hears of the
// change and EditHistory can take it back.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/StringGrid.h"
#include "core/util/Result.h"

namespace vorlix {

class FileGrid;
class RowStore;

/// The new order of rows for a sort of rows [firstRow, end) on `column` (entry i is the row that goes to place
/// i; rows above firstRow keep their places). A numeric sort orders by the cells' values read as decimal
/// numbers at full precision, with every cell that is not a number after all numbers in either direction; a
/// text sort compares the cells without regard to case. Rows with equal keys keep the file's order, so the
/// result is fully determined; descending is the exact reverse of ascending apart from the cells that are not
/// numbers, which stay last.
std::vector<int> SortOrder(const RowStore& rows, int column, bool descending, bool numeric, int firstRow);

/// Sorts the table's rows from `firstRow` on (see SortOrder). False when `column` is not a column.
bool SortGrid(FileGrid& table, int column, bool descending, bool numeric, int firstRow = 1);

/// Keeps the rows above the first data row and the data rows whose cell in `column` equals `value` (or, with
/// `invert`, differs from it). Returns how many rows went.
int FilterBySelection(FileGrid& table, int column, std::string_view value, bool invert);

/// Removes the columns left..right (0-based, inclusive).
void DeleteColumns(FileGrid& table, int left, int right);
/// Removes the rows top..bottom (inclusive).
void DeleteRows(FileGrid& table, int top, int bottom);
/// Empties every existing cell inside the rectangle.
void ClearCells(FileGrid& table, const GridRect& area);

/// The strip rule: a text that reads as a number becomes the shortest text of that number ("007" gives "7",
/// "1.50" gives "1.5"); any other text keeps its digits, its "." and a minus sign standing before the first
/// digit, and every other character becomes a blank (dropped, and the result trimmed, with `trim`); a
/// trailing "." goes.
std::string StripToNumber(std::string_view text, bool trim);
/// StripToNumber on every existing cell inside the rectangle.
void StripCells(FileGrid& table, const GridRect& area, bool trim);

/// The table's null value becomes the cell read as a number (-99999 when it is not one).
void SetNullFromCell(FileGrid& table, int column, int row);

/// Adds a last column with "RowNo" in row 0 and the row number r in every later row r.
void AddRecordIndex(FileGrid& table);

/// Makes the table three columns wide: column 0 as it was, and for rows whose first cell holds `separator`,
/// column 1 the text up to and including its last occurrence and column 2 the rest (other rows keep columns 1
/// and 2).
void SplitRecordsOnChar(FileGrid& table, char separator = '\\');

/// Transposes the table: cell (c, r) moves to (r, c).
void PivotTable(FileGrid& table);

/// A number written back by a command: the shortest text that reads back as the same double.
std::string NumberText(double value);

/// The conditional update of the Update page.
struct UpdateRequest {
    enum class Operation { SetTo, AddTo, MultiplyBy };
    int field = -1;
    int where1 = -1;
    std::string operator1 = "=";
    std::string value1;
    int where2 = -1;  ///< the second condition takes part when this is a column and value2 is not empty
    std::string operator2 = "=";
    std::string value2;
    bool orJoin = false;  ///< "OR" instead of "AND"
    Operation operation = Operation::SetTo;
    std::string amount;
};
/// The operators of the update conditions, in the order the page lists them.
const std::vector<std::string>& UpdateOperators();
/// Updates every data row that meets the conditions; returns how many rows met them. Fails, changing nothing,
/// when the request is incomplete ("Field to update", "Where Field", values or operators missing).
Result<int> ApplyUpdate(FileGrid& table, const UpdateRequest& request);
/// The page's message for `count` updated rows: "Changed Total: " + count + " item(s)".
std::string UpdateMessage(int count);

/// Every raw line with the rightmost non-empty cell among columns 6..15 appended as ",\"cell\"" (lines without
/// one unchanged).
std::vector<std::string> LastNonEmptyCellLines(const FileGrid& table);
/// Writes LastNonEmptyCellLines to the table's file name + "fixed.txt"; returns that name.
Result<std::string> SaveLastNonEmptyCell(const FileGrid& table);

/// Appends the sample's row-0 labels to the labels row and, to every data row, the cells of the first sample
/// row (from row 1) whose first cell has the value of the row's link cell. Rows whose link cell is not a
/// number get nothing. False, with nothing changed, when the link label is not among the sample's labels.
bool AddSample(FileGrid& table, int linkColumn, const FileGrid& sample);

/// Appends "East", "North", "Elev" to the labels row and to every data row the position interpolated along the
/// station list by its link value (stations: key, easting, northing, elevation). False when `linkColumn` is not
/// a column.
bool AddCoordinates(FileGrid& table, int linkColumn, const FileGrid& stations);

}  // namespace vorlix
