// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/db/QueryText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "core/util/Numbers.h"

namespace vorlix::db {

// "at < 5" means SELECT starts at index 0 to 4. For example, "  select x" (index 2) is a select,
// but "INSERT INTO t SELECT ..." is not. The whole text is upper-cased one byte at a time before
// the search.
bool IsSelectStatement(std::string_view sql)
{
    std::string upper;
    upper.reserve(sql.size());
    for (char c : sql) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t at = upper.find("SELECT");
    return at != std::string::npos && at < 5;
}

std::vector<std::string> FilterReplicationFields(const std::vector<std::string>& names)
{
    // Names are matched exactly, with case, so "s_guid" is kept.
    static constexpr std::array<std::string_view, 6> kReplication = {
        "s_ColLineage", "s_GUID", "s_Lineage", "s_Generation", "UniqRID_ts", "msrepl_tran_version"};
    std::vector<std::string> kept;
    for (const std::string& name : names) {
        if (std::find(kReplication.begin(), kReplication.end(), name) == kReplication.end()) kept.push_back(name);
    }
    return kept;
}

std::optional<int> ParseMaxRows(std::string_view text)
{
    return ParseDecimalInteger(text);
}

std::string BuildDefaultSelect(std::string_view table, const std::vector<std::string>& columns, bool limitRows,
                               std::string_view maxRowsText)
{
    std::string sql = "SELECT ";
    // The TOP clause repeats the text as typed, not the parsed number. A text that does not parse
    // becomes -1 through value_or, so it also gets no TOP. Example: columns A and B of table T
    // with text "50" give "SELECT TOP 50 [A], [B] FROM [T]".
    if (limitRows && ParseMaxRows(maxRowsText).value_or(-1) != -1) sql = "SELECT TOP " + std::string(maxRowsText) + " ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += "[" + columns[i] + "]";
    }
    return sql + " FROM [" + std::string(table) + "]";
}

long long DisplayedRowCount(long long records, bool limitRows, std::string_view maxRowsText)
{
    if (!limitRows) return records;
    // A Max Rows text that is not an integer counts as 1000, so 5000 records with the text "abc"
    // show 1000.
    return std::min<long long>(records, ParseMaxRows(maxRowsText).value_or(1000));
}

std::string ExecTimeText(double seconds)
{
    char buffer[64];
    // The seconds are rounded to float before formatting. The label already ends in a space, the
    // format adds another, and %9.3f pads to nine characters. So 1.5 seconds shows the colon, six
    // spaces and "1.500".
    std::snprintf(buffer, sizeof buffer, "%s %9.3f",
                  "EXEC TIME (sec): ", static_cast<double>(static_cast<float>(seconds)));
    return buffer;
}

std::string RecordsText(long long records)
{
    return "RECORDS: " + std::to_string(records);
}

const std::vector<SqlTemplate>& SqlTemplates()
{
    // The vector is a function-local static built on the first call, so the returned reference
    // stays valid for the life of the program.
    static const std::vector<SqlTemplate> templates = {
        {"Control ID and Model ID",
         "SELECT [Inversion Control].[ID],      [Inversion Control].[Name],      [Inversion Control].[ModelID],      "
         "[Inversion Control].[Iterations],      [Inversion Control].[Smoothness],       "
         "[Inversion Control].[NumberTx],       [Inversion Control].[NumberRx],       "
         "[Inversion Control].[NumberTxRxPairs],       [Inversion Control].[TxRxPairs],      "
         "[Initial Inversion Models].[ID],       [Initial Inversion Models].[Name],       "
         "[Initial Inversion Models].[NumLayers],       [Initial Inversion Models].[LayerDefs]       "
         "FROM [Inversion Control],       [Initial Inversion Models]       WHERE       "
         "[Inversion Control].[ModelID] =       [Initial Inversion Models].[ID]"},
    };
    return templates;
}

}  // namespace vorlix::db
