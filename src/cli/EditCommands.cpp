// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// vorlix-cli commands that edit, split, derive and convert tables: each loads a file as the workspace does, runs
// one command of the workspace on it and prints the resulting table as comma text or names the files written.
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CommandGroups.h"
#include "core/formats/BlockShredder.h"
#include "core/formats/GdfTools.h"
#include "core/formats/ImportTemplate.h"
#include "core/formats/IpHeader.h"
#include "core/formats/TableFormats.h"
#include "core/geo/CoordinateColumns.h"
#include "core/table/AFile.h"
#include "core/table/Compositing.h"
#include "core/table/FileGrid.h"
#include "core/table/LineSplitter.h"
#include "core/table/RangeFields.h"
#include "core/table/StringGrid.h"
#include "core/table/TableEdits.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/CommaText.h"
#include "core/util/Numbers.h"

namespace vorlix::cli {
namespace {

// The arguments of one command: positional ones in order, flags, and options with their values.
struct Arguments {
    // The positional arguments, in the order given, with the options taken out.
    std::vector<std::string> positional;
    // Each flag that was given; a repeated flag is stored once.
    std::set<std::string> flags;
    // Each option name mapped to the argument after it; a repeated option keeps its last value.
    std::map<std::string, std::string> options;
};

// Splits the arguments by what the command accepts; prints the problem and returns nothing on a misuse.
std::optional<Arguments> ParseArguments(CliInvocation& call, const std::string& command, std::size_t wanted,
                                        const std::set<std::string>& flags, const std::set<std::string>& options)
{
    Arguments parsed;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        const std::string& arg = call.args[i];
        // Only arguments longer than two characters that start with "--" are options. "--" alone,
        // "-x" and plain values all count as positional.
        if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
            if (flags.count(arg) != 0) {
                parsed.flags.insert(arg);
            } else if (options.count(arg) != 0) {
                // An option given as the last argument has no value to take.
                if (i + 1 == call.args.size()) {
                    call.err << "vorlix-cli " << command << ": " << arg << " needs a value\n";
                    return std::nullopt;
                }
                // The value is taken verbatim, even when it starts with "--".
                parsed.options[arg] = call.args[++i];
            } else {
                call.err << "vorlix-cli " << command << ": unknown option '" << arg << "'\n";
                return std::nullopt;
            }
        } else {
            parsed.positional.push_back(arg);
        }
    }
    // The count is checked only after every argument is sorted, so options may stand anywhere. For
    // example, wanted 2 with only FILE given prints "expected 2 arguments, got 1".
    if (parsed.positional.size() != wanted) {
        call.err << "vorlix-cli " << command << ": expected " << wanted << " argument" << (wanted == 1 ? "" : "s")
                 << ", got " << parsed.positional.size() << ". Run 'vorlix-cli help'.\n";
        return std::nullopt;
    }
    return parsed;
}

// A 1-based column number argument as a 0-based column; nothing (after a message) when it is not one.
std::optional<int> ColumnArgument(CliInvocation& call, const std::string& command, const std::string& text)
{
    const auto number = ParseDecimalInteger(text);
    if (!number || *number < 1) {
        call.err << "vorlix-cli " << command << ": '" << text << "' is not a column number (1 for the first column)\n";
        return std::nullopt;
    }
    // Converts to 0-based: "3" gives 2. "0", negative numbers and non-numbers are refused.
    return *number - 1;
}

std::optional<int> CountArgument(CliInvocation& call, const std::string& command, const std::string& name,
                                 const std::string& text)
{
    const auto number = ParseDecimalInteger(text);
    // Zero is allowed here. Callers that need a positive count, such as --max-records, refuse zero
    // themselves.
    if (!number || *number < 0) {
        call.err << "vorlix-cli " << command << ": " << name << " needs a whole number, not '" << text << "'\n";
        return std::nullopt;
    }
    return *number;
}

bool Load(FileGrid& table, const std::string& file, CliInvocation& call, const std::string& command)
{
    // Existence is checked first, so a missing file gets this plain message rather than whatever
    // OpenTableFile would report.
    if (!AFile(file).exists) {
        call.err << "vorlix-cli " << command << ": cannot find the file " << file << "\n";
        return false;
    }
    const Status status = OpenTableFile(table, file);
    // The loader's messages are printed whether the load succeeded or not, before its status is
    // reported.
    for (const std::string& message : table.LoadMessages()) call.err << message << "\n";
    if (!status) {
        call.err << status.message() << "\n";
        return false;
    }
    return true;
}

bool CheckColumn(const FileGrid& table, int column, CliInvocation& call, const std::string& command)
{
    if (table.IsColumn(column)) return true;
    // The column is 0-based here and shown 1-based. Column index 5 on a 4-column table prints "the
    // table has 4 columns, not 6".
    call.err << "vorlix-cli " << command << ": the table has " << table.ColumnCount() << " columns, not " << column + 1
             << "\n";
    return false;
}

void WriteLine(std::ostream& out, std::string& line)
{
    // Every printed table row ends in CRLF. The ending is appended to the caller's buffer, which
    // each print loop clears before reuse.
    line += "\r\n";
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void PrintRows(const RowStore& rows, std::ostream& out)
{
    std::string line;
    for (int r = 0; r < rows.size(); ++r) {
        line.clear();
        AppendCommaText(line, rows.View(r));
        WriteLine(out, line);
    }
}

// A result grid, every row as wide as the grid.
void PrintGrid(const StringGrid& grid, std::ostream& out)
{
    std::string line;
    for (int r = 0; r < grid.RowCount(); ++r) {
        line.clear();
        AppendCommaText(line, grid.RowCells(r));
        WriteLine(out, line);
    }
}

int Finish(CliInvocation& call)
{
    // The exit code is 1 when a write to out has failed, even though the command itself succeeded.
    return call.out ? 0 : 1;
}

int Fail(CliInvocation& call, const std::string& command, const std::string& message)
{
    call.err << "vorlix-cli " << command << ": " << message << "\n";
    return 1;
}

int RunSort(CliInvocation& call)
{
    const auto args = ParseArguments(call, "sort", 2, {"--descending", "--text"}, {});
    if (!args) return kUsageError;
    const auto column = ColumnArgument(call, "sort", args->positional[1]);
    // A malformed column is a usage error (2). A missing file or a column past the table's width
    // exits with 1 instead.
    if (!column) return kUsageError;
    FileGrid table;
    if (!Load(table, args->positional[0], call, "sort") || !CheckColumn(table, *column, call, "sort")) return 1;
    // The sort is numeric unless --text is given, and descending only with --descending. It
    // reorders the loaded table in place before every row is printed.
    SortGrid(table, *column, args->flags.count("--descending") != 0, args->flags.count("--text") == 0);
    PrintRows(table.Rows(), call.out);
    return Finish(call);
}

int RunFilter(CliInvocation& call)
{
    const auto args = ParseArguments(call, "filter", 3, {"--invert"}, {});
    if (!args) return kUsageError;
    const auto column = ColumnArgument(call, "filter", args->positional[1]);
    if (!column) return kUsageError;
    FileGrid table;
    if (!Load(table, args->positional[0], call, "filter") || !CheckColumn(table, *column, call, "filter")) return 1;
    // The table is filtered in place against VALUE exactly as typed; --invert keeps the rows that
    // differ instead.
    FilterBySelection(table, *column, args->positional[2], args->flags.count("--invert") != 0);
    PrintRows(table.Rows(), call.out);
    return Finish(call);
}

int RunPivot(CliInvocation& call)
{
    const auto args = ParseArguments(call, "pivot", 1, {}, {});
    if (!args) return kUsageError;
    FileGrid table;
    if (!Load(table, args->positional[0], call, "pivot")) return 1;
    // The loaded table is transposed in place, then printed like the other edits.
    PivotTable(table);
    PrintRows(table.Rows(), call.out);
    return Finish(call);
}

void PrintFiles(const SplitOutcome& outcome, CliInvocation& call)
{
    // The written file names go to out, one per line, and the summary to err, so out can be fed to
    // another program.
    for (const std::string& file : outcome.files) call.out << file << "\n";
    call.err << outcome.records << " records in " << outcome.files.size() << " file(s)\n";
}

int RunSplitByLine(CliInvocation& call)
{
    const std::string command = "split-by-line";
    const auto args = ParseArguments(call, command, 1, {"--drop-line-field", "--append", "--one-file"},
                                     {"--line", "--out", "--max-records", "--header-lines"});
    if (!args) return kUsageError;
    SplitByLineOptions options;
    // One header line unless --header-lines says otherwise; 0 is allowed.
    options.headerLines = 1;
    if (args->options.count("--header-lines") != 0) {
        const auto lines = CountArgument(call, command, "--header-lines", args->options.at("--header-lines"));
        if (!lines) return kUsageError;
        options.headerLines = *lines;
    }
    if (args->options.count("--max-records") != 0) {
        const auto most = CountArgument(call, command, "--max-records", args->options.at("--max-records"));
        // "--max-records 0" is a usage error. Without the option, maxRecordsPerRun keeps the
        // default of SplitByLineOptions.
        if (!most || *most == 0) return kUsageError;
        options.maxRecordsPerRun = *most;
    }
    const std::string& source = args->positional[0];
    // An explicit --line avoids loading the file here. Otherwise the table is loaded only to find
    // its line column; the split itself reads the source again by its path.
    if (args->options.count("--line") != 0) {
        const auto column = ColumnArgument(call, command, args->options.at("--line"));
        if (!column) return kUsageError;
        options.lineColumn = *column;
    } else {
        FileGrid table;
        if (!Load(table, source, call, command)) return 1;
        options.lineColumn = FindCoordinateColumns(table, table.LabelsRow()).line;
    }
    options.dropLineField = args->flags.count("--drop-line-field") != 0;
    options.append = args->flags.count("--append") != 0;
    if (args->options.count("--out") != 0) options.outputDirectory = args->options.at("--out");
    // --one-file has an effect only with a positive record limit. Without one, the flag is ignored
    // and the file is split into one file per run of a line value.
    const auto outcome = options.maxRecordsPerRun > 0 && args->flags.count("--one-file") != 0
                             ? SaveRecordsPerLine(source, options.lineColumn, options.headerLines,
                                                  options.maxRecordsPerRun, options.outputDirectory)
                             : SplitFileByLine(source, options);
    if (!outcome) return Fail(call, command, outcome.message());
    PrintFiles(*outcome, call);
    call.err << "Split of file is complete\n";
    return Finish(call);
}

int RunLineFromSeparation(CliInvocation& call)
{
    const std::string command = "line-from-separation";
    const auto args = ParseArguments(call, command, 2, {}, {"--x", "--y", "--out", "--header-lines"});
    if (!args) return kUsageError;
    // The distance is parsed before the file is loaded, so a bad number fails without reading
    // anything.
    const auto distance = ParseDecimalNumber(args->positional[1]);
    if (!distance) return Fail(call, command, "the distance '" + args->positional[1] + "' is not a number");
    const std::string& source = args->positional[0];
    FileGrid table;
    if (!Load(table, source, call, command)) return 1;
    // The x and y columns come from the labels row first. --x and --y then override either one,
    // each as a 1-based column number.
    CoordinateColumns columns = FindCoordinateColumns(table, table.LabelsRow());
    for (const auto& [option, target] : {std::pair{"--x", &columns.x}, std::pair{"--y", &columns.y}}) {
        if (args->options.count(option) == 0) continue;
        const auto column = ColumnArgument(call, command, args->options.at(option));
        if (!column) return kUsageError;
        *target = *column;
    }
    // The header lines default to the table's own first data row, unless --header-lines gives a
    // count; 0 is allowed.
    int headerLines = table.FirstDataRow();
    if (args->options.count("--header-lines") != 0) {
        const auto lines = CountArgument(call, command, "--header-lines", args->options.at("--header-lines"));
        if (!lines) return kUsageError;
        headerLines = *lines;
    }
    // Without --out an empty directory is passed on.
    const std::string out = args->options.count("--out") != 0 ? args->options.at("--out") : std::string();
    // Existing outputs are not checked here. call.force and a hint to give --force are passed into
    // the split along with the other settings.
    const auto outcome = SplitByPointSeparation(source, columns.x, columns.y, headerLines, *distance, out, call.force,
                                                "give --force to replace it");
    if (!outcome) return Fail(call, command, outcome.message());
    PrintFiles(*outcome, call);
    call.err << "Split of file is complete\n";
    return Finish(call);
}

int RunComposite(CliInvocation& call)
{
    const std::string command = "composite";
    const auto args = ParseArguments(call, command, 3, {"--case-sensitive", "--from-to"}, {"--hole"});
    if (!args) return kUsageError;
    CompositeOptions options;
    // Both columns are parsed before either is checked, so two bad numbers print two messages
    // before the usage error.
    const auto depth = ColumnArgument(call, command, args->positional[1]);
    const auto field = ColumnArgument(call, command, args->positional[2]);
    if (!depth || !field) return kUsageError;
    options.depthColumn = *depth;
    options.fieldColumn = *field;
    // The hole column is optional and is set only when --hole is given.
    if (args->options.count("--hole") != 0) {
        const auto hole = ColumnArgument(call, command, args->options.at("--hole"));
        if (!hole) return kUsageError;
        options.holeColumn = *hole;
    }
    options.caseSensitive = args->flags.count("--case-sensitive") != 0;
    options.depthFromTo = args->flags.count("--from-to") != 0;
    FileGrid table;
    if (!Load(table, args->positional[0], call, command)) return 1;
    // The composite is a new grid, printed with PrintGrid, rather than an edit of the loaded
    // table.
    const auto result = CompositeIntervals(table, options);
    if (!result) return Fail(call, command, result.message());
    PrintGrid(*result, call.out);
    return Finish(call);
}

int RunRanges(CliInvocation& call)
{
    const std::string command = "ranges";
    // The arguments are FILE, COLUMN, MIN, MAX and INCREMENT. The last three are handed to
    // GenerateRangeFields as text, unparsed here.
    const auto args = ParseArguments(call, command, 5, {"--sorted"}, {});
    if (!args) return kUsageError;
    const auto column = ColumnArgument(call, command, args->positional[1]);
    if (!column) return kUsageError;
    FileGrid table;
    if (!Load(table, args->positional[0], call, command)) return 1;
    auto result = GenerateRangeFields(table, *column, args->positional[2], args->positional[3], args->positional[4]);
    if (!result) return Fail(call, command, result.message());
    // --sorted reorders only the result grid, after it has been generated.
    if (args->flags.count("--sorted") != 0) SortRangeResults(*result);
    PrintGrid(*result, call.out);
    return Finish(call);
}

int RunGdf(CliInvocation& call)
{
    const auto args = ParseArguments(call, "gdf", 2, {}, {});
    if (!args) return kUsageError;
    const std::filesystem::path data(args->positional[1]);
    // The definition file takes the data file's name with ".dfn". For example, "out.dat" gives
    // "out.dfn", and "out" gives "out.dfn" too.
    std::filesystem::path definitionPath = data;
    definitionPath.replace_extension(".dfn");
    // Both outputs are checked against the input before the table is loaded, so neither may be the
    // input, nor an existing file without --force.
    if (!OutputsAllowed(call, "gdf", {data, definitionPath}, {args->positional[0]})) return 1;
    FileGrid table;
    if (!Load(table, args->positional[0], call, "gdf")) return 1;
    const auto definition = SaveGdf(table, args->positional[1]);
    if (!definition) return Fail(call, "gdf", definition.message());
    // Prints the data path, then the text SaveGdf returned.
    call.out << args->positional[1] << "\n" << *definition << "\n";
    call.err << "Completed OK!\n";
    return Finish(call);
}

int RunI3(CliInvocation& call)
{
    const auto args = ParseArguments(call, "i3", 2, {}, {});
    if (!args) return kUsageError;
    // The definition file is read as raw text and loaded into a FileGrid only to split it into
    // lines.
    const auto text = ReadWholeFile(args->positional[0]);
    if (!text) return Fail(call, "i3", text.message());
    FileGrid lines;
    lines.LoadText(*text);
    const std::vector<std::string> all = lines.Lines().ToVector();
    // The output is checked after the input is read, then written through WriteFileAtomically.
    if (!OutputsAllowed(call, "i3", {args->positional[1]}, {args->positional[0]})) return 1;
    if (Status status = WriteFileAtomically(args->positional[1], ImportTemplateText(all)); !status)
        return Fail(call, "i3", status.message());
    call.out << args->positional[1] << "\n";
    return Finish(call);
}

int RunShred(CliInvocation& call)
{
    const std::string command = "shred";
    const auto args = ParseArguments(call, command, 1, {}, {"--starter", "--begin", "--end", "--strip", "--comments"});
    if (!args) return kUsageError;
    BlockShredder shredder;
    // Binds option names to the shredder's fields. Options that are not given leave the shredder's
    // own values in place; --comments is handled separately below.
    const std::pair<const char*, std::string*> settings[] = {{"--starter", &shredder.starter},
                                                             {"--begin", &shredder.beginChar},
                                                             {"--end", &shredder.dataBlockEnd},
                                                             {"--strip", &shredder.stripEnd}};
    for (const auto& [option, target] : settings) {
        if (args->options.count(option) != 0) *target = args->options.at(option);
    }
    FileGrid table;
    if (!Load(table, args->positional[0], call, command)) return 1;
    const BlockShredder::Output output = shredder.Run(table);
    // Data lines go to out with CRLF endings.
    for (const std::string& line : output.lines) call.out << line << "\r\n";
    if (args->options.count("--comments") != 0) {
        std::string text;
        for (const std::string& line : output.comments) text += line + "\r\n";
        const std::string& name = args->options.at("--comments");
        // The comments file is checked only after the data lines have been printed. A refused
        // comments file still leaves them on out and exits with 1.
        if (!OutputsAllowed(call, command, {name}, {args->positional[0]})) return 1;
        if (Status status = WriteFileAtomically(name, text); !status) return Fail(call, command, status.message());
    }
    return Finish(call);
}

int RunIpHeader(CliInvocation& call)
{
    const auto args = ParseArguments(call, "ip-header", 1, {}, {});
    if (!args) return kUsageError;
    FileGrid table;
    if (!Load(table, args->positional[0], call, "ip-header")) return 1;
    // Each decoded header record is printed as one CRLF-terminated line.
    for (const std::string& line : DecodeIpHeader(table)) call.out << line << "\r\n";
    return Finish(call);
}

}  // namespace

// The order of these Add calls is the order in which help lists the commands.
void RegisterEditCommands(CliCommandRegistry& registry)
{
    registry.Add({"sort", "FILE COLUMN [--descending] [--text]",
                  "print the table sorted on a column (1-based) below its first row: by value (cells that are not "
                  "numbers last), or with --text by text without regard to case",
                  RunSort});
    registry.Add({"filter", "FILE COLUMN VALUE [--invert]",
                  "print the header rows and the data rows whose cell in the column equals VALUE (with --invert: "
                  "differs from it)",
                  RunFilter});
    registry.Add({"pivot", "FILE", "print the table transposed", RunPivot});
    registry.Add({"split-by-line",
                  "FILE [--line COLUMN] [--out DIR] [--max-records N] [--drop-line-field] "
                  "[--append] [--header-lines N] [--one-file]",
                  "write one file per run of a line value (VALUE_file.ext beside the file or in DIR) and print their "
                  "names; the line column defaults to the one labelled \"line\"; --one-file with --max-records "
                  "writes the kept records of every line to one file (NAME_100recPerLine.ext)",
                  RunSplitByLine});
    registry.Add({"line-from-separation", "FILE DISTANCE [--x COLUMN] [--y COLUMN] [--out DIR] [--header-lines N]",
                  "cut a point file into line files (FILE_Line_10000.ext, ...) wherever consecutive points lie more "
                  "than DISTANCE apart",
                  RunLineFromSeparation});
    registry.Add({"composite", "FILE DEPTH-COLUMN FIELD-COLUMN [--hole COLUMN] [--case-sensitive] [--from-to]",
                  "print one row per run of equal values of the field, with Depth_from and Depth_to", RunComposite});
    registry.Add({"ranges", "FILE COLUMN MIN MAX INCREMENT [--sorted]",
                  "print the table with Row, ValStr, Val, Min, Max and RangeIDX of the bin each value falls in",
                  RunRanges});
    registry.Add({"gdf", "FILE OUT.dat", "write the table as an ASEG-GDF pair: OUT.dat and its OUT.dfn", RunGdf});
    registry.Add({"i3", "DEFINITION.dfn OUT.i3", "write the import template of a definition file", RunI3});
    registry.Add({"shred", "FILE [--starter TEXT] [--begin C] [--end TEXT] [--strip TEXT] [--comments OUT]",
                  "print the data lines of a block file, each led by the current values of its header items",
                  RunShred});
    registry.Add({"ip-header", "FILE.bi^", "print the decoded records of an IP receiver header file", RunIpHeader});
}

}  // namespace vorlix::cli
