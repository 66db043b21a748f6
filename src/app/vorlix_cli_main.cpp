// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"

int main(int argc, char** argv)
{
    // Unties the C++ streams from C stdio so output is buffered by the streams alone; the flush
    // below writes out the rest.
    std::ios::sync_with_stdio(false);
    // Skips argv[0], the program name, so the first element is the command name.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int code = vorlix::cli::RunCli(args, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
