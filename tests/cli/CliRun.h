// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"

namespace vorlix::test {

/// What one in-process run of vorlix-cli produced.
struct CliOutcome {
    int code = 0;
    std::string out;
    std::string err;
};

/// Runs vorlix-cli with `args` (without the program name) in this process.
inline CliOutcome RunCliCommand(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int code = cli::RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace vorlix::test
