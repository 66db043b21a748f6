// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "CliRun.h"
#include "TestSupport.h"
#include "cli/CliCommand.h"
#include "core/mapinfo/GoldenFile.h"
#include "core/mapinfo/MapInfoLayer.h"
#include "core/util/AtomicFileWriter.h"

namespace vorlix::cli {
namespace {

using CliRun = test::CliOutcome;
// A copy of the shared runner, so each call below returns the exit code and the captured stdout
// and stderr of one command line.
const auto RunCommand = test::RunCliCommand;

TEST(MapInfoCommands, LatLong)
{
    // Flinders Peak, the worked example of the GDA94 technical manual.
    const CliRun run = RunCommand({"latlong", "55", "273741.297", "5796489.777"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "144.424867892956 -37.951033415545\n");
    // Zone 53 has its central meridian at 135 degrees. 500000 is the false easting and 10000000
    // the false northing, so this point lies on that meridian at the equator. The output is
    // exactly 135 and 0, each with twelve decimals.
    EXPECT_EQ(RunCommand({"latlong", "53", "500000", "10000000"}).out, "135.000000000000 0.000000000000\n");

    // The cases are: no arguments, one coordinate short, a zone that is not a whole number ("5x"),
    // and an easting that is not a number. Each one must fail before any conversion.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"latlong"}, {"latlong", "53", "500000"}, {"latlong", "5x", "1", "2"}, {"latlong", "53", "east", "2"}}) {
        const CliRun r = RunCommand(bad);
        EXPECT_EQ(r.code, kUsageError);
        // A usage error prints nothing on stdout. The usage line goes to stderr only.
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("usage: vorlix-cli latlong"), std::string::npos) << r.err;
    }
}

TEST(MapInfoCommands, CoordSysLooksUpTheProjectionList)
{
    // Without --projection-file the name is still found, so the command has a projection list of
    // its own to search.
    const CliRun shipped = RunCommand({"coordsys", "MGA Zone 53"});
    EXPECT_EQ(shipped.code, 0) << shipped.err;
    EXPECT_EQ(shipped.out, "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000\n");

    const std::string list = test::DataFile("geo/small_list.prj").string();
    // With --projection-file only the given list is searched. The entry matched by "feet grid"
    // prints the same CoordSys line as the one found above.
    const CliRun given = RunCommand({"coordsys", "--projection-file", list, "feet grid"});
    EXPECT_EQ(given.code, 0) << given.err;
    EXPECT_EQ(given.out, "  CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000\n");

    const CliRun nowhere = RunCommand({"coordsys", "--projection-file", list, "Zone 99"});
    EXPECT_EQ(nowhere.code, 1);
    // A name in no entry exits with 1, not with a usage error. The message quotes the text that
    // was searched for.
    EXPECT_NE(nowhere.err.find("contains \"Zone 99\""), std::string::npos) << nowhere.err;

    const CliRun malformed =
        RunCommand({"coordsys", "--projection-file", test::DataFile("geo/no_categories.prj").string(), "x"});
    EXPECT_EQ(malformed.code, 1);
    // A list that parses but holds no category is a runtime failure with its own message.
    EXPECT_NE(malformed.err.find("holds no projection category"), std::string::npos) << malformed.err;
    // An unreadable list is also code 1, which shows that file errors and usage errors are kept
    // apart.
    EXPECT_EQ(RunCommand({"coordsys", "--projection-file", "/no/such.prj", "x"}).code, 1);
    // A missing projection name and an unknown option are both caught as usage errors.
    EXPECT_EQ(RunCommand({"coordsys"}).code, kUsageError);
    EXPECT_EQ(RunCommand({"coordsys", "--bogus", "x"}).code, kUsageError);
}

TEST(MapInfoCommands, KmlToStdoutOrFile)
{
    // The arguments are zone 53, two easting/northing pairs for the corners, and the image the
    // overlay points at.
    const std::vector<std::string> args = {"kml",    "53",      "380000",  "7050000",
                                           "420000", "7090000", "--image", "/maps/aeromag.png"};
    const CliRun run = RunCommand(args);
    EXPECT_EQ(run.code, 0) << run.err;
    // Without --output the KML goes to stdout and is compared with a stored reference document.
    test::ExpectMatchesGolden(run.out, "mapinfo/golden/ground_overlay.kml");

    test::TemporaryFolder folder;
    std::vector<std::string> toFile = args;
    toFile.insert(toFile.end(), {"--output", (folder / "overlay.kml").string()});
    const CliRun written = RunCommand(toFile);
    EXPECT_EQ(written.code, 0) << written.err;
    // When --output is given, stdout stays empty. The file then holds exactly the bytes that the
    // stdout run printed.
    EXPECT_TRUE(written.out.empty());
    EXPECT_EQ(ReadWholeFile(folder / "overlay.kml").value(), run.out);

    // Three of the four corner coordinates is a usage error.
    EXPECT_EQ(RunCommand({"kml", "53", "1", "2", "3"}).code, kUsageError);
    // A folder that cannot be created into is a runtime failure (code 1), and the message comes
    // from the file writer.
    const CliRun unwritable = RunCommand({"kml", "53", "1", "2", "3", "4", "--output", "/no/such/folder/x.kml"});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("Cannot create file"), std::string::npos) << unwritable.err;
}

TEST(MapInfoCommands, TabCopy)
{
    VORLIX_SHARED_FILE_OR_SKIP(source, "mapinfo/gdal/poly_indexed.tab");
    test::TemporaryFolder folder;
    const CliRun run = RunCommand({"tab-copy", source.string(), (folder / "copy.tab").string()});
    EXPECT_EQ(run.code, 0) << run.err;
    const Result<MapInfoLayer> copy = MapInfoLayer::Read(folder / "copy.tab");
    ASSERT_TRUE(copy) << copy.message();
    // The copy is read back through the same reader, so this also checks that the written table is
    // readable, not only that it exists.
    EXPECT_EQ(copy->Features().size(), 10u);

    // A projection list passed as the source is rejected as "not a MapInfo table", not copied.
    const CliRun notATable =
        RunCommand({"tab-copy", test::DataFile("geo/small_list.prj").string(), (folder / "bad.tab").string()});
    EXPECT_EQ(notATable.code, 1);
    EXPECT_NE(notATable.err.find("is not a MapInfo table"), std::string::npos) << notATable.err;
}

TEST(MapInfoCommands, AddLatLongFindsTheCoordinateColumns)
{
    test::TemporaryFolder folder;
    const std::filesystem::path csv = folder / "survey.csv";
    // The Easting and Northing columns are found from the header row. The cell "a b" is quoted, so
    // its space must survive the rewrite.
    ASSERT_TRUE(WriteFileAtomically(csv, "Stn,Easting,Northing,Name\n1,500000,10000000,\"a b\"\n"));
    const CliRun run = RunCommand({"add-latlong", csv.string(), "53"});
    EXPECT_EQ(run.code, 0) << run.err;
    // The result goes to stdout with Long and Lat added as the last two columns and CRLF line
    // ends. The quoted cell stays quoted. 500000, 10000000 in zone 53 gives 135, 0, as in the
    // latlong test.
    EXPECT_EQ(run.out,
              "Stn,Easting,Northing,Name,Long,Lat\r\n1,500000,10000000,\"a b\",135.000000000000,0.000000000000\r\n");
    EXPECT_EQ(ReadWholeFile(csv).value(), "Stn,Easting,Northing,Name\n1,500000,10000000,\"a b\"\n")
        << "the input file is not touched";

    // A header with no recognisable X and Y names cannot be converted, so the command fails with
    // code 1.
    ASSERT_TRUE(WriteFileAtomically(folder / "plain.csv", "a,b\n1,2\n"));
    const CliRun noColumns = RunCommand({"add-latlong", (folder / "plain.csv").string(), "53"});
    EXPECT_EQ(noColumns.code, 1);
    EXPECT_NE(noColumns.err.find("no X and Y columns"), std::string::npos) << noColumns.err;
    // A missing input is a runtime failure. A non-numeric zone is a usage error.
    EXPECT_EQ(RunCommand({"add-latlong", (folder / "missing.csv").string(), "53"}).code, 1);
    EXPECT_EQ(RunCommand({"add-latlong", csv.string(), "zone"}).code, kUsageError);
}

TEST(MapInfoCommands, MakeTabWritesTheTableAndPrintsItsLog)
{
    test::TemporaryFolder folder;
    const std::string input = test::DataFile("mapinfo/flight_lines.csv").string();
    const std::string output = (folder / "paths.tab").string();
    // --x, --y, --line and --link take column numbers. The projection is chosen by name, as in
    // coordsys.
    const CliRun run = RunCommand({"maketab", input, output, "--x", "2", "--y", "3", "--line", "1", "--link", "5",
                                   "--projection", "MGA Zone 54"});
    EXPECT_EQ(run.code, 0) << run.err;
    // The log goes to stdout: input name, output name, the CoordSys text of the chosen projection,
    // a blank line and the completion line. Zone 54 gives 141 in that text, six degrees east of
    // zone 53's 135.
    EXPECT_EQ(run.out, "Input filename: " + input + "\nOutput filename: " + output +
                           "\nCoordinate String:   CoordSys Earth Projection 8,116, \"m\",141,0,0.9996,500000,10000000"
                           "\n\nPath Completed OK\n");
    const Result<MapInfoLayer> layer = MapInfoLayer::Read(output);
    ASSERT_TRUE(layer) << layer.message();
    EXPECT_EQ(layer->Features().size(), 4u);
    // Only the line, link and computed length fields reach the path table, in that order.
    EXPECT_EQ(layer->FieldNames(), (std::vector<std::string>{"Line", "Link", "Length_km"}));

    const std::string points = (folder / "points.tab").string();
    // With --all-fields every CSV column is carried into a point table, taking field names from
    // row 1.
    const CliRun allFields = RunCommand({"maketab", test::DataFile("mapinfo/drill_points.csv").string(), points, "--x",
                                         "2", "--y", "3", "--all-fields", "--label-row", "1", "--size", "4"});
    EXPECT_EQ(allFields.code, 0) << allFields.err;
    EXPECT_NE(allFields.out.find("Points Completed - All Fields - OK : # Points : 3"), std::string::npos);

    // Leaving out --x passes argument parsing but fails in the table builder. That gives code 1
    // rather than a usage error, and the log stops after the file names.
    const CliRun failed = RunCommand({"maketab", input, (folder / "bad.tab").string(), "--y", "3"});
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.out, "Input filename: " + input + "\nOutput filename: " + (folder / "bad.tab").string() +
                              "\nInvalid X or Y field references\n");
    EXPECT_NE(failed.err.find("no table \"" + (folder / "bad.tab").string() + "\" was written"), std::string::npos)
        << failed.err;
    // A failed build leaves no partial table behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "bad.tab"));

    // The cases are: no output path, column 0 (columns count from 1), a non-numeric --size, an
    // unknown option, and --x with no value. Each is rejected as usage.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"maketab", input},
                                               {"maketab", input, output, "--x", "0", "--y", "1"},
                                               {"maketab", input, output, "--x", "2", "--y", "3", "--size", "big"},
                                               {"maketab", input, output, "--x", "2", "--y", "3", "--bogus"},
                                               {"maketab", input, output, "--x"}}) {
        EXPECT_EQ(RunCommand(bad).code, kUsageError) << bad.back();
    }
    // A projection list that cannot be read is a runtime failure whose message names the path.
    const CliRun noList =
        RunCommand({"maketab", input, output, "--x", "2", "--y", "3", "--projection-file", "/no/such.prj"});
    EXPECT_EQ(noList.code, 1);
    EXPECT_NE(noList.err.find("/no/such.prj"), std::string::npos);
}

TEST(MapInfoCommands, TabHeaderOfADfnDescribedTable)
{
    test::TemporaryFolder folder;
    // The .dfn is copied beside the .dat because tab-header finds the description next to the data
    // file.
    for (const char* name : {"survey.dat", "survey.dfn"})
        std::filesystem::copy_file(test::DataFile(std::string("mapinfo/dfn_survey/") + name), folder / name);
    const CliRun run = RunCommand({"tab-header", (folder / "survey.dat").string()});
    EXPECT_EQ(run.code, 0) << run.err;
    // The header is written as the data file name plus "_.tab", and that path is printed alone on
    // stdout.
    EXPECT_EQ(run.out, (folder / "survey.dat_.tab").string() + "\n");
    const std::string header = ReadWholeFile(folder / "survey.dat_.tab").value();
    // The header uses CRLF line ends. The F10.2-style field East becomes Decimal (10, 2).
    EXPECT_NE(
        header.find("  File \"survey.dat\"\r\n  Type ASCII Delimiter 32 Charset \"WindowsLatin1\"\r\n  Fields 3\r\n"
                    "    East      Decimal (10, 2);\r\n"),
        std::string::npos)
        << header;
}

TEST(MapInfoCommands, TabHeaderNeedsADfnDescription)
{
    test::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "plain.csv", "a,b\n1,2\n"));
    const CliRun run = RunCommand({"tab-header", (folder / "plain.csv").string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("has no DFN description"), std::string::npos) << run.err;
    // Without a description nothing is written, not even an empty header.
    EXPECT_FALSE(std::filesystem::exists(folder / "plain.csv_.tab"));
}

}  // namespace
}  // namespace vorlix::cli

namespace vorlix::cli {
namespace {

// Every vertex of every feature (a copy may store the geometries of one feature as features of their own).
std::vector<Vertex> Vertices(const MapInfoLayer& layer)
{
    std::vector<Vertex> vertices;
    for (const MapInfoFeature& feature : layer.Features())
        for (const auto& part : feature.parts) vertices.insert(vertices.end(), part.begin(), part.end());
    return vertices;
}

// The vertices of `original` that have no vertex of `copy` within the copy's rounding.
std::size_t MissingVertices(const std::vector<Vertex>& original, const std::vector<Vertex>& copy)
{
    std::size_t missing = 0;
    for (const Vertex& v : original) {
        const bool found = std::any_of(copy.begin(), copy.end(), [&](const Vertex& c) {
            // A vertex counts as present if some copy vertex lies within 1e-5 on both axes. For
            // example, x 1.000004 matches 1.0, but 1.00002 does not. Each original vertex scans
            // the whole copy.
            return std::fabs(c.x - v.x) < 1e-5 && std::fabs(c.y - v.y) < 1e-5;
        });
        missing += found ? 0 : 1;
    }
    return missing;
}

// Tables holding text objects copy whole: the copy's bounds hold each text's box, not only its anchor point.
TEST(MapInfoCommands, TabCopyKeepsTextObjects)
{
    // Two of the sources are .tab tables and one is a .mif file. Each is copied into a fresh
    // folder so outputs never collide.
    for (const char* name : {"all_geoms.tab", "all_geoms.mif", "tab-win1251_text.tab"}) {
        VORLIX_SHARED_FILE_OR_SKIP(source, std::string("mapinfo/gdal/") + name);
        test::TemporaryFolder folder;
        // ASSERT ends the whole test on the first failing source, because reading a copy that was
        // never written would only add noise.
        const CliRun run = RunCommand({"tab-copy", source.string(), (folder / "copy.tab").string()});
        ASSERT_EQ(run.code, 0) << name << ": " << run.err;
        const Result<MapInfoLayer> original = MapInfoLayer::Read(source);
        const Result<MapInfoLayer> copy = MapInfoLayer::Read(folder / "copy.tab");
        ASSERT_TRUE(original && copy) << name;
        // The copy may have more features than the source, never fewer. The vertex check below is
        // what proves nothing was dropped.
        EXPECT_GE(copy->Features().size(), original->Features().size()) << name;
        EXPECT_EQ(MissingVertices(Vertices(*original), Vertices(*copy)), 0u) << name;
    }
}

// A table whose geometries cannot be read is an error, not a copy of its attributes alone.
TEST(MapInfoCommands, TabCopyFailsWhenTheGeometriesCannotBeRead)
{
    VORLIX_SHARED_FILE_OR_SKIP(source, "mapinfo/gdal/all_geoms.tab");
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& map)> damage;
    };
    // Each case damages only the .map file, which holds the geometry. The .tab, .dat and .id files
    // stay intact, so the attributes alone would still be readable.
    const Case cases[] = {
        {"missing .map", [](const std::filesystem::path& map) { std::filesystem::remove(map); }},
        {"empty .map", [](const std::filesystem::path& map) { ASSERT_TRUE(WriteFileAtomically(map, "")); }},
        {"scrambled .map",
         [](const std::filesystem::path& map) {
             std::string bytes = ReadWholeFile(map).value();
             // The first 1024 bytes are kept and every later byte is overwritten, so the file
             // still starts like a .map but its geometry data is unreadable.
             for (std::size_t i = 1024; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xAA);
             ASSERT_TRUE(WriteFileAtomically(map, bytes));
         }},
        {"FIFO .map",
         [](const std::filesystem::path& map) {
             std::filesystem::remove(map);
             // A FIFO in place of the .map must produce an error, not an open that waits for a
             // writer.
             ASSERT_EQ(mkfifo(map.c_str(), 0600), 0);
         }},
    };
    for (const Case& c : cases) {
        test::TemporaryFolder folder;
        // The four companion files are copied under the base name "t", so the damaged table is
        // self-contained in the temporary folder.
        for (const char* extension : {".tab", ".dat", ".id", ".map"}) {
            std::filesystem::path from = source;
            const std::filesystem::path to = folder / (std::string("t") + extension);
            // replace_extension changes its path in place, which is why it works on the copy
            // `from` and not on `source`.
            std::filesystem::copy_file(from.replace_extension(extension), to);
            // The copies are made owner-writable so the damage steps can rewrite or replace the
            // .map.
            std::filesystem::permissions(to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        }
        c.damage(folder / "t.map");
        const CliRun run = RunCommand({"tab-copy", (folder / "t.tab").string(), (folder / "copy.tab").string()});
        EXPECT_EQ(run.code, 1) << c.name;
        // The error names the source table, not the .map, even though the .map is what was
        // damaged.
        EXPECT_NE(run.err.find("t.tab"), std::string::npos) << c.name << ": " << run.err;
        // A failed copy must leave no output table.
        EXPECT_FALSE(std::filesystem::exists(folder / "copy.tab")) << c.name;
    }
}

}  // namespace
}  // namespace vorlix::cli

namespace vorlix::cli {
namespace {

// An input without a single located row makes no table, and says so naming the input.
TEST(MapInfoCommands, MakeTabRefusesAnInputWithoutRows)
{
    test::TemporaryFolder folder;
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"empty.csv", ""}, {"one.csv", "7"}, {"labels.csv", "X,Y\r\n"}, {"nulls.csv", "X,Y\r\n,\r\n"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileAtomically(folder / c.name, c.text));
        // Each input is tried both as points and, with --line, as flight paths, because the two
        // builders are separate.
        for (const bool flightPath : {false, true}) {
            std::vector<std::string> args = {
                "maketab", (folder / c.name).string(), (folder / "out.tab").string(), "--x", "1", "--y", "2"};
            if (flightPath) args.insert(args.end(), {"--line", "1"});
            const CliRun run = RunCommand(args);
            EXPECT_EQ(run.code, 1) << c.name;
            // No completion line may be logged, whichever builder ran.
            EXPECT_EQ(run.out.find("Completed OK"), std::string::npos) << run.out;
            // The error names the input file, so the user knows which file was empty.
            EXPECT_NE(run.err.find(c.name), std::string::npos) << run.err;
            EXPECT_FALSE(std::filesystem::exists(folder / "out.tab")) << c.name;
        }
    }
}

}  // namespace
}  // namespace vorlix::cli

namespace vorlix::cli {
namespace {

// Every field of a public definition file gets a MapInfo type, also those whose format has no ":" after it.
TEST(MapInfoCommands, TabHeaderTypesEveryFieldOfAPublicDefinition)
{
    // This runs on a published ASEG-GDF2 example whose field formats do not all carry a ":" after
    // them.
    VORLIX_SHARED_FILE_OR_SKIP(data, "aseg-gdf/aseg_gdf2/aseg_examples/Example_Gravity_Springfield_1989.dat");
    test::TemporaryFolder folder;
    std::filesystem::copy_file(data, folder / "g.dat");
    std::filesystem::path dfn = data;
    // The matching .dfn sits beside the .dat under the same stem, and is copied beside the renamed
    // data file.
    std::filesystem::copy_file(dfn.replace_extension(".dfn"), folder / "g.dfn");
    const CliRun run = RunCommand({"tab-header", (folder / "g.dat").string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string header = ReadWholeFile(folder / "g.dat_.tab").value();
    // All 13 fields of the definition are listed. Field GRAV_AAGD07 gets the same Decimal (10, 2)
    // typing as an F10.2 field.
    EXPECT_NE(header.find("  Fields 13\r\n"), std::string::npos) << header;
    EXPECT_NE(header.find("    GRAV_AAGD07      Decimal (10, 2);\r\n"), std::string::npos) << header;
    EXPECT_EQ(header.find("  ;"), std::string::npos) << header;  // no field without a type
}

TEST(MapInfoCommands, TabHeaderRefusesDamagedWidths)
{
    test::TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "d.dat", "1 2\n"));
    // Record 2 asks for a field width of two thousand million characters. The header writer must
    // refuse it rather than write it.
    ASSERT_TRUE(WriteFileAtomically(folder / "d.dfn",
                                    "DEFN 1 ST=RECD,RT=;EAST:F10.2:NAME=East\n"
                                    "DEFN 2 ST=RECD,RT=;WIDE:F2000000000.6:NAME=Wide\n"
                                    "DEFN 3 ST=RECD,RT=;END DEFN\n"));
    const CliRun run = RunCommand({"tab-header", (folder / "d.dat").string()});
    EXPECT_EQ(run.code, 1);
    // The error names both the offending field and the data file, and no header file is created.
    EXPECT_NE(run.err.find("WIDE"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find((folder / "d.dat").string()), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "d.dat_.tab"));
}

}  // namespace
}  // namespace vorlix::cli
