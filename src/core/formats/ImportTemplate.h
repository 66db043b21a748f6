// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <span>
#include <string>

namespace vorlix {

/// The ".i3" import template of a definition file's lines: four heading lines, then for every line from the
/// second whose text from its 20th character holds at least three ":"-separated parts (name, format, null,
/// label) a DATA and a CHAN line joined by a line feed. Entries end with CR LF.
std::string ImportTemplateText(std::span<const std::string> definitionLines);

}  // namespace vorlix
