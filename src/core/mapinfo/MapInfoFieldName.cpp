// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/mapinfo/MapInfoFieldName.h"

namespace vorlix {

std::string CleanMapInfoFieldName(std::string_view name)
{
    static constexpr std::string_view kReplaced = "//:*?<> |.!@#$%^&*()-+";
    std::string cleaned(name);
    for (char& c : cleaned)
        if (kReplaced.find(c) != std::string_view::npos) c = '_';
    return cleaned;
}

}  // namespace vorlix
