// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// vorlix-cli commands for grid files.
#include <ostream>
#include <string>

#include "cli/CliCommand.h"
#include "cli/CommandGroups.h"
#include "core/grids/GridDataDB.h"

namespace vorlix::cli {
namespace {

// Terminal output uses plain line feeds.
std::string WithLineFeeds(std::string text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

bool LoadGrid(CliInvocation& call, GridDataDB& grid)
{
    const Status read = grid.ReadGrid();
    if (!read) call.err << read.message() << '\n';
    return read.ok();
}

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

int GridXyz(CliInvocation& call)
{
    if (call.args.empty() || call.args.size() > 2) {
        call.err << "usage: vorlix-cli grid-xyz GRID [OUT]\n";
        return kUsageError;
    }
    GridDataDB grid(call.args[0]);
    if (!LoadGrid(call, grid)) return 1;
    const Result<std::filesystem::path> written = grid.WriteXyz(call.args.size() == 2 ? call.args[1] : std::string());
    if (!written) {
        call.err << written.message() << '\n';
        return 1;
    }
    call.out << written->string() << '\n';
    return 0;
}

}  // namespace

void RegisterGridCommands(CliCommandRegistry& registry)
{
    registry.Add({"grid-info", "GRID", "the details of a Geosoft (.grd) or ER Mapper (.ers) grid", GridInfo});
    registry.Add({"grid-xyz", "GRID [OUT]",
                  "write the valid cells as East,North,value text (default OUT: GRID.xyz); prints the file written",
                  GridXyz});
}

}  // namespace vorlix::cli
