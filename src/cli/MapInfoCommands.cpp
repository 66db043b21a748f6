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
#include "core/geo/FormatFixed.h"
#include "core/geo/MgaGrid.h"
#include "core/geo/ProjectionFiles.h"
#include "core/geo/ProjectionList.h"
#include "core/mapinfo/KmlGroundOverlay.h"
#include "core/mapinfo/MapInfoLayer.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/Numbers.h"

namespace vorlix::cli {
namespace {

int UsageError(CliInvocation& call, const std::string& command, const std::string& problem)
{
    const CliCommand* known = AllCommands().Find(command);
    call.err << "vorlix-cli " << command << ": " << problem << '\n';
    if (known != nullptr) call.err << "usage: vorlix-cli " << command << ' ' << known->usage << '\n';
    return kUsageError;
}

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
    bool has(const std::string& name) const
    {
        for (const auto& [key, value] : values_)
            if (key == name) return true;
        return false;
    }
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

    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> positional_;
    std::string problem_;
};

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
    double* extent[4] = {&source.xMin, &source.yMin, &source.xMax, &source.yMax};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> value = ParseDecimalNumber(args.positional()[static_cast<std::size_t>(i) + 1]);
        if (!value) return UsageError(call, "kml", "the extent must be four numbers");
        *extent[i] = *value;
    }
    if (const std::optional<std::string> image = args.value("--image")) {
        const std::filesystem::path imagePath(*image);
        source.imageHref = imagePath.filename().string();
        source.overlayName = imagePath.stem().string();
    }
    const std::string kml = KmlGroundOverlay(source);
    if (const std::optional<std::string> output = args.value("--output")) {
        if (Status written = WriteFileAtomically(*output, kml); !written)
            return Failure(call, "kml", written.message());
        return 0;
    }
    call.out << kml;
    return 0;
}

int TabCopy(CliInvocation& call)
{
    const Arguments args(call.args, {}, {});
    if (!args.problem().empty()) return UsageError(call, "tab-copy", args.problem());
    if (args.positional().size() != 2) return UsageError(call, "tab-copy", "needs a source and a target table");
    if (Status copied = CopyMapInfoTable(args.positional()[0], args.positional()[1]); !copied)
        return Failure(call, "tab-copy", copied.message());
    return 0;
}

}  // namespace

void RegisterMapInfoCommands(CliCommandRegistry& registry)
{
    registry.Add({"latlong", "ZONE EASTING NORTHING",
                  "MGA grid coordinates to \"LONGITUDE LATITUDE\" (decimal degrees, twelve decimals)", LatLong});
    registry.Add({"coordsys", "[--projection-file FILE] \"SEARCH TEXT\"",
                  "the MapInfo CoordSys text of the first projection-list line containing the text", CoordSys});
    registry.Add({"kml", "ZONE XMIN YMIN XMAX YMAX [--image IMAGE] [--output FILE.kml]",
                  "a Google Earth ground overlay over an MGA extent (to stdout unless --output)", Kml});
    registry.Add(
        {"tab-copy", "SOURCE.tab TARGET.tab", "copies a MapInfo table (native or MIF) to a new native table", TabCopy});
}

}  // namespace vorlix::cli
