// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <span>
#include <string_view>

#include "core/table/AFile.h"
#include "core/table/TableContent.h"

namespace vorlix {

/// A kind of text file that loads into a table: its name, the file-name patterns it owns, a test of a file's name
/// and first bytes, and (as a TableParser) how its lines become rows.
class TableFormat : public TableParser {
public:
    /// The patterns of its files, as a file dialog lists them ("*.las").
    virtual std::span<const std::string_view> Patterns() const = 0;
    /// How sure the format is that `file` is one of its own, from the name and up to the first 4 KiB of the file
    /// (`head`): 0 not at all; 1 it can read it as text; 2 the name says so; 3 the contents say so.
    virtual int Recognise(const AFile& file, std::string_view head) const = 0;
};

}  // namespace vorlix
