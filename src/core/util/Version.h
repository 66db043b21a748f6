// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>

namespace vorlix {

/// The four parts of the program version: major, minor, release, build.
struct VersionParts {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};

/// The version this program was built as.
VersionParts ProgramVersion();

/// The version behind `prefix`: 1 part "%s%d", 2 "%s%d.%d", 3 "%s%d.%d.%d", any other count all four parts
/// "%s%d.%d.%d.%d". Window titles pass "v" and 4; grid tile captions pass "" and 2.
std::string VersionText(std::string_view prefix = "v", int parts = 4, const VersionParts& version = ProgramVersion());

/// "Database Viewer: " + version text.
std::string ApplicationTitle();

}  // namespace vorlix
