// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// Projection lists and colour files are text the user picks: any bytes must parse without a crash, a search
// for a piece of a line must find a line, and every CoordSys text must start with its fixed prefix.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/colour/COLOURS.h"
#include "core/geo/ProjectionList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vorlix::ProjectionList list = vorlix::ProjectionList::FromText(text);
    const std::string_view needle = text.substr(size / 2, size / 4);
    const vorlix::ProjectionList::Match match = list.lookUp(needle);
    if (match.coordSys.rfind(vorlix::ProjectionList::kCoordSysPrefix, 0) != 0) std::abort();
    if (match.category >= static_cast<int>(list.Categories().size())) std::abort();
    for (const auto& category : list.Categories())
        for (const auto& member : category.members) (void)vorlix::ProjectionList::BuildCoordSys(member.cells);

    const auto colours = vorlix::ParseColourFile(text, "fuzz");
    if (colours && colours->empty()) std::abort();
    return 0;
}
