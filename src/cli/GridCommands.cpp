// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// vorlix-cli commands for grid files.
#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "cli/CliCommand.h"
#include "cli/CommandGroups.h"
#include "core/colour/COLOURS.h"
#include "core/db/GridCsv.h"
#include "core/geo/CoordinateColumns.h"
#include "core/grids/GridDataDB.h"
#include "core/grids/GridImageExport.h"
#include "core/grids/GridOverlayTools.h"
#include "core/grids/GridRenderer.h"
#include "core/grids/GridSampling.h"
#include "core/grids/GridTools.h"
#include "core/table/FileGrid.h"
#include "core/util/FileChecks.h"
#include "core/util/Numbers.h"

namespace vorlix::cli {
namespace {

// Terminal output uses plain line feeds.
std::string WithLineFeeds(std::string text)
{
    // Builds a copy of the text that drops each carriage return standing directly before a line
    // feed, so "a\r\nb" becomes "a\nb"; a lone "\r", as in "a\rb", is kept, as is a "\r" at the
    // very end of the text.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

// Reads the grid from its file. On failure it writes the read's message to the error stream and
// returns false, and every caller then ends with exit code 1 without printing anything else.
bool LoadGrid(CliInvocation& call, GridDataDB& grid)
{
    const Status read = grid.ReadGrid();
    if (!read) call.err << read.message() << '\n';
    return read.ok();
}

// The files every grid in `grids` was read from.
std::vector<std::filesystem::path> SourcesOf(std::initializer_list<const GridDataDB*> grids)
{
    // Gathers the source files of all the given grids, in argument order, into one list. Commands
    // pass this list as the inputs that OutputsAllowed must refuse to overwrite.
    std::vector<std::filesystem::path> files;
    for (const GridDataDB* grid : grids) {
        for (std::filesystem::path& file : grid->SourceFiles()) files.push_back(std::move(file));
    }
    return files;
}

// Takes exactly one argument. CalcMinMax runs after the read and before DetailsText, so the
// details are built once the minimum and maximum have been computed. Each details line is printed
// through WithLineFeeds and ends with a single line feed.
int GridInfo(CliInvocation& call)
{
    if (call.args.size() != 1) {
        call.err << "usage: vorlix-cli grid-info GRID\n";
        return kUsageError;
    }
    GridDataDB grid(call.args[0]);
    if (!LoadGrid(call, grid)) return 1;
    grid.CalcMinMax();
    std::vector<std::string> lines;
    grid.DetailsText(lines);
    for (const std::string& line : lines) call.out << WithLineFeeds(line) << '\n';
    return 0;
}

// The default output adds ".xyz" to the whole grid name, so "a.grd" gives "a.grd.xyz". The output
// is checked against the grid's own source files before anything is written. What gets printed is
// the path that WriteXyz reports, not the argument.
int GridXyz(CliInvocation& call)
{
    if (call.args.empty() || call.args.size() > 2) {
        call.err << "usage: vorlix-cli grid-xyz GRID [OUT]\n";
        return kUsageError;
    }
    GridDataDB grid(call.args[0]);
    if (!LoadGrid(call, grid)) return 1;
    const std::filesystem::path out =
        call.args.size() == 2 ? std::filesystem::path(call.args[1]) : std::filesystem::path(call.args[0] + ".xyz");
    if (!OutputsAllowed(call, "grid-xyz", {out}, grid.SourceFiles())) return 1;
    const Result<std::filesystem::path> written = grid.WriteXyz(out);
    if (!written) {
        call.err << written.message() << '\n';
        return 1;
    }
    call.out << written->string() << '\n';
    return 0;
}

// Splits arguments into positional ones and "--name [value]" options; `valued` lists the options that take a value.
struct ParsedArguments {
    // Arguments that do not start with "--", in the order given.
    std::vector<std::string> positional;
    // Option name to value, with flags holding an empty value. A repeated option keeps the value
    // of its last occurrence.
    std::map<std::string, std::string> options;
    // Empty when every option was understood. Otherwise it holds the message for the last bad
    // option, because parsing goes on after an error.
    std::string error;
};

// Any argument starting with "--" must appear in `flags` or in `valued`. A valued option takes the
// next argument even if that one starts with "--": with "--lut --grey", "--lut" gets "--grey" as
// its value. A valued option given as the last argument sets the error. Everything else, "-"
// included, is positional.
ParsedArguments ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& flags,
                               const std::set<std::string>& valued)
{
    ParsedArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            parsed.positional.push_back(arg);
        } else if (flags.count(arg) != 0) {
            parsed.options[arg] = "";
        } else if (valued.count(arg) != 0 && i + 1 < args.size()) {
            parsed.options[arg] = args[++i];
        } else {
            parsed.error = "unknown or incomplete option " + arg;
        }
    }
    return parsed;
}

// Whether `path` is a colour file the drawing can use: a regular, readable file with colour entries.
Status ColourFileUsable(const std::filesystem::path& path)
{
    // The file is checked for being present and readable before its contents are read, so a
    // missing file gives the file-check message rather than a read error. The colour entries that
    // are read are thrown away; only whether the read succeeded matters.
    if (const std::optional<std::string> problem = InputFileProblem(path))
        return Status::Error("Cannot use the colour file \"" + path.string() + "\": " + *problem + ".");
    const Result<std::vector<Colour>> entries = ReadColourFile(path);
    if (!entries) return Status::Error("Cannot use the colour file \"" + path.string() + "\": " + entries.message());
    return Status::Ok();
}

// The order of steps matters here. The --lut file is validated first, then the picture is produced
// by LoadGridImage, and only then are the outputs checked. The set of picture files comes from
// GridImageFiles. The colour file counts as an input, so the picture cannot overwrite it.
int GridRender(CliInvocation& call)
{
    const ParsedArguments a = ParseArguments(call.args, {"--equalise", "--grey"}, {"--lut", "--coordsys"});
    if (!a.error.empty() || a.positional.size() != 2) {
        call.err << "usage: vorlix-cli grid-render GRID OUT.png [--equalise] [--grey] [--lut FILE] [--coordsys TEXT]\n";
        return kUsageError;
    }
    GridDataDB grid(a.positional[0]);
    GridDisplay display;
    // --equalise turns on the histogram mode of the drawing, and --grey picks the grey palette.
    display.settings.histogramMode = a.options.count("--equalise") != 0;
    display.settings.grey = a.options.count("--grey") != 0;
    if (a.options.count("--lut") != 0) {
        // A colour file that cannot be used is an error here; the drawing would quietly fall back on the default.
        const std::filesystem::path lut = a.options.at("--lut");
        const Status usable = ColourFileUsable(lut);
        if (!usable) {
            call.err << "vorlix-cli grid-render: " << usable.message() << '\n';
            return 1;
        }
        display.settings.colourFile = lut;
    }
    if (const Status loaded = GridRenderer::LoadGridImage(grid, display); !loaded) {
        call.err << loaded.message() << '\n';
        return 1;
    }
    std::vector<std::filesystem::path> inputs = grid.SourceFiles();
    // The colour file is added to the inputs only when one was accepted above, so an unset path
    // never takes part in the overwrite check.
    if (!display.settings.colourFile.empty()) inputs.push_back(display.settings.colourFile);
    if (!OutputsAllowed(call, "grid-render", GridImageFiles(a.positional[1]), inputs)) return 1;
    // --coordsys replaces the coordinate-system text that GridNonEarthCoordSys would derive from
    // the grid.
    const std::string coordSys =
        a.options.count("--coordsys") != 0 ? a.options.at("--coordsys") : GridNonEarthCoordSys(grid);
    const GridImageExport saved = SaveGridImage(grid, display.picture, a.positional[1], coordSys);
    if (!saved.status) {
        // SaveGridImage writes several files. lastFile names the one it was working on when it
        // failed, so the message can point at the right file.
        call.err << saved.status.message() << " (" << saved.lastFile.string() << ")\n";
        return 1;
    }
    call.out << a.positional[1] << '\n';
    return 0;
}

// Writes `grid` as a Geosoft grid at `path` unless that would replace one of `inputs` or, without --force, an
// existing file.
bool WriteGrid(CliInvocation& call, const std::string& command, GridDataDB& grid, const std::string& path,
               const std::vector<std::filesystem::path>& inputs)
{
    // The overwrite check runs before the write, so a refused output leaves the disk untouched.
    if (!OutputsAllowed(call, command, {path}, inputs)) return false;
    const Status written = grid.WriteGeosoftGrid(path, false);
    if (!written) call.err << written.message() << '\n';
    return written.ok();
}

// Writes the grid and prints the path written; the command's exit code.
int WriteGridAndReport(CliInvocation& call, const std::string& command, GridDataDB& grid, const std::string& path,
                       const std::vector<std::filesystem::path>& inputs)
{
    // Prints the path only after a successful write, so standard output lists just the files that
    // actually exist.
    if (!WriteGrid(call, command, grid, path, inputs)) return 1;
    call.out << path << '\n';
    return 0;
}

// Writes grids named by the tools into `folder`, printing each path; the command's exit code.
int WriteNamedGrids(CliInvocation& call, const std::string& command,
                    std::vector<std::pair<std::string, GridDataDB>>& grids, const std::filesystem::path& folder,
                    const std::vector<std::filesystem::path>& inputs)
{
    // Every name is checked before the first grid is written.
    std::vector<std::filesystem::path> outputs;
    // Each output path is the folder joined with the name the tool chose.
    for (const auto& named : grids) outputs.push_back(folder / named.first);
    if (!OutputsAllowed(call, command, outputs, inputs)) return 1;
    // Writing stops at the first grid that fails. Grids written before it stay on disk and have
    // already been printed.
    for (auto& [name, grid] : grids) {
        if (!WriteGrid(call, command, grid, (folder / name).string(), inputs)) return 1;
        call.out << (folder / name).string() << '\n';
    }
    return 0;
}

// Takes exactly three arguments. Both grids are loaded before anything else. The output is checked
// before the subtraction, so a refused output costs no work. SubtractGrid puts its result into
// `a`, and `a` is the grid that gets written.
int GridDiff(CliInvocation& call)
{
    if (call.args.size() != 3) {
        call.err << "usage: vorlix-cli grid-diff A B OUT\n";
        return kUsageError;
    }
    GridDataDB a(call.args[0]);
    GridDataDB b(call.args[1]);
    if (!LoadGrid(call, a) || !LoadGrid(call, b)) return 1;
    // The source files of both grids are taken before `a` is changed. Either one must be protected
    // from being overwritten.
    const std::vector<std::filesystem::path> inputs = SourcesOf({&a, &b});
    if (!OutputsAllowed(call, "grid-diff", {call.args[2]}, inputs)) return 1;
    if (const Status subtracted = SubtractGrid(a, b); !subtracted) {
        call.err << subtracted.message() << '\n';
        return 1;
    }
    return WriteGrid(call, "grid-diff", a, call.args[2], inputs) ? 0 : 1;
}

// Takes a grid, a margin and an optional output. The default name is built from the margin text
// exactly as typed, together with the grid's folder.
int GridTrim(CliInvocation& call)
{
    if (call.args.size() < 2 || call.args.size() > 3) {
        call.err << "usage: vorlix-cli grid-trim GRID MARGIN [OUT]\n";
        return kUsageError;
    }
    GridDataDB grid(call.args[0]);
    if (!LoadGrid(call, grid)) return 1;
    // A margin that is not an integer becomes 0, so "abc", "0" and "-3" all reach the refusal
    // below. That refusal is exit code 1, not a usage error.
    const int margin = ParseDecimalInteger(call.args[1]).value_or(0);
    if (margin <= 0) {
        call.err << "nothing done: the margin must be a positive number of cells\n";
        return 1;
    }
    // The source list and the output path are fixed before TrimColumns changes the grid.
    const std::vector<std::filesystem::path> inputs = grid.SourceFiles();
    const std::string out =
        call.args.size() == 3 ? call.args[2] : (grid.Folder() / TrimOutputName(grid, call.args[1])).string();
    TrimColumns(grid, margin);
    return WriteGridAndReport(call, "grid-trim", grid, out, inputs);
}

// Same shape as grid-trim: the sources and the default output name are taken from the grid as it
// was read, and ShiftOrigin is applied afterwards.
int GridShift(CliInvocation& call)
{
    if (call.args.empty() || call.args.size() > 2) {
        call.err << "usage: vorlix-cli grid-shift GRID [OUT]\n";
        return kUsageError;
    }
    GridDataDB grid(call.args[0]);
    if (!LoadGrid(call, grid)) return 1;
    const std::vector<std::filesystem::path> inputs = grid.SourceFiles();
    const std::string out = call.args.size() == 2 ? call.args[1] : (grid.Folder() / ShiftOutputName(grid)).string();
    ShiftOrigin(grid);
    return WriteGridAndReport(call, "grid-shift", grid, out, inputs);
}

// SeparateByClasses returns named grids or an error. The grids go into OUT-FOLDER when it is
// given, else beside GRID. The source files of both the value grid and the class grid are
// protected from being overwritten.
int GridSeparate(CliInvocation& call)
{
    if (call.args.size() < 2 || call.args.size() > 3) {
        call.err << "usage: vorlix-cli grid-separate GRID CLASS-GRID [OUT-FOLDER]\n";
        return kUsageError;
    }
    GridDataDB grid(call.args[0]);
    GridDataDB classes(call.args[1]);
    if (!LoadGrid(call, grid) || !LoadGrid(call, classes)) return 1;
    auto outputs = SeparateByClasses(grid, classes);
    if (!outputs) {
        call.err << outputs.message() << '\n';
        return 1;
    }
    return WriteNamedGrids(call, "grid-separate", outputs.value(),
                           call.args.size() == 3 ? std::filesystem::path(call.args[2]) : grid.Folder(),
                           SourcesOf({&grid, &classes}));
}

// All three grids must load, and the output must be allowed, before the image is built. The
// display scale of the red grid is the only scale passed to TernaryImage.
int GridTernary(CliInvocation& call)
{
    if (call.args.size() != 4) {
        call.err << "usage: vorlix-cli grid-ternary RED GREEN BLUE OUT.png\n";
        return kUsageError;
    }
    GridDataDB red(call.args[0]), green(call.args[1]), blue(call.args[2]);
    if (!LoadGrid(call, red) || !LoadGrid(call, green) || !LoadGrid(call, blue)) return 1;
    if (!OutputsAllowed(call, "grid-ternary", {call.args[3]}, SourcesOf({&red, &green, &blue}))) return 1;
    const Result<RgbaImage> image = TernaryImage(red, green, blue, red.DisplayScale());
    if (!image) {
        call.err << image.message() << '\n';
        return 1;
    }
    if (const Status written = WriteRgbaImage(image.value(), call.args[3]); !written) {
        call.err << written.message() << " (" << call.args[3] << ")\n";
        return 1;
    }
    call.out << call.args[3] << '\n';
    return 0;
}

// The read error goes to the error stream. The quoted path is added only when the message does not
// already contain it, so the path is never printed twice. On success the overlay is moved into the
// caller's object.
bool LoadOverlay(CliInvocation& call, const std::string& path, GridOverlay& overlay)
{
    Result<GridOverlay> read = ReadGridOverlay(path);
    if (!read) {
        call.err << read.message();
        if (read.message().find(path) == std::string::npos) call.err << " (\"" << path << "\")";
        call.err << '\n';
        return false;
    }
    overlay = std::move(read).value();
    return true;
}

// Both options are flags and nothing takes a value. The overlay file is added to the inputs next
// to the grid's sources. The default output name comes from the grid's path only after ClipGrid
// has run, with --auto-names choosing which naming ClipOutputPath uses.
int GridClip(CliInvocation& call)
{
    const ParsedArguments a = ParseArguments(call.args, {"--inside", "--auto-names"}, {});
    if (!a.error.empty() || a.positional.size() < 2 || a.positional.size() > 3) {
        call.err << "usage: vorlix-cli grid-clip GRID OVERLAY.tab [OUT] [--inside] [--auto-names]\n";
        return kUsageError;
    }
    GridDataDB grid(a.positional[0]);
    GridOverlay overlay;
    if (!LoadGrid(call, grid) || !LoadOverlay(call, a.positional[1], overlay)) return 1;
    std::vector<std::filesystem::path> inputs = grid.SourceFiles();
    inputs.push_back(a.positional[1]);
    ClipGrid(grid, overlay, a.options.count("--inside") != 0);
    const std::string out = a.positional.size() == 3
                                ? a.positional[2]
                                : ClipOutputPath(grid.Path(), a.options.count("--auto-names") != 0).string();
    return WriteGridAndReport(call, "grid-clip", grid, out, inputs);
}

// The grid (argument 1), the overlay (argument 2) and the attribute index (argument 3) of the polygon-attribute
// tools; the exit code of a failure, else 0.
int LoadForAttributeTool(CliInvocation& call, GridDataDB& grid, GridOverlay& overlay, int& index)
{
    if (!LoadGrid(call, grid) || !LoadOverlay(call, call.args[1], overlay)) return 1;
    const auto parsed = ParseDecimalInteger(call.args[2]);
    if (!parsed || *parsed < 0) {
        call.err << "the attribute index must be a number from 0\n";
        return kUsageError;
    }
    index = *parsed;
    return 0;
}

// Takes three or four arguments. Each value of the chosen polygon attribute becomes one named
// grid, written through WriteNamedGrids. The overlay file is protected alongside the grid's
// sources.
int GridSplit(CliInvocation& call)
{
    if (call.args.size() < 3 || call.args.size() > 4) {
        call.err << "usage: vorlix-cli grid-split GRID OVERLAY.tab ATTRIBUTE-INDEX [OUT-FOLDER]\n";
        return kUsageError;
    }
    GridDataDB grid(call.args[0]);
    GridOverlay overlay;
    int index = 0;
    if (const int code = LoadForAttributeTool(call, grid, overlay, index); code != 0) return code;
    auto outputs = SplitGridByPolygonAttribute(grid, overlay, index);
    std::vector<std::filesystem::path> inputs = grid.SourceFiles();
    inputs.push_back(call.args[1]);
    return WriteNamedGrids(call, "grid-split", outputs,
                           call.args.size() == 4 ? std::filesystem::path(call.args[3]) : grid.Folder(), inputs);
}

// The new grid is built on the cells of the loaded grid. The loaded grid itself is never written;
// only the made grid is written to OUT.
int GridFromPoly(CliInvocation& call)
{
    if (call.args.size() != 4) {
        call.err << "usage: vorlix-cli grid-from-poly GRID OVERLAY.tab ATTRIBUTE-INDEX OUT\n";
        return kUsageError;
    }
    GridDataDB grid(call.args[0]);
    GridOverlay overlay;
    int index = 0;
    if (const int code = LoadForAttributeTool(call, grid, overlay, index); code != 0) return code;
    GridDataDB made = GridFromPolygonAttribute(grid, overlay, index);
    std::vector<std::filesystem::path> inputs = grid.SourceFiles();
    inputs.push_back(call.args[1]);
    return WriteGrid(call, "grid-from-poly", made, call.args[3], inputs) ? 0 : 1;
}

// Every option takes a value and there are no flags.
int GridStations(CliInvocation& call)
{
    const ParsedArguments a =
        ParseArguments(call.args, {}, {"--direction", "--line-spacing", "--station-spacing", "--start-line"});
    if (!a.error.empty() || a.positional.size() != 2) {
        call.err << "usage: vorlix-cli grid-stations GRID OVERLAY.tab [--direction NS|EW] [--line-spacing N] "
                    "[--station-spacing N] [--start-line N]\n";
        return kUsageError;
    }
    // Turns an absent option into nullopt, so ParseStationFileAnswers can tell "not given" apart
    // from an empty value.
    const auto option = [&](const char* name) -> std::optional<std::string> {
        const auto it = a.options.find(name);
        return it == a.options.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // The answers are checked before any file is read, so bad option values fail fast with a usage
    // error.
    const Result<StationFileOptions> options = ParseStationFileAnswers(
        option("--direction"), option("--line-spacing"), option("--station-spacing"), option("--start-line"));
    if (!options) {
        call.err << options.message() << '\n';
        return kUsageError;
    }
    GridDataDB grid(a.positional[0]);
    GridOverlay overlay;
    if (!LoadGrid(call, grid) || !LoadOverlay(call, a.positional[1], overlay)) return 1;
    StationFileOptions choices = options.value();
    // Whether existing station files are replaced follows the global --force. The hint text is the
    // one shown when a file is in the way.
    choices.replaceExisting = call.force;
    choices.howToReplace = "give --force to replace it";
    const auto files = WriteStationFiles(grid, overlay, choices);
    if (!files) {
        call.err << files.message() << '\n';
        return 1;
    }
    for (const auto& file : files.value()) call.out << file.string() << '\n';
    return 0;
}

// The labels row (from 0) the coordinate columns are looked for in: the one given, else the table's own labels
// row, or the first row after it that is not a "#" comment (a file may begin with comment lines).
int SampleLabelsRow(const FileGrid& table, std::optional<int> given)
{
    if (given) return *given;
    int row = std::max(table.LabelsRow(), 0);
    while (row + 1 < table.RowCount() && table.Cell(0, row).substr(0, 1) == "#") ++row;
    return row;
}

// Options: --x and --y are 1-based columns, --label-row is 1-based, --first-data is passed through
// as given, and --decimals has a default of 2. The table is only read; the sampled result goes to
// standard output as comma text.
int GridSample(CliInvocation& call)
{
    const ParsedArguments a =
        ParseArguments(call.args, {}, {"--x", "--y", "--first-data", "--decimals", "--label-row"});
    if (!a.error.empty() || a.positional.size() != 2) {
        call.err << "usage: vorlix-cli grid-sample GRID TABLE [--x COLUMN --y COLUMN] [--label-row ROW] "
                    "[--first-data ROW] [--decimals N]\n";
        return kUsageError;
    }
    // An absent option gives `fallback`. A present option that is not a whole number gives -1.
    const auto number = [&](const char* name, int fallback) {
        const auto it = a.options.find(name);
        return it == a.options.end() ? fallback : ParseDecimalInteger(it->second).value_or(-1);
    };
    std::optional<int> labelRow;
    if (a.options.count("--label-row") != 0) {
        const int given = number("--label-row", -1);
        if (given < 1) {
            call.err << "vorlix-cli grid-sample: --label-row needs a row number from 1\n";
            return kUsageError;
        }
        // The 1-based row is stored as a 0-based index, so "--label-row 1" means row 0. A value of
        // "0" or a non-number is refused above.
        labelRow = given - 1;
    }
    GridDataDB grid(a.positional[0]);
    if (!LoadGrid(call, grid)) return 1;
    const std::string& tableName = a.positional[1];
    // The table file is checked before Open, so a missing or unreadable file is reported as such
    // rather than as a format error.
    if (const std::optional<std::string> problem = InputFileProblem(tableName)) {
        call.err << "vorlix-cli grid-sample: cannot open \"" << tableName << "\": " << *problem << ".\n";
        return 1;
    }
    FileGrid table;
    if (Status opened = table.Open(tableName); !opened) {
        call.err << opened.message() << '\n';
        return 1;
    }
    StringGrid cells;
    if (Status filled = table.FillGrid(cells); !filled) {
        call.err << filled.message() << '\n';
        return 1;
    }
    const int decimals = a.options.count("--decimals") != 0 ? GridSampleDecimals(a.options.at("--decimals")) : 2;
    // Without --x and --y the coordinate columns are found by their labels, as the workspace finds them.
    const int labels = SampleLabelsRow(table, labelRow);
    const CoordinateColumns found = FindCoordinateColumns(table, labels);
    // The fallbacks found.x+1 and found.y+1 cancel the "-1", so by default the found columns are
    // used unchanged, and "--x 3" gives column index 2. The default first-data row is labels+2:
    // with labels at index 2 the data starts at 4, the row just after the labels counted from 1.
    const Status sampled =
        SampleGridIntoTable(cells, grid, number("--x", found.x + 1) - 1, number("--y", found.y + 1) - 1,
                            number("--first-data", labels + 2), decimals);
    if (!sampled) {
        call.err << "vorlix-cli grid-sample: \"" << tableName << "\": " << sampled.message() << '\n';
        return 1;
    }
    call.out << db::GridCsvText(cells);
    return 0;
}

}  // namespace

// Each entry is the command name, its argument usage, the help text and the handler that receives
// the invocation.
void RegisterGridCommands(CliCommandRegistry& registry)
{
    registry.Add({"grid-info", "GRID", "the details of a Geosoft (.grd) or ER Mapper (.ers) grid", GridInfo});
    registry.Add({"grid-xyz", "GRID [OUT]",
                  "write the valid cells as East,North,value text (default OUT: GRID.xyz); prints the file written",
                  GridXyz});
    registry.Add({"grid-render", "GRID OUT.png [--equalise] [--grey] [--lut FILE] [--coordsys TEXT]",
                  "draw the grid (rainbow, or grey, or a colour file; equalised with --equalise) and save the picture "
                  "with its world file (.bmpw), BIL header (.hdr) and MapInfo raster table (.tab)",
                  GridRender});
    registry.Add({"grid-diff", "A B OUT", "write A - B (missing where either is) as a Geosoft grid", GridDiff});
    registry.Add({"grid-trim", "GRID MARGIN [OUT]",
                  "make the first and last MARGIN columns missing (default OUT: <base>_LRTrim_<MARGIN>.grd)",
                  GridTrim});
    registry.Add(
        {"grid-shift", "GRID [OUT]", "move the origin 25 units north (default OUT: <file>_ORI_MOVED.grd)", GridShift});
    registry.Add({"grid-separate", "GRID CLASS-GRID [OUT-FOLDER]",
                  "one grid per class of CLASS-GRID, named <base>_<class>.grd", GridSeparate});
    registry.Add({"grid-ternary", "RED GREEN BLUE OUT.png", "the ternary colour image of three grids", GridTernary});
    registry.Add({"grid-clip", "GRID OVERLAY.tab [OUT] [--inside] [--auto-names]",
                  "keep the cells inside every overlay polygon (--inside: remove the cells inside any); default OUT: "
                  "<grid>_CLIP.grd, or the folder-derived name with --auto-names",
                  GridClip});
    registry.Add({"grid-split", "GRID OVERLAY.tab ATTRIBUTE-INDEX [OUT-FOLDER]",
                  "one grid per value of a polygon attribute, named <base>_<value>.grd", GridSplit});
    registry.Add({"grid-from-poly", "GRID OVERLAY.tab ATTRIBUTE-INDEX OUT",
                  "a grid of a numeric polygon attribute on the grid's cells", GridFromPoly});
    registry.Add({"grid-stations",
                  "GRID OVERLAY.tab [--direction NS|EW] [--line-spacing N] [--station-spacing N] "
                  "[--start-line N]",
                  "station files (<line>E.stn or <line>N.stn beside the grid) along survey lines inside the overlay",
                  GridStations});
    registry.Add({"grid-sample",
                  "GRID TABLE [--x COLUMN --y COLUMN] [--label-row ROW] [--first-data ROW] [--decimals N]",
                  "the table plus a column of grid values at its X and Y (found from the labels unless given as "
                  "1-based columns; the labels row counts from 1 and is found past \"#\" comments), as comma text",
                  GridSample});
}

}  // namespace vorlix::cli
