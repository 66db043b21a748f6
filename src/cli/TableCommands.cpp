// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// vorlix-cli table, stats and distinct: a delimited file loaded as the workspace loads it, printed as comma text.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CommandGroups.h"
#include "core/formats/TableFormats.h"
#include "core/table/AFile.h"
#include "core/table/FileGrid.h"
#include "core/table/StatsPages.h"
#include "core/table/StringGrid.h"
#include "core/util/CommaText.h"
#include "core/util/FileChecks.h"
#include "core/util/Numbers.h"

namespace vorlix::cli {
namespace {

// The load options shared by all three commands; RegisterTableCommands appends them to each
// command's own arguments, so every usage line lists them the same way.
constexpr const char* kLoadOptions = "[--tab | --comma | --delimiter C] [--header-only]";

// The file and load options of a command; the other arguments are left in `rest`.
struct LoadRequest {
    std::string file;
    // At most one of tab, comma and delimiter may be set: ParseLoadArguments refuses a request
    // that sets more than one.
    bool tab = false;
    bool comma = false;
    std::optional<std::string> delimiter;
    bool headerOnly = false;
    // The positional arguments after the file, in the order given; RunOnTable refuses any, and
    // RunDistinct needs exactly one.
    std::vector<std::string> rest;
};

// Scans the arguments once, so options may come before, between or after the positional ones. On a
// usage error it writes its own message to call.err and returns nullopt, which callers turn into
// kUsageError.
std::optional<LoadRequest> ParseLoadArguments(CliInvocation& call, const std::string& command)
{
    LoadRequest request;
    std::vector<std::string> positional;
    const auto& args = call.args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--tab") {
            request.tab = true;
        } else if (arg == "--comma") {
            request.comma = true;
        } else if (arg == "--header-only") {
            request.headerOnly = true;
        } else if (arg == "--delimiter") {
            // The next argument is always taken as the delimiter, even one that starts with "--";
            // a missing or empty one is refused here.
            if (i + 1 == args.size() || args[i + 1].empty()) {
                call.err << "vorlix-cli " << command << ": --delimiter needs a character\n";
                return std::nullopt;
            }
            request.delimiter = args[++i];
        } else if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
            call.err << "vorlix-cli " << command << ": unknown option '" << arg << "'\n";
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    // Counts the delimiter choices: for example "--tab --comma" gives 2 and is refused. Giving
    // none of them leaves all three load options off.
    if ((request.tab ? 1 : 0) + (request.comma ? 1 : 0) + (request.delimiter ? 1 : 0) > 1) {
        call.err << "vorlix-cli " << command << ": choose one of --tab, --comma and --delimiter\n";
        return std::nullopt;
    }
    if (positional.empty()) {
        call.err << "vorlix-cli " << command << ": no file given\n";
        return std::nullopt;
    }
    // For example "distinct a.csv 3" gives the file "a.csv" and rest {"3"}, while "table a.csv"
    // leaves rest empty.
    request.file = positional.front();
    request.rest.assign(positional.begin() + 1, positional.end());
    return request;
}

// Loads the file as the workspace does; prints what the loader has to say to stderr. False on failure.
bool Load(const LoadRequest& request, FileGrid& table, CliInvocation& call, const std::string& command)
{
    // Checked before any format is guessed: a file that cannot be read is reported as such.
    if (!AFile(request.file).exists && !std::filesystem::exists(request.file)) {
        call.err << "vorlix-cli " << command << ": cannot find the file " << request.file << "\n";
        return false;
    }
    // A problem found here is printed after the quoted path, and the loader is never reached.
    if (const std::optional<std::string> problem = InputFileProblem(request.file)) {
        call.err << "vorlix-cli " << command << ": cannot open \"" << request.file << "\": " << *problem << "\n";
        return false;
    }
    FileGrid::LoadOptions options;
    options.tabDelimited = request.tab;
    options.strictComma = request.comma;
    // customDelimited tells the loader whether customDelimiter holds a choice of the user.
    options.customDelimited = request.delimiter.has_value();
    options.customDelimiter = request.delimiter.value_or("");
    options.headerOnly = request.headerOnly;
    // The options must be in place before OpenTableFile, since that call reads the table with
    // them.
    table.SetOptions(options);
    const Status status = OpenTableFile(table, request.file);
    // The loader's messages are printed even when the load succeeds, and before any failure
    // status, so they come out in the order they arose.
    for (const std::string& message : table.LoadMessages()) call.err << message << "\n";
    if (!status) {
        call.err << status.message() << "\n";
        return false;
    }
    return true;
}

// Writes one row of cells (any list AppendCommaText takes) as a comma-text line, reusing `line`'s room.
template <class Cells>
void WriteCommaLine(std::ostream& out, std::string& line, const Cells& cells)
{
    // Clearing keeps the string's capacity, so printing a large table reuses one buffer instead of
    // allocating a new string for each row.
    line.clear();
    AppendCommaText(line, cells);
    // Every comma line ends in CR LF; distinct's output, by contrast, ends each line with "\n"
    // alone.
    line += "\r\n";
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

// A command that takes a file and load options only: parses them, loads the file and runs `print` on the table.
int RunOnTable(CliInvocation& call, const std::string& command, const std::function<void(FileGrid&)>& print)
{
    const auto request = ParseLoadArguments(call, command);
    if (!request) return kUsageError;
    // These commands take nothing besides the file and its options; the first extra argument is
    // named in the error.
    if (!request->rest.empty()) {
        call.err << "vorlix-cli " << command << ": unexpected argument '" << request->rest.front() << "'\n";
        return kUsageError;
    }
    FileGrid table;
    // A load failure gives 1 rather than kUsageError, because the arguments themselves were
    // acceptable.
    if (!Load(*request, table, call, command)) return 1;
    print(table);
    // The stream state after printing decides the exit code, so a failed write to stdout gives 1
    // even though loading succeeded.
    return call.out ? 0 : 1;
}

int RunTable(CliInvocation& call)
{
    return RunOnTable(call, "table", [&](FileGrid& table) {
        std::string line;
        // Prints every row of Rows() in order through one reused line buffer.
        for (int r = 0; r < table.Rows().size(); ++r) WriteCommaLine(call.out, line, table.Rows().View(r));
    });
}

int RunStats(CliInvocation& call)
{
    return RunOnTable(call, "stats", [&](FileGrid& table) {
        StringGrid grid;
        // StatsToGrid fills the grid with the Stats page; each of its rows becomes one comma line.
        table.StatsToGrid(grid);
        std::string line;
        for (int r = 0; r < grid.RowCount(); ++r) WriteCommaLine(call.out, line, grid.RowCells(r));
    });
}

int RunDistinct(CliInvocation& call)
{
    const auto request = ParseLoadArguments(call, "distinct");
    if (!request) return kUsageError;
    // Exactly one argument after the file is needed; none, two or a non-number all leave column
    // empty and give the same usage message.
    const auto column = request->rest.size() == 1 ? ParseDecimalInteger(request->rest[0]) : std::nullopt;
    // Column numbers here are 1-based, so 0 and negative numbers are refused before the file is
    // loaded.
    if (!column || *column < 1) {
        call.err << "vorlix-cli distinct: give the file and a column number (1 for the first column)\n";
        return kUsageError;
    }
    FileGrid table;
    if (!Load(*request, table, call, "distinct")) return 1;
    // Converted to a 0-based index: "3" checks column 2, and a table with two columns gives the
    // "has 2 columns, not 3" message.
    if (!table.IsColumn(*column - 1)) {
        call.err << "vorlix-cli distinct: \"" << request->file << "\" has " << table.ColumnCount() << " columns, not "
                 << *column << "\n";
        return 1;
    }
    // The lines from DistinctValuesMemo are written as they come, ending in "\n", with no
    // comma-text quoting.
    for (const std::string& line : DistinctValuesMemo(table, *column - 1, table.FirstDataRow()))
        call.out << line << "\n";
    return call.out ? 0 : 1;
}

}  // namespace

// Each entry gives the command name, its usage text, its one-line description and the function
// that runs it.
void RegisterTableCommands(CliCommandRegistry& registry)
{
    registry.Add({"table", std::string("FILE ") + kLoadOptions,
                  "load a delimited, LAS, ASEG-GDF or TEM file as the workspace does and print every row as comma text "
                  "(files of any size load in full)",
                  RunTable});
    registry.Add({"stats", std::string("FILE ") + kLoadOptions,
                  "print the Stats page of the file: \"stats\" and the labels, then the 18 statistic rows", RunStats});
    registry.Add({"distinct", std::string("FILE COLUMN-NUMBER ") + kLoadOptions,
                  "print the distinct values of a column (1-based) from the first data row on, with its label and "
                  "count first",
                  RunDistinct});
}

}  // namespace vorlix::cli
