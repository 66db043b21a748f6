// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

// One registration function per group of commands; AllCommands() calls each of them once.

namespace vorlix::cli {

class CliCommandRegistry;

void RegisterGeneralCommands(CliCommandRegistry& registry);
void RegisterGridCommands(CliCommandRegistry& registry);
void RegisterMapInfoCommands(CliCommandRegistry& registry);
void RegisterTableCommands(CliCommandRegistry& registry);
void RegisterDbCommands(CliCommandRegistry& registry);
void RegisterEditCommands(CliCommandRegistry& registry);

}  // namespace vorlix::cli
