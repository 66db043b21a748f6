// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace vorlix::cli {

/// The arguments after the command name, and where its output and errors go. `force` is the `--force` option
/// (taken out of `args`): a command may replace existing files.
struct CliInvocation {
    std::vector<std::string> args;
    std::ostream& out;
    std::ostream& err;
    bool force = false;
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

/// Whether a command may write `outputs` after reading `inputs`: an output that is one of the inputs is always
/// refused, an existing file unless `--force` was given (see CheckOutputs). Prints the refusal as
/// "vorlix-cli COMMAND: MESSAGE" and returns false.
bool OutputsAllowed(CliInvocation& call, const std::string& command, const std::vector<std::filesystem::path>& outputs,
                    const std::vector<std::filesystem::path>& inputs);

/// The files of a MapInfo table named by its ".tab" (or ".mif"): the name given and the same name with ".tab",
/// ".map", ".dat", ".id", ".ind", ".mif" and ".mid".
std::vector<std::filesystem::path> MapInfoTableFiles(const std::filesystem::path& table);

/// Exit code for wrong usage, distinct from a failing command (1).
inline constexpr int kUsageError = 2;

}  // namespace vorlix::cli
