// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "cli/CliCommand.h"

#include <ostream>

#include "cli/CommandGroups.h"
#include "core/formats/FileFormats.h"
#include "core/util/FileChecks.h"
#include "core/util/Version.h"

namespace vorlix::cli {

// Keeps commands in the order they are added; a repeated name is stored too, but Find returns the
// earlier one.
void CliCommandRegistry::Add(CliCommand command)
{
    commands_.push_back(std::move(command));
}

// Linear search for an exact, case-sensitive match on the name; nullptr when none matches.
const CliCommand* CliCommandRegistry::Find(const std::string& name) const
{
    for (const CliCommand& command : commands_) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

const CliCommandRegistry& AllCommands()
{
    // Built once, on the first call; the order of these Register calls is the order in which
    // commands are added and found.
    static const CliCommandRegistry registry = [] {
        CliCommandRegistry r;
        RegisterGeneralCommands(r);
        RegisterGridCommands(r);
        RegisterMapInfoCommands(r);
        RegisterTableCommands(r);
        RegisterEditCommands(r);
        RegisterDbCommands(r);
        return r;
    }();
    return registry;
}

namespace {

void PrintHelp(std::ostream& out)
{
    out << "Usage: vorlix-cli <command> [arguments]\n\nCommands:\n";
    for (const CliCommand& command : AllCommands().All()) {
        out << "  " << command.name;
        if (!command.usage.empty()) out << ' ' << command.usage;
        out << "\n      " << command.summary << '\n';
    }
    out << "\nCommands that write files never write over one of their inputs, and replace an existing file only when\n"
           "--force is given.\n";
    out << "\nFile formats read (a file's contents decide before its name):\n" << FileFormats::Describe();
}

}  // namespace

// "--version" is stored as a command name, so RunCli's "-V" and "version" aliases resolve to it.
void RegisterGeneralCommands(CliCommandRegistry& registry)
{
    registry.Add({"help", "", "list the commands", [](CliInvocation& call) {
                      PrintHelp(call.out);
                      return 0;
                  }});
    registry.Add({"--version", "", "print the program version", [](CliInvocation& call) {
                      call.out << "Vorlix " << VersionText() << '\n';
                      return 0;
                  }});
}

// Prints the refusal prefixed with the command name and returns whether writing may go ahead; the
// hint tells the user how to override it.
bool OutputsAllowed(CliInvocation& call, const std::string& command, const std::vector<std::filesystem::path>& outputs,
                    const std::vector<std::filesystem::path>& inputs)
{
    const Status allowed = CheckOutputs(outputs, inputs, call.force, "give --force to replace it");
    if (!allowed) call.err << "vorlix-cli " << command << ": " << allowed.message() << '\n';
    return allowed.ok();
}

// Lists the path as given, then seven siblings with the same stem, so "maps/roads.tab" also yields
// maps/roads.tab, maps/roads.map, maps/roads.dat and so on.
std::vector<std::filesystem::path> MapInfoTableFiles(const std::filesystem::path& table)
{
    std::vector<std::filesystem::path> files{table};
    for (const char* extension : {".tab", ".map", ".dat", ".id", ".ind", ".mif", ".mid"}) {
        std::filesystem::path sibling = table;
        files.push_back(sibling.replace_extension(extension));
    }
    return files;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        // With no arguments the help goes to the error stream, not to out, and the exit code marks
        // a usage error.
        PrintHelp(err);
        return kUsageError;
    }
    std::string name = args.front();
    // Aliases are mapped to registered names before lookup, while the error message below still
    // quotes the word as typed.
    if (name == "-h" || name == "--help") name = "help";
    if (name == "-V" || name == "version") name = "--version";
    const CliCommand* command = AllCommands().Find(name);
    if (command == nullptr) {
        err << "vorlix-cli: unknown command '" << args.front() << "'. Run 'vorlix-cli help' for the list.\n";
        return kUsageError;
    }
    CliInvocation call{{}, out, err};
    for (auto arg = args.begin() + 1; arg != args.end(); ++arg) {
        // "--force" is removed wherever it appears, so commands never see it among their
        // arguments; the others keep their order.
        if (*arg == "--force")
            call.force = true;
        else
            call.args.push_back(*arg);
    }
    // An exception derived from std::exception becomes exit status 1 with a message naming the
    // command.
    try {
        return command->run(call);
    } catch (const std::exception& error) {
        err << "vorlix-cli " << command->name << ": " << error.what() << '\n';
        return 1;
    }
}

}  // namespace vorlix::cli
