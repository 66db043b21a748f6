// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::db {

/// True when the statement counts as a select: the first "SELECT" of its upper-cased text starts at character 1
/// to 5. A comment or five blanks before it, an INSERT ... SELECT, or no SELECT at all make it an action statement.
bool IsSelectStatement(std::string_view sql);

/// The six replication bookkeeping columns that generated column lists leave out, compared exactly (with case):
/// "s_ColLineage", "s_GUID", "s_Lineage", "s_Generation", "UniqRID_ts", "msrepl_tran_version".
std::vector<std::string> FilterReplicationFields(const std::vector<std::string>& names);

/// The "Max Rows" edit as the queries read it: its integer, or nothing when it does not parse.
std::optional<int> ParseMaxRows(std::string_view text);

/// The default select of a table: "SELECT " (or, with the row limit on and a Max Rows text that is an integer
/// other than -1, "SELECT TOP " + that text as typed + " "), each column as [name] joined by ", ", then
/// " FROM [" + table + "]".
std::string BuildDefaultSelect(std::string_view table, const std::vector<std::string>& columns, bool limitRows,
                               std::string_view maxRowsText);

/// How many rows a custom query shows: the record count, or with the limit on the smaller of the count and
/// Max Rows (1000 when the text is not an integer).
long long DisplayedRowCount(long long records, bool limitRows, std::string_view maxRowsText);

/// "EXEC TIME (sec): " and the seconds formatted "%9.3f", as the top strip shows a statement's time.
std::string ExecTimeText(double seconds);

/// "RECORDS: " and the count.
std::string RecordsText(long long records);

/// A stored SQL template of the "Stored Queries" list.
struct SqlTemplate {
    std::string name;
    std::string sql;
};

/// The stored SQL templates, in list order.
const std::vector<SqlTemplate>& SqlTemplates();

}  // namespace vorlix::db
