// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace vorlix::cli {

/// The arguments after the command name, and where its output and errors go.
struct CliInvocation {
    std::vector<std::string> args;
    std::ostream& out;
    std::ostream& err;
};

/// One `vorlix-cli <name> ...` command. `run` returns the process exit code (0 on success).
struct CliCommand {
    std::string name;
    std::string usage;    ///< the arguments, as shown by `vorlix-cli help`
    std::string summary;  ///< one line on what it does
    std::function<int(CliInvocation&)> run;
};

/// The commands of the program, in the order `help` lists them.
class CliCommandRegistry {
public:
    void Add(CliCommand command);
    const CliCommand* Find(const std::string& name) const;
    const std::vector<CliCommand>& All() const { return commands_; }

private:
    std::vector<CliCommand> commands_;
};

/// Every command of the program. Each subsystem adds its own through its Register... function.
const CliCommandRegistry& AllCommands();

/// Runs `vorlix-cli` with `args` (without the program name); returns the exit code.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// Exit code for wrong usage, distinct from a failing command (1).
inline constexpr int kUsageError = 2;

}  // namespace vorlix::cli
