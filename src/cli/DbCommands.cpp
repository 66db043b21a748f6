// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The database commands of vorlix-cli: catalogue, SQL, batches, the info report, blobs, fix-DTM and the SQLite
// copy of an Access file.
#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>

#include "cli/CliCommand.h"
#include "cli/CommandGroups.h"
#include "core/db/BatchRunner.h"
#include "core/db/BlobLayout.h"
#include "core/db/Connection.h"
#include "core/db/DbInfoReport.h"
#include "core/db/FixDtm.h"
#include "core/db/GridCsv.h"
#include "core/db/LookupRunner.h"
#include "core/db/NameCase.h"
#include "core/db/QueryRunner.h"
#include "core/db/QueryText.h"
#include "core/db/SqliteExporter.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/Numbers.h"

namespace vorlix::cli {
namespace {

using db::Connection;

// Prints "Usage: vorlix-cli NAME USAGE" on the error stream and returns kUsageError (2), so a
// wrong argument count exits with a different code than a command that ran and failed (1).
int Usage(CliInvocation& call, const std::string& name, const std::string& usage)
{
    call.err << "Usage: vorlix-cli " << name << " " << usage << "\n";
    return kUsageError;
}

// Every refusal in this file has this one-line form, "vorlix-cli NAME: MESSAGE", and exits with 1.
int Fail(CliInvocation& call, const std::string& name, const std::string& message)
{
    call.err << "vorlix-cli " << name << ": " << message << "\n";
    return 1;
}

// Opens the database named by the first argument, or reports why not.
std::unique_ptr<Connection> OpenDatabase(CliInvocation& call, const std::string& name)
{
    // The database path is always the first argument, so callers check the argument count before
    // calling. Lookup rewrites args so that its database path sits there.
    auto connection = Connection::Open(call.args[0]);
    if (!connection) {
        // Fail's return value is dropped here. The null return tells the caller to exit with 1,
        // and the message has already been printed.
        Fail(call, name, connection.message());
        return nullptr;
    }
    // Moves the opened connection out of the result, so the caller alone owns it for the rest of
    // the command.
    return std::move(*connection);
}

int Tables(CliInvocation& call)
{
    // Exactly one argument, the database; anything else is a usage error.
    if (call.args.size() != 1) return Usage(call, "tables", "DB");
    auto connection = OpenDatabase(call, "tables");
    if (!connection) return 1;
    // One name per line, in the order TableNames gives them.
    for (const std::string& table : connection->TableNames()) call.out << table << "\n";
    return 0;
}

int Fields(CliInvocation& call)
{
    if (call.args.size() != 2) return Usage(call, "fields", "DB TABLE");
    auto connection = OpenDatabase(call, "fields");
    if (!connection) return 1;
    auto fields = connection->Fields(call.args[1]);
    // A table that cannot be read is a failure (exit 1), not a usage error.
    if (!fields) return Fail(call, "fields", fields.message());
    for (const db::FieldInfo& field : *fields)
        call.out << field.name << "\t" << db::FieldTypeName(field.type) << "\t" << field.size << "\n";
    return 0;
}

int Sql(CliInvocation& call)
{
    if (call.args.size() != 2) return Usage(call, "sql", "DB \"STATEMENT\"");
    auto connection = OpenDatabase(call, "sql");
    if (!connection) return 1;
    const std::string& statement = call.args[1];
    // Selects and other statements take different paths. A select prints its grid as CSV on out
    // and its record count on err, so out holds only the CSV. Any other statement is executed, and
    // its changed-record count is printed on out.
    if (db::IsSelectStatement(statement)) {
        auto result = db::QueryRunner::RunSelect(*connection, statement, {});
        if (!result) return Fail(call, "sql", result.message());
        call.out << db::GridCsvText(result->grid);
        call.err << db::RecordsText(result->recordCount) << "\n";
        return 0;
    }
    auto changed = connection->Execute(statement);
    if (!changed) return Fail(call, "sql", changed.message());
    call.out << db::RecordsText(*changed) << "\n";
    return 0;
}

int Batch(CliInvocation& call)
{
    if (call.args.size() != 2) return Usage(call, "batch", "DB FILE.sql");
    // The SQL file is read before the database is opened, so a missing file fails without touching
    // the database.
    auto text = ReadWholeFile(call.args[1]);
    if (!text) return Fail(call, "batch", text.message());
    auto connection = OpenDatabase(call, "batch");
    if (!connection) return 1;
    // The history is local to this run; nothing is carried from one invocation to the next.
    db::QueryHistory history;
    const db::BatchOutcome outcome = db::BatchRunner::Run(*connection, *text, {}, history);
    // Every output line is printed before the exit code is chosen. Any one failed step makes the
    // whole command exit with 1.
    for (const std::string& line : outcome.lines) call.out << line << "\n";
    const bool failed =
        std::any_of(outcome.steps.begin(), outcome.steps.end(), [](const db::BatchStep& step) { return step.failed; });
    return failed ? 1 : 0;
}

int Lookup(CliInvocation& call)
{
    const std::string usage = "DB FILE.csv \"QUERY\" [--column N] [--placeholder TEXT]";
    std::vector<std::string> positional;
    int column = 1;
    std::string placeholder = db::LookupRunner::kDefaultPlaceholder;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        const std::string& arg = call.args[i];
        // An option takes the next argument only when there is one. A trailing "--column", as in
        // [db, f.csv, q, --column], has i + 1 = 4, which is not below 4. It then falls to the "--"
        // branch below and gives a usage error.
        if ((arg == "--column" || arg == "--placeholder") && i + 1 < call.args.size()) {
            if (arg == "--placeholder") {
                placeholder = call.args[++i];
                continue;
            }
            const auto number = ParseDecimalInteger(call.args[++i]);
            // Accepts 1 to 256 only. "0", "300" or "abc" fail with exit 1 rather than a usage
            // error.
            if (!number || *number < 1 || *number > 256)
                return Fail(call, "lookup", "the column \"" + call.args[i] + "\" is not a column number (1 to 256).");
            column = *number;
        } else if (arg.rfind("--", 0) == 0) {
            return Usage(call, "lookup", usage);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 3) return Usage(call, "lookup", usage);
    const std::string& query = positional[2];
    // Refused before the CSV is read or the database opened. An empty placeholder, or one the
    // query lacks, would run the same query for every row.
    if (placeholder.empty() || query.find(placeholder) == std::string::npos)
        return Fail(call, "lookup",
                    "the placeholder \"" + placeholder + "\" does not occur in the query; nothing was looked up.");
    auto grid = db::LookupRunner::LoadTable(positional[1]);
    if (!grid) return Fail(call, "lookup", grid.message());
    // OpenDatabase reads args[0], so args is replaced by the database path alone; call.args is not
    // read again after this.
    call.args = {positional[0]};
    auto connection = OpenDatabase(call, "lookup");
    if (!connection) return 1;
    const db::LookupRunner::Outcome outcome = db::LookupRunner::Run(*connection, *grid, query, placeholder, column);
    // The rows are printed before the status is checked. A failing run still prints the grid as it
    // stands and then exits with 1.
    for (int r = 0; r < grid->RowCount(); ++r) call.out << db::GridCsvLine(*grid, r) << "\n";
    if (!outcome.status.ok()) return Fail(call, "lookup", outcome.status.message());
    return 0;
}

int DbInfo(CliInvocation& call)
{
    if (call.args.size() != 2) return Usage(call, "dbinfo", "DB OUT.txt");
    // The report path is checked before the database is opened. It is refused when it names the
    // database itself, or an existing file without --force.
    if (!OutputsAllowed(call, "dbinfo", {call.args[1]}, {call.args[0]})) return 1;
    auto connection = OpenDatabase(call, "dbinfo");
    if (!connection) return 1;
    // Save is given a plain pointer; the connection stays owned by this function.
    if (Status s = db::DbInfoReport::Save(connection.get(), call.args[1]); !s) return Fail(call, "dbinfo", s.message());
    return 0;
}

int Blob(CliInvocation& call)
{
    if (call.args.size() != 4) return Usage(call, "blob", "DB \"SELECT ...\" ROW COLUMN-NAME");
    const auto row = ParseDecimalInteger(call.args[2]);
    // ROW is 1-based, so "0", negative numbers and non-numbers are refused.
    if (!row || *row < 1) return Fail(call, "blob", "the row \"" + call.args[2] + "\" is not a row number (1 and up).");
    auto connection = OpenDatabase(call, "blob");
    if (!connection) return 1;
    auto result = db::QueryRunner::RunSelect(*connection, call.args[1], {});
    if (!result) return Fail(call, "blob", result.message());
    // For example, a query returning 3 records with ROW 5 fails with "the query returned 3
    // records, not 5."
    if (*row > result->recordCount)
        return Fail(call, "blob",
                    "the query returned " + std::to_string(result->recordCount) + " records, not " +
                        std::to_string(*row) + ".");
    const StringGrid& grid = result->grid;
    int column = -1;
    // Column names are matched against row 0 of the result without regard to case. With no break,
    // the last matching column wins when two share a name.
    for (int c = 0; c < grid.ColCount(); ++c) {
        if (db::EqualNoCase(grid.Cell(c, 0), call.args[3])) column = c;
    }
    if (column < 0) return Fail(call, "blob", "the query has no column \"" + call.args[3] + "\".");
    StringGrid blobGrid;
    const db::BlobDecodeResult decoded = db::DecodeBlobCell(grid, column, *row, blobGrid);
    // A result without a layout means the column is not one of the blob kinds the decoder knows.
    if (!decoded.layout)
        return Fail(call, "blob",
                    "\"" + call.args[3] +
                        "\" is not a blob column Vorlix can decode (LayerDefs, "
                        "Channels, ReadingData, TxStationConfig, RxStationConfig).");
    for (int r = 0; r < blobGrid.RowCount(); ++r) call.out << db::GridCsvLine(blobGrid, r) << "\n";
    // The truncation notice goes to err, so out stays pure comma text.
    if (decoded.limited) call.err << "Only the first " << db::kMaxBlobRecords << " records are shown.\n";
    return 0;
}

int FixDtmCommand(CliInvocation& call)
{
    if (call.args.size() != 1) return Usage(call, "fixdtm", "DB");
    auto connection = OpenDatabase(call, "fixdtm");
    if (!connection) return 1;
    const db::FixDtm::Outcome outcome = db::FixDtm::Run(*connection, true);
    if (!outcome.status.ok()) return Fail(call, "fixdtm", outcome.status.message());
    // The update's messages go to err and its counts to out.
    for (const std::string& message : outcome.messages) call.err << message << "\n";
    // A database the update has already been run on counts as success (exit 0), and no counts are
    // printed.
    if (outcome.alreadyRun) {
        call.out << "Query has already been run on this database!\n";
        return 0;
    }
    call.out << "Location Lookup: " << outcome.locationRows << "\n";
    call.out << "Stations Table: " << outcome.stationRows << "\n";
    call.out << "Stations Inversions Table: " << outcome.inversionRows << "\n";
    // The counts are printed even when the update did not complete; only an incomplete run exits
    // with 1.
    return outcome.completed ? 0 : 1;
}

int ToSqlite(CliInvocation& call)
{
    if (call.args.size() != 2) return Usage(call, "to-sqlite", "DB.mdb OUT.sqlite");
    // The copy's extension is checked first, judged from the name alone. For example, "OUT.txt" is
    // refused before anything is opened.
    if (Connection::KindFor(call.args[1]) != db::DatabaseKind::Sqlite)
        return Fail(call, "to-sqlite",
                    "the copy \"" + call.args[1] + "\" needs the extension .sqlite, .sqlite3 or .db.");
    // Then the copy may not be the source file, nor an existing file unless --force was given.
    if (!OutputsAllowed(call, "to-sqlite", {call.args[1]}, {call.args[0]})) return 1;
    auto connection = OpenDatabase(call, "to-sqlite");
    if (!connection) return 1;
    if (Status s = db::SqliteExporter::Export(*connection, call.args[1]); !s)
        return Fail(call, "to-sqlite", s.message());
    return 0;
}

}  // namespace

// The order of these Add calls is the order in which help lists the commands.
void RegisterDbCommands(CliCommandRegistry& registry)
{
    registry.Add({"tables", "DB", "list the tables and views of a database, one per line", Tables});
    registry.Add({"fields", "DB TABLE", "list a table's fields: name, type name and size, tab-separated", Fields});
    registry.Add({"sql", "DB \"STATEMENT\"",
                  "run one SQL statement (Access dialect); a select prints CSV, an action prints RECORDS: n", Sql});
    registry.Add(
        {"batch", "DB FILE.sql", "run every line of an SQL file as a statement and print the batch output", Batch});
    registry.Add(
        {"lookup", "DB FILE.csv \"QUERY\" [--column N] [--placeholder TEXT]",
         "run QUERY once per row of a CSV, the placeholder (XXXHOLEIDXXX) replaced by the row's value in column "
         "N (1-based), and print the rows with the first record of each appended",
         Lookup});
    registry.Add({"dbinfo", "DB OUT.txt", "write the database info report (first three tables)", DbInfo});
    registry.Add({"blob", "DB \"SELECT ...\" ROW COLUMN-NAME",
                  "decode an inversion blob of result row ROW (1-based) and print it as comma text", Blob});
    registry.Add({"fixdtm", "DB", "run the fix-DTM elevation update silently and print its counts", FixDtmCommand});
    registry.Add({"to-sqlite", "DB OUT.sqlite",
                  "copy every table (types, memo text, blobs) into a new, editable SQLite file", ToSqlite});
}

}  // namespace vorlix::cli
