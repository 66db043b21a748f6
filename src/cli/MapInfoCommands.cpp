// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// The coordinate and MapInfo commands of vorlix-cli.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CommandGroups.h"
#include "core/formats/TableFormats.h"
#include "core/geo/AddLatLong.h"
#include "core/geo/CoordinateColumns.h"
#include "core/geo/FormatFixed.h"
#include "core/geo/MgaGrid.h"
#include "core/geo/ProjectionFiles.h"
#include "core/geo/ProjectionList.h"
#include "core/mapinfo/KmlGroundOverlay.h"
#include "core/mapinfo/MakeTab.h"
#include "core/mapinfo/MapInfoLayer.h"
#include "core/mapinfo/MapInfoTextHeaders.h"
#include "core/table/FileGrid.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/CommaText.h"
#include "core/util/FileChecks.h"
#include "core/util/Numbers.h"

namespace vorlix::cli {
namespace {

// Prints the problem, then the command's usage line when the name is found among all commands. It
// always returns kUsageError.
int UsageError(CliInvocation& call, const std::string& command, const std::string& problem)
{
    const CliCommand* known = AllCommands().Find(command);
    call.err << "vorlix-cli " << command << ": " << problem << '\n';
    if (known != nullptr) call.err << "usage: vorlix-cli " << command << ' ' << known->usage << '\n';
    return kUsageError;
}

// Prints the command name and message, and returns exit code 1.
int Failure(CliInvocation& call, const std::string& command, const std::string& message)
{
    call.err << "vorlix-cli " << command << ": " << message << '\n';
    return 1;
}

/// The arguments of a command: options ("--name value" or "--flag") and positional arguments in order.
class Arguments {
public:
    Arguments(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
              const std::vector<std::string>& flagOptions)
    {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
                if (Contains(valueOptions, arg)) {
                    if (i + 1 >= args.size()) {
                        problem_ = "option " + arg + " needs a value";
                        return;
                    }
                    values_.emplace_back(arg, args[++i]);
                } else if (Contains(flagOptions, arg)) {
                    values_.emplace_back(arg, "");
                } else {
                    problem_ = "unknown option " + arg;
                    return;
                }
            } else {
                positional_.push_back(arg);
            }
        }
    }

    const std::string& problem() const { return problem_; }
    const std::vector<std::string>& positional() const { return positional_; }
    // True if the option appeared at least once.
    bool has(const std::string& name) const
    {
        for (const auto& [key, value] : values_)
            if (key == name) return true;
        return false;
    }
    // Scans every occurrence and keeps the last, so "--x 2 --x 3" gives "3". Flags give an empty
    // string.
    std::optional<std::string> value(const std::string& name) const
    {
        std::optional<std::string> found;
        for (const auto& [key, value] : values_)
            if (key == name) found = value;
        return found;
    }

private:
    static bool Contains(const std::vector<std::string>& list, const std::string& item)
    {
        for (const std::string& entry : list)
            if (entry == item) return true;
        return false;
    }

    // Option name and value pairs in the order given, repeats included.
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> positional_;
    std::string problem_;
};

// No options are accepted, so any "--name" is reported as unknown. Negative numbers still parse as
// positional. Longitude is printed before latitude, each with twelve decimals, using the ellipsoid
// parameters from computeEllipsoidParams.
int LatLong(CliInvocation& call)
{
    const Arguments args(call.args, {}, {});
    if (!args.problem().empty()) return UsageError(call, "latlong", args.problem());
    if (args.positional().size() != 3) return UsageError(call, "latlong", "needs a zone, an easting and a northing");
    const std::optional<std::int32_t> zone = ParseDecimalInteger(args.positional()[0]);
    const std::optional<double> easting = ParseDecimalNumber(args.positional()[1]);
    const std::optional<double> northing = ParseDecimalNumber(args.positional()[2]);
    if (!zone) return UsageError(call, "latlong", "the zone \"" + args.positional()[0] + "\" is not a whole number");
    if (!easting || !northing) return UsageError(call, "latlong", "the easting and northing must be numbers");
    const GeographicPoint p = gridToGeographic(computeEllipsoidParams(), *easting, *northing, *zone);
    call.out << FormatFixed(p.longitude, 12) << ' ' << FormatFixed(p.latitude, 12) << '\n';
    return 0;
}

// An explicit --projection-file wins. Otherwise FindProjectionFile supplies the list, and the
// command fails with exit code 1 if none is found. Only the CoordSys text of the match is printed.
int CoordSys(CliInvocation& call)
{
    const Arguments args(call.args, {"--projection-file"}, {});
    if (!args.problem().empty()) return UsageError(call, "coordsys", args.problem());
    if (args.positional().size() != 1) return UsageError(call, "coordsys", "needs one search text");
    std::filesystem::path file;
    if (const std::optional<std::string> given = args.value("--projection-file")) {
        file = *given;
    } else if (const std::optional<std::filesystem::path> found = FindProjectionFile("")) {
        file = *found;
    } else {
        return Failure(call, "coordsys", "no projection list found (MAPINFOW.PRJ or the shipped projections.prj).");
    }
    const Result<ProjectionList> list = ProjectionList::Load(file);
    if (!list) return Failure(call, "coordsys", list.message());
    const std::string& search = args.positional()[0];
    const ProjectionList::Match match = list->lookUp(search);
    if (!match.found)
        return Failure(call, "coordsys", "no projection in \"" + file.string() + "\" contains \"" + search + "\".");
    call.out << match.coordSys << '\n';
    return 0;
}

// Needs five positional arguments: the zone, then the extent. Without --output the KML goes to
// standard output. With it, the file is written atomically and nothing is printed.
int Kml(CliInvocation& call)
{
    const Arguments args(call.args, {"--image", "--output"}, {});
    if (!args.problem().empty()) return UsageError(call, "kml", args.problem());
    if (args.positional().size() != 5)
        return UsageError(call, "kml", "needs a zone and the extent XMIN YMIN XMAX YMAX");
    KmlOverlaySource source;
    const std::optional<std::int32_t> zone = ParseDecimalInteger(args.positional()[0]);
    if (!zone) return UsageError(call, "kml", "the zone \"" + args.positional()[0] + "\" is not a whole number");
    source.zone = *zone;
    // The pointers map positional arguments 1 to 4 onto xMin, yMin, xMax and yMax in that order.
    double* extent[4] = {&source.xMin, &source.yMin, &source.xMax, &source.yMax};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> value = ParseDecimalNumber(args.positional()[static_cast<std::size_t>(i) + 1]);
        if (!value) return UsageError(call, "kml", "the extent must be four numbers");
        *extent[i] = *value;
    }
    if (const std::optional<std::string> image = args.value("--image")) {
        // Only the file name goes into the KML: "maps/area.png" gives the href "area.png" and the
        // overlay name "area".
        const std::filesystem::path imagePath(*image);
        source.imageHref = imagePath.filename().string();
        source.overlayName = imagePath.stem().string();
    }
    const std::string kml = KmlGroundOverlay(source);
    if (const std::optional<std::string> output = args.value("--output")) {
        // There are no inputs to protect here, so only the existing-file rule applies to the
        // output.
        if (!OutputsAllowed(call, "kml", {*output}, {})) return 1;
        if (Status written = WriteFileAtomically(*output, kml); !written)
            return Failure(call, "kml", written.message());
        return 0;
    }
    call.out << kml;
    return 0;
}

// Needs exactly a source and a target table. Every file of the source table is passed as an input,
// so the copy can never overwrite its own source.
int TabCopy(CliInvocation& call)
{
    const Arguments args(call.args, {}, {});
    if (!args.problem().empty()) return UsageError(call, "tab-copy", args.problem());
    if (args.positional().size() != 2) return UsageError(call, "tab-copy", "needs a source and a target table");
    // The copy is made as a native table: its ".tab", ".map", ".dat" and ".id" (and ".ind" when indexed).
    std::vector<std::filesystem::path> outputs = MapInfoTableFiles(args.positional()[1]);
    // resize cuts or pads the target's file list to exactly five entries, the files named in the
    // comment above.
    outputs.resize(5);
    if (!OutputsAllowed(call, "tab-copy", outputs, MapInfoTableFiles(args.positional()[0]))) return 1;
    if (Status copied = CopyMapInfoTable(args.positional()[0], args.positional()[1]); !copied)
        return Failure(call, "tab-copy", copied.message());
    return 0;
}

/// Loads a table as the workspace does; a file that is not there is an error here, not an empty table.
Result<std::unique_ptr<FileGrid>> LoadTable(const std::string& fileName)
{
    // Checked before any format is guessed: a file that cannot be read is reported as such.
    if (const std::optional<std::string> problem = InputFileProblem(fileName))
        return Status::Error("cannot open \"" + fileName + "\": " + *problem + ".");
    // The FileGrid is created on the heap and returned as a unique pointer, so ownership passes to
    // the caller.
    auto table = std::make_unique<FileGrid>();
    if (const Status opened = OpenTableFile(*table, fileName); !opened) return opened;
    return table;
}

// The X and Y columns are found by their labels in the table's labels row, and the command fails
// if either one is missing. The longitude and latitude columns are added in memory only; the table
// file itself is never changed.
int AddLatLongCommand(CliInvocation& call)
{
    const Arguments args(call.args, {}, {});
    if (!args.problem().empty()) return UsageError(call, "add-latlong", args.problem());
    if (args.positional().size() != 2) return UsageError(call, "add-latlong", "needs a file and a zone");
    const std::optional<std::int32_t> zone = ParseDecimalInteger(args.positional()[1]);
    if (!zone)
        return UsageError(call, "add-latlong", "the zone \"" + args.positional()[1] + "\" is not a whole number");
    Result<std::unique_ptr<FileGrid>> table = LoadTable(args.positional()[0]);
    if (!table) return Failure(call, "add-latlong", table.message());
    FileGrid& grid = **table;
    const CoordinateColumns roles = FindCoordinateColumns(grid, grid.LabelsRow());
    if (roles.x < 0 || roles.y < 0)
        return Failure(call, "add-latlong", "no X and Y columns found by their labels in \"" + grid.FileName() + "\".");
    if (Status added = AddLatLong(grid, *zone, roles.x, roles.y); !added)
        return Failure(call, "add-latlong", added.message());
    std::string line;
    for (int row = 0; row < grid.RowCount(); ++row) {
        // Each row is written with its own cell count, so ragged rows keep their length.
        const int count = grid.Rows().CellCount(row);
        line.clear();
        if (count == 1 && grid.Cell(0, row).empty()) {
            // Without this, a row holding one empty cell would print as an empty line.
            line = "\"\"";  // a row of one empty cell, as comma text writes it
        } else {
            for (int col = 0; col < count; ++col) {
                if (col > 0) line += ',';
                AppendCommaTextItem(line, grid.Cell(col, row));
            }
        }
        // Rows end with "\r\n" here, unlike the plain line feeds the grid commands print.
        call.out << line << "\r\n";
    }
    return 0;
}

/// A column or line number as the user gives it (from 1), made an index (from 0).
std::optional<int> NumberFromOne(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    const std::optional<std::int32_t> n = ParseDecimalInteger(*text);
    if (!n || *n < 1) return std::nullopt;
    return *n - 1;
}

// Options not given leave the defaults set by MakeTabOptions. All options are checked before the
// output check, and the output check comes before the table is built. The log lines are printed
// even when no table is written.
int MakeTabCommand(CliInvocation& call)
{
    const Arguments args(call.args,
                         {"--x", "--y", "--line", "--link", "--colour", "--size-column", "--size-scale", "--size",
                          "--label-row", "--skip", "--projection", "--projection-file"},
                         {"--invert", "--all-fields"});
    if (!args.problem().empty()) return UsageError(call, "maketab", args.problem());
    if (args.positional().size() != 2) return UsageError(call, "maketab", "needs an input file and an output .tab");
    MakeTabOptions maker;
    maker.inputFileName = args.positional()[0];
    maker.outputFileName = args.positional()[1];
    // Each row of this table links an option name to the field it sets, so one loop converts every
    // 1-based column option, --label-row included.
    struct ColumnOption {
        const char* name;
        int* target;
    } columnOptions[] = {{"--x", &maker.xColumn},           {"--y", &maker.yColumn},
                         {"--line", &maker.lineColumn},     {"--link", &maker.linkColumn},
                         {"--colour", &maker.colourColumn}, {"--size-column", &maker.sizeColumn},
                         {"--label-row", &maker.labelRow}};
    for (const ColumnOption& option : columnOptions) {
        const std::optional<std::string> text = args.value(option.name);
        if (!text) continue;
        const std::optional<int> index = NumberFromOne(text);
        if (!index) return UsageError(call, "maketab", std::string(option.name) + " needs a number from 1");
        *option.target = *index;
    }
    // --skip is a plain count of lines, so 0 is allowed and no conversion from 1 is applied.
    if (const std::optional<std::string> skip = args.value("--skip")) {
        const std::optional<std::int32_t> n = ParseDecimalInteger(*skip);
        if (!n || *n < 0) return UsageError(call, "maketab", "--skip needs a number of lines");
        maker.linesToSkip = *n;
    }
    struct NumberOption {
        const char* name;
        float* target;
    } numberOptions[] = {{"--size-scale", &maker.sizeScale}, {"--size", &maker.size}};
    for (const NumberOption& option : numberOptions) {
        const std::optional<std::string> text = args.value(option.name);
        if (!text) continue;
        const std::optional<double> value = ParseDecimalNumber(*text);
        if (!value) return UsageError(call, "maketab", std::string(option.name) + " needs a number");
        *option.target = static_cast<float>(*value);
    }
    if (const std::optional<std::string> projection = args.value("--projection")) maker.projectionName = *projection;
    if (const std::optional<std::string> file = args.value("--projection-file")) {
        // The error_code overload keeps a failed status check from throwing. A path that is
        // missing, or is not a regular file, ends the command with exit code 1.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*file, ec))
            return Failure(call, "maketab", "cannot open the projection list \"" + *file + "\": no such file.");
        maker.projectionFile = *file;
    }
    std::vector<std::filesystem::path> inputs{maker.inputFileName};
    if (!maker.projectionFile.empty()) inputs.push_back(maker.projectionFile);
    std::vector<std::filesystem::path> outputs = MapInfoTableFiles(maker.outputFileName);
    outputs.resize(5);
    if (!OutputsAllowed(call, "maketab", outputs, inputs)) return 1;
    maker.invertColours = args.has("--invert");
    maker.allFields = args.has("--all-fields");
    // The options are moved into the maker, so `maker` must not be read after this line.
    const MakeTabResult result = MakeTab(std::move(maker)).run();
    for (const std::string& line : result.log) call.out << line << '\n';
    if (!result.Written())
        return Failure(call, "maketab",
                       "no table \"" + args.positional()[1] + "\" was written from \"" + args.positional()[0] +
                           "\": " + result.status.message());
    return 0;
}

// Takes one table file. The field formats come from the table's field types. An empty format list
// together with a failed header is reported as a missing DFN description; any other failure gets a
// general message. The header is written atomically beside the table after the overwrite check,
// and its path is printed.
int TabHeaderCommand(CliInvocation& call)
{
    const Arguments args(call.args, {}, {});
    if (!args.problem().empty()) return UsageError(call, "tab-header", args.problem());
    if (args.positional().size() != 1) return UsageError(call, "tab-header", "needs one table file");
    Result<std::unique_ptr<FileGrid>> table = LoadTable(args.positional()[0]);
    if (!table) return Failure(call, "tab-header", table.message());
    const FileGrid& grid = **table;
    std::vector<std::string> formats;
    for (const FieldType& type : grid.FieldTypes()) formats.push_back(type.format);
    const Result<std::string> header = AsciiTableHeader(grid.BaseName(), grid.FieldNames(), formats);
    if (!header && formats.empty())
        return Failure(call, "tab-header", "\"" + grid.FileName() + "\" has no DFN description: " + header.message());
    if (!header)
        return Failure(call, "tab-header",
                       "no MapInfo header was written for \"" + grid.FileName() + "\": " + header.message());
    const std::filesystem::path target = AsciiTableHeaderPath(grid.FileName());
    if (!OutputsAllowed(call, "tab-header", {target}, {grid.FileName()})) return 1;
    if (Status written = WriteFileAtomically(target, header.value()); !written)
        return Failure(call, "tab-header", written.message());
    call.out << target.string() << '\n';
    return 0;
}

}  // namespace

// These entries register this file's seven commands with the same kind of descriptor the grid
// commands use.
void RegisterMapInfoCommands(CliCommandRegistry& registry)
{
    registry.Add({"latlong", "ZONE EASTING NORTHING",
                  "MGA grid coordinates to \"LONGITUDE LATITUDE\" (decimal degrees, twelve decimals)", LatLong});
    registry.Add(
        {"add-latlong", "FILE ZONE",
         "the table with \"Long\" and \"Lat\" appended, from the X and Y columns its labels name, as comma text",
         AddLatLongCommand});
    registry.Add({"maketab",
                  "IN OUT.tab --x N --y N [--line N] [--link N] [--colour N] [--size-column N --size-scale F] "
                  "[--size S] [--invert] [--all-fields] [--label-row N] [--skip N] [--projection NAME] "
                  "[--projection-file FILE]",
                  "a MapInfo flight-path (with --line) or point table from a delimited file; columns and the label "
                  "row count from 1, --skip is the number of lines before the data (default 1); prints the log",
                  MakeTabCommand});
    registry.Add({"coordsys", "[--projection-file FILE] \"SEARCH TEXT\"",
                  "the MapInfo CoordSys text of the first projection-list line containing the text", CoordSys});
    registry.Add({"kml", "ZONE XMIN YMIN XMAX YMAX [--image IMAGE] [--output FILE.kml]",
                  "a Google Earth ground overlay over an MGA extent (to stdout unless --output)", Kml});
    registry.Add({"tab-header", "FILE",
                  "writes FILE_.tab, the MapInfo header of a delimited table described by a DFN, and prints its name",
                  TabHeaderCommand});
    registry.Add(
        {"tab-copy", "SOURCE.tab TARGET.tab", "copies a MapInfo table (native or MIF) to a new native table", TabCopy});
}

}  // namespace vorlix::cli
