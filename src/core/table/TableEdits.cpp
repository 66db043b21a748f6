// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/TableEdits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "core/table/CellNumber.h"
#include "core/table/FileGrid.h"
#include "core/table/RowStore.h"
#include "core/table/TextMatch.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/NumberText.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

unsigned char Folded(char c)
{
    // Only ASCII A to Z are lowered; every other byte, including each byte of a multi-byte UTF-8
    // character, passes through unchanged.
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

// Compares the first `n` bytes of two texts without regard to case (A to Z only, as TextMatch folds).
int CompareFoldedBytes(const char* a, const char* b, std::size_t n)
{
    // Identical bytes skip the folding. A difference is judged on the unsigned folded values, so
    // bytes above 127 sort after all ASCII text: "abc" against "ABD" ties on a/A and b/B, then 'c'
    // < 'd' gives -1.
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const unsigned char x = Folded(a[i]);
        const unsigned char y = Folded(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// Compares two texts without regard to case, byte by byte.
int CompareFolded(std::string_view a, std::string_view b)
{
    // When one text is a prefix of the other, ignoring case, the shorter sorts first: "ab" <
    // "ABC", and "ab" equals "AB".
    const int c = CompareFoldedBytes(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0) return c;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The order of doubles as unsigned integers (negative numbers below positive ones, -0 just below +0).
std::uint64_t OrderedBits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Negative values have all bits flipped, so a larger magnitude gives a smaller key; positive
    // values get the sign bit set, so they rank above every negative. 1.0 (0x3FF0…) becomes
    // 0xBFF0…, -1.0 (0xBFF0…) becomes 0x400F…, and -0.0 becomes 0x7FFF…FFFF, one below +0.0's
    // 0x8000…0000.
    return (bits & 0x8000000000000000ULL) != 0 ? ~bits : bits | 0x8000000000000000ULL;
}

// key is the OrderedBits of the cell's value; row is the row's index in the table, carried through
// the sort.
struct NumericKey {
    std::uint64_t key;
    int row;
};

// A stable least-significant-byte radix sort of the keys; byte positions in which every key agrees are skipped.
void RadixSort(std::vector<NumericKey>& keys)
{
    // counts[v + 1] counts byte value v, so after the running sum counts[v] is the first slot for
    // v. Keys are scattered in their current order, which keeps the sort stable. A pass is skipped
    // when one bucket holds every key; with no keys every pass is skipped. After each pass the
    // sorted copy is swapped into `keys`.
    std::vector<NumericKey> scratch(keys.size());
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<std::size_t, 257> counts{};
        for (const NumericKey& k : keys) ++counts[((k.key >> shift) & 0xFF) + 1];
        if (std::find(counts.begin() + 1, counts.end(), keys.size()) != counts.end()) continue;
        for (std::size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
        for (const NumericKey& k : keys) scratch[counts[(k.key >> shift) & 0xFF]++] = k;
        keys.swap(scratch);
    }
}

// Only the four ordering operators are handled here; anything else, "=" and "!=" included, gives
// false.
bool CompareNumbers(double a, const std::string& op, double b)
{
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    return false;
}

// One condition of the update: "=" and "!=" compare texts without case, the others the values as 32-bit floats
// and fail when either side is not a number.
bool ConditionHolds(std::string_view cell, const std::string& op, const std::string& value)
{
    // Text comparison, not numeric: "1.0" = "1" does not hold.
    if (op == "=") return EqualsIgnoringCase(cell, value);
    if (op == "!=") return !EqualsIgnoringCase(cell, value);
    const auto a = ParseCellNumber(cell);
    const auto b = ParseCellNumber(value);
    if (!a || !b) return false;
    // Both sides are narrowed to float, so values that differ only beyond float precision compare
    // equal.
    const float x = static_cast<float>(*a);
    const float y = static_cast<float>(*b);
    if (x == FileGrid::kNotANumber || y == FileGrid::kNotANumber) return false;
    return CompareNumbers(x, op, y);
}

}  // namespace

std::vector<int> SortOrder(const RowStore& rows, int column, bool descending, bool numeric, int firstRow)
{
    const int count = rows.size();
    // A negative firstRow sorts every row; one at or past the end sorts none and returns the
    // identity order.
    firstRow = std::clamp(firstRow, 0, count);
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) order[static_cast<std::size_t>(r)] = r;
    const auto begin = order.begin() + firstRow;
    auto numbersEnd = order.end();
    if (numeric) {
        // Keys in row order through a stable sort: equal values keep the file's order; the cells that are not
        // numbers follow, in the file's order too.
        std::vector<NumericKey> keys;
        std::vector<int> missing;
        keys.reserve(static_cast<std::size_t>(count - firstRow));
        for (int r = firstRow; r < count; ++r) {
            const auto value = ParseCellNumber(rows.Cell(r, column));
            // -0 is folded into +0 so the two tie and keep the file's order instead of -0 sorting
            // first.
            if (value)
                keys.push_back({OrderedBits(*value == 0 ? 0.0 : *value), r});
            else
                missing.push_back(r);
        }
        RadixSort(keys);
        auto at = begin;
        for (const NumericKey& k : keys) *at++ = k.row;
        numbersEnd = at;
        // The rows without a number go after all numbered rows, in their file order.
        std::copy(missing.begin(), missing.end(), at);
    } else {
        // Text sorting is stable, so rows whose cells compare equal ignoring case keep the file's
        // order.
        std::stable_sort(begin, order.end(),
                         [&](int a, int b) { return CompareFolded(rows.Cell(a, column), rows.Cell(b, column)) < 0; });
    }
    // Each part is reversed on its own, so non-number rows stay after the numbers but, like tied
    // rows, come out in reverse file order. Rows 1–4 holding "2", "x", "1", "y" sort ascending as
    // 3, 1, 2, 4 and descending as 1, 3, 4, 2. For a text sort numbersEnd is end(), so the second
    // reverse does nothing.
    if (descending) {
        std::reverse(begin, numbersEnd);
        std::reverse(numbersEnd, order.end());
    }
    return order;
}

bool SortGrid(FileGrid& table, int column, bool descending, bool numeric, int firstRow)
{
    if (!table.IsColumn(column)) return false;
    const std::vector<int> order = SortOrder(table.Rows(), column, descending, numeric, firstRow);
    // ReorderRows is called only when some row moves; an order already in place returns true
    // without touching the table.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != static_cast<int>(i)) return table.ReorderRows(order);
    }
    return true;
}

int FilterBySelection(FileGrid& table, int column, std::string_view value, bool invert)
{
    if (!table.IsColumn(column)) return 0;
    // A negative first data row is taken as 0.
    const int first = std::max(table.FirstDataRow(), 0);
    const RowStore& rows = table.Rows();
    // A row goes when "equal" matches `invert`: without invert, rows whose cell differs; with it,
    // rows whose cell equals. The comparison is exact and case-sensitive, unlike the text sort.
    return table.RemoveRowsIf([&](int r) { return r >= first && (rows.Cell(r, column) == value) == invert; });
}

void DeleteColumns(FileGrid& table, int left, int right)
{
    std::vector<int> columns;
    // Columns are clipped to 0..ColumnCount-1; left > right yields an empty list.
    for (int c = std::max(left, 0); c <= right && c < table.ColumnCount(); ++c) columns.push_back(c);
    table.RemoveColumns(columns);
}

void DeleteRows(FileGrid& table, int top, int bottom)
{
    top = std::max(top, 0);
    // Clipped to existing rows: top -3, bottom 100 on a 10-row table removes rows 0..9, a count of
    // 10.
    bottom = std::min(bottom, table.RowCount() - 1);
    if (bottom >= top) table.RemoveRows(top, bottom - top + 1);
}

namespace {

// Rewrites every existing cell of the rectangle through `rewrite`, in one change.
template <class Rewrite>
void RewriteCells(FileGrid& table, const GridRect& area, Rewrite rewrite)
{
    std::vector<CellEdit> edits;
    // Rows are clipped to the table, and each row's right edge to its own cell count, since rows
    // may be ragged; no cell past a short row's end is created.
    const int bottom = std::min(area.bottom, table.RowCount() - 1);
    for (int r = std::max(area.top, 0); r <= bottom; ++r) {
        const int right = std::min(area.right, table.Rows().CellCount(r) - 1);
        for (int c = std::max(area.left, 0); c <= right; ++c) {
            std::string text = rewrite(table.Cell(c, r));
            // Only cells whose text really changes become edits, and all go to one SetCells call.
            if (text != table.Cell(c, r)) edits.push_back({c, r, std::move(text)});
        }
    }
    table.SetCells(edits);
}

}  // namespace

void ClearCells(FileGrid& table, const GridRect& area)
{
    // Cells that are already empty produce no edit.
    RewriteCells(table, area, [](std::string_view) { return std::string(); });
}

std::string NumberText(double value)
{
    std::array<char, 64> buffer{};
    // std::to_chars without a format gives the shortest round-trip text, e.g. 0.1 as "0.1"; 64
    // bytes hold any double.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

std::string StripToNumber(std::string_view text, bool trim)
{
    const std::string_view read = trim ? TrimBlanks(text) : text;
    if (const auto value = ParseDecimalNumber(read)) {
        // -0 is written as "0".
        std::string shortest = NumberText(*value == 0 ? 0.0 : *value);
        // If the text differs from the shortest form only in letter case, the text as read is
        // kept.
        if (EqualsIgnoringCase(shortest, read)) return std::string(read);
        return shortest;
    }
    std::string out;
    out.reserve(read.size());
    bool numberStarted = false;
    // Trace without trim, "12-3" gives "12 3": the minus follows a digit, so it is not a sign and
    // becomes a blank; with trim it is dropped, giving "123".
    for (std::size_t i = 0; i < read.size(); ++i) {
        const char c = read[i];
        const bool digit = c >= '0' && c <= '9';
        const bool signOfNumber =
            c == '-' && !numberStarted && i + 1 < read.size() &&
            ((read[i + 1] >= '0' && read[i + 1] <= '9') ||
             (read[i + 1] == '.' && i + 2 < read.size() && read[i + 2] >= '0' && read[i + 2] <= '9'));
        if (digit || c == '.' || signOfNumber) {
            out += c;
            numberStarted = numberStarted || digit || c == '.';
        } else if (!trim) {
            out += ' ';
        }
    }
    if (trim) out = std::string(TrimBlanks(out));
    // Only one trailing "." goes. With trim, "No. 5." keeps ".", "5", "." to give ".5.", and this
    // step leaves ".5".
    if (!out.empty() && out.back() == '.') {
        out.pop_back();
        if (trim) out = std::string(TrimBlanks(out));
    }
    return out;
}

void StripCells(FileGrid& table, const GridRect& area, bool trim)
{
    RewriteCells(table, area, [trim](std::string_view cell) { return StripToNumber(cell, trim); });
}

void SetNullFromCell(FileGrid& table, int column, int row)
{
    // CellAsFloat supplies the value used when the cell is not a number.
    table.SetNullValue(table.CellAsFloat(column, row));
}

void AddRecordIndex(FileGrid& table)
{
    // Row 0 gets "RowNo" whatever the labels row is, and row r gets r, so the numbers count from
    // the table's first row.
    std::vector<std::string> cells(static_cast<std::size_t>(table.RowCount()));
    if (!cells.empty()) cells[0] = "RowNo";
    for (std::size_t r = 1; r < cells.size(); ++r) cells[r] = std::to_string(r);
    // The column goes after the current last column; an empty table gets an empty column.
    table.InsertColumn(table.ColumnCount(), cells);
}

void SplitRecordsOnChar(FileGrid& table, char separator)
{
    std::vector<CellEdit> edits;
    for (int r = 0; r < table.RowCount(); ++r) {
        const std::string_view first = table.Cell(0, r);
        // The split is at the last separator: "C:\data\a.txt" gives "C:\data\" in column 1 and
        // "a.txt" in column 2.
        const std::size_t at = first.rfind(separator);
        if (at == std::string_view::npos) continue;
        edits.push_back({0, r, std::string(first)});
        edits.push_back({1, r, std::string(first.substr(0, at + 1))});
        edits.push_back({2, r, std::string(first.substr(at + 1))});
    }
    table.SetCells(edits);
    std::vector<int> extra;
    // Columns from 3 onward are removed, and the loop after this pads narrower tables with empty
    // columns up to three.
    for (int c = 3; c < table.ColumnCount(); ++c) extra.push_back(c);
    table.RemoveColumns(extra);
    while (table.ColumnCount() < 3) table.InsertColumn(table.ColumnCount(), {});
}

void PivotTable(FileGrid& table)
{
    StringGrid pivoted(table.RowCount(), table.ColumnCount());
    for (int r = 0; r < table.RowCount(); ++r) {
        const RowStore::RowView row = table.Rows().View(r);
        // SetCell takes the source row index as its first argument and the source column as its
        // second, so source cell (c, r) lands at (r, c). Cells past a short row's end are not set.
        for (int c = 0; c < row.size(); ++c) pivoted.SetCell(r, c, row[c]);
    }
    // LoadFromGrid replaces the table's content with the transposed grid.
    table.LoadFromGrid(pivoted);
}

const std::vector<std::string>& UpdateOperators()
{
    // Built once, on the first call.
    static const std::vector<std::string> operators = {"=", "!=", ">", ">=", "<", "<="};
    return operators;
}

Result<int> ApplyUpdate(FileGrid& table, const UpdateRequest& request)
{
    const auto& ops = UpdateOperators();
    const auto known = [&](const std::string& op) { return std::find(ops.begin(), ops.end(), op) != ops.end(); };
    // Checks run in this order and the first failing one is reported; nothing is edited before
    // they all pass.
    if (!table.IsColumn(request.field)) return Status::Error("Choose the field to update");
    if (!table.IsColumn(request.where1)) return Status::Error("Choose the where field");
    if (request.amount.empty() || request.value1.empty()) return Status::Error("Enter the values to compare and set");
    if (!known(request.operator1)) return Status::Error("Choose the operators");
    // With no usable second condition, an operator2 outside the list is ignored.
    const bool second = table.IsColumn(request.where2) && !request.value2.empty();
    if (second && !known(request.operator2)) return Status::Error("Choose the operators");
    // Parsed once. SetTo does not need it, and for AddTo and MultiplyBy a non-numeric amount
    // leaves every matched row unchanged.
    const auto amount = ParseCellNumber(request.amount);

    std::vector<CellEdit> edits;
    int count = 0;
    for (int r = std::max(table.FirstDataRow(), 0); r < table.RowCount(); ++r) {
        bool hit = ConditionHolds(table.Cell(request.where1, r), request.operator1, request.value1);
        if (second) {
            const bool hit2 = ConditionHolds(table.Cell(request.where2, r), request.operator2, request.value2);
            // With orJoin a row needs one of the conditions; otherwise it needs both.
            hit = request.orJoin ? (hit || hit2) : (hit && hit2);
        }
        if (!hit) continue;
        // Counted even when no edit follows: SetTo onto the same text, or arithmetic on a cell
        // that is not a number.
        ++count;
        const std::string_view cell = table.Cell(request.field, r);
        if (request.operation == UpdateRequest::Operation::SetTo) {
            // SetTo writes the amount text exactly as entered.
            if (cell != request.amount) edits.push_back({request.field, r, request.amount});
            continue;
        }
        const auto value = ParseCellNumber(cell);
        if (!value || !amount) continue;
        // Any operation other than AddTo multiplies. Computed as a double: cell "2.5" with amount
        // "4" gives "6.5" for AddTo and "10" for MultiplyBy.
        const double result =
            request.operation == UpdateRequest::Operation::AddTo ? *value + *amount : *value * *amount;
        edits.push_back({request.field, r, NumberText(result)});
    }
    table.SetCells(edits);
    return count;
}

std::string UpdateMessage(int count)
{
    return "Changed Total: " + std::to_string(count) + " item(s)";
}

std::vector<std::string> LastNonEmptyCellLines(const FileGrid& table)
{
    std::vector<std::string> out;
    // Raw line i is paired with row i of the parsed cells.
    const auto lineCount = static_cast<int>(table.Lines().size());
    out.reserve(static_cast<std::size_t>(lineCount));
    for (int i = 0; i < lineCount; ++i) {
        std::string line(table.RawLine(i));
        // Columns are searched from 15 down to 6, and the first non-empty one wins: a row with
        // cells in columns 7 and 9 gets ,"<cell 9>".
        for (int c = 15; c >= 6; --c) {
            const std::string_view cell = table.Cell(c, i);
            if (cell.empty()) continue;
            line += ",\"";
            line += cell;
            line += '"';
            break;
        }
        out.push_back(std::move(line));
    }
    return out;
}

Result<std::string> SaveLastNonEmptyCell(const FileGrid& table)
{
    // The suffix is appended to the whole name: "a.csv" becomes "a.csvfixed.txt".
    const std::string name = table.FileName() + "fixed.txt";
    std::string text;
    for (const std::string& line : LastNonEmptyCellLines(table)) {
        text += line;
        // Every line, the last included, ends with CRLF.
        text += "\r\n";
    }
    // A failed write returns the writer's Status instead of the name.
    if (Status status = WriteFileAtomically(name, text); !status) return status;
    return name;
}

bool AddSample(FileGrid& table, int linkColumn, const FileGrid& sample)
{
    if (!table.IsColumn(linkColumn) || sample.RowCount() == 0) return false;
    const int labels = table.LabelsRow();
    const std::string_view linkLabel = table.Cell(linkColumn, labels);
    const RowStore::RowView sampleLabels = sample.Rows().View(0);
    bool found = false;
    // The label match is case-insensitive and only admits the sample; the keys are always read
    // from the sample's column 0, whichever column matched.
    for (int c = 0; c < sampleLabels.size() && !found; ++c) found = EqualsIgnoringCase(sampleLabels[c], linkLabel);
    if (!found) return false;

    std::unordered_map<double, int> firstRowOfKey;
    // Keys are narrowed to float. Scanning rows from the bottom up to row 1 lets the smallest row
    // overwrite later ones: if rows 3 and 7 both hold 5, row 3 is kept.
    for (int r = sample.RowCount() - 1; r >= 1; --r) {
        if (const auto key = ParseCellNumber(sample.Cell(0, r))) firstRowOfKey[static_cast<float>(*key)] = r;
    }
    std::vector<CellEdit> edits;
    // Labels go after the labels row's own last cell.
    int at = table.Rows().CellCount(labels);
    for (int c = 0; c < sampleLabels.size(); ++c) edits.push_back({at++, labels, std::string(sampleLabels[c])});
    // Data rows here are every row after the labels row, not from FirstDataRow.
    for (int r = labels + 1; r < table.RowCount(); ++r) {
        const auto key = ParseCellNumber(table.Cell(linkColumn, r));
        if (!key) continue;
        const auto match = firstRowOfKey.find(static_cast<float>(*key));
        if (match == firstRowOfKey.end()) continue;
        const RowStore::RowView row = sample.Rows().View(match->second);
        // Each row's sample cells go after that row's own last cell, so on ragged rows they land
        // in different columns.
        int col = table.Rows().CellCount(r);
        for (int c = 0; c < row.size(); ++c) edits.push_back({col++, r, std::string(row[c])});
    }
    table.SetCells(edits);
    return true;
}

bool AddCoordinates(FileGrid& table, int linkColumn, const FileGrid& stations)
{
    if (!table.IsColumn(linkColumn)) return false;
    struct Station {
        float key, e, n, z;
    };
    std::vector<Station> list;
    // Every station row is read, row 0 included.
    for (int j = 0; j < stations.RowCount(); ++j)
        list.push_back({stations.CellAsFloat(0, j), stations.CellAsFloat(1, j), stations.CellAsFloat(2, j),
                        stations.CellAsFloat(3, j)});
    const int labels = table.LabelsRow();
    std::vector<CellEdit> edits;
    int at = table.Rows().CellCount(labels);
    // The three labels go after the labels row's own last cell.
    for (const char* label : {"East", "North", "Elev"}) edits.push_back({at++, labels, label});
    for (int r = labels + 1; r < table.RowCount(); ++r) {
        const float k = table.CellAsFloat(linkColumn, r);
        std::optional<std::array<double, 3>> point;
        // Consecutive station pairs are scanned and the first that holds or brackets the key wins;
        // interpolation needs a.key < k < b.key. With one station, or a key outside every pair, no
        // point is found and the row gets nothing.
        for (std::size_t j = 0; j + 1 < list.size() && !point; ++j) {
            const Station& a = list[j];
            const Station& b = list[j + 1];
            if (k == a.key) {
                point = std::array<double, 3>{a.e, a.n, a.z};
            } else if (k == b.key) {
                point = std::array<double, 3>{b.e, b.n, b.z};
            } else if (a.key < k && k < b.key) {
                // The key difference is used as a horizontal distance from station a, not scaled
                // by the gap to b.
                const double d = static_cast<double>(k) - a.key;
                // theta is the bearing of a→b from north, so sin gives the easting share and cos
                // the northing share.
                const double theta = std::atan2(static_cast<double>(b.e) - a.e, static_cast<double>(b.n) - a.n);
                double z = a.z;
                if (a.z != b.z) {
                    // Along the line from (E, Z) (or (N, Z) when the eastings agree) of station a towards b.
                    const double run = a.e != b.e ? static_cast<double>(b.e) - a.e : static_cast<double>(b.n) - a.n;
                    const double rise = static_cast<double>(b.z) - a.z;
                    // Climbs by d times the sine of the slope. Example: a key 0 at E 0, N 0, Z 0,
                    // and b key 50 at E 40, N 0, Z 30; k 25 gives d 25, run 40, rise 30, hypot 50,
                    // z 15, and E 25, N 0.
                    z = a.z + d * rise / std::hypot(run, rise);
                }
                point = std::array<double, 3>{a.e + d * std::sin(theta), a.n + d * std::cos(theta), z};
            }
        }
        if (!point) continue;
        int col = table.Rows().CellCount(r);
        // Written as "25.0", "0.0", "15.00": one decimal for the plane, two for elevation.
        edits.push_back({col++, r, FormatText("%.1f", (*point)[0])});
        edits.push_back({col++, r, FormatText("%.1f", (*point)[1])});
        edits.push_back({col, r, FormatText("%.2f", (*point)[2])});
    }
    table.SetCells(edits);
    return true;
}

}  // namespace vorlix
