// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/util/Version.h"

#include "VersionNumbers.h"

namespace vorlix {

VersionParts ProgramVersion()
{
    // The parts come from the version_numbers constants, in the order major, minor, release,
    // build.
    return {version_numbers::kMajor, version_numbers::kMinor, version_numbers::kRelease, version_numbers::kBuild};
}

std::string VersionText(std::string_view prefix, int parts, const VersionParts& version)
{
    std::string text(prefix);
    text += std::to_string(version.major);
    if (parts == 1) return text;
    text += '.' + std::to_string(version.minor);
    if (parts == 2) return text;
    text += '.' + std::to_string(version.release);
    if (parts == 3) return text;
    text += '.' + std::to_string(version.build);
    return text;
}

std::string ApplicationTitle()
{
    // Uses the defaults: prefix "v", all four parts, the program version.
    return "Database Viewer: " + VersionText();
}

}  // namespace vorlix
