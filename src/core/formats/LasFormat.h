// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include "core/formats/TableFormat.h"

namespace vorlix {

/// What a LAS well log keeps besides its cells.
class LasDetails final : public FormatDetails {
public:
    float nullValue = -999.25F;  ///< the header's "NULL" value, or LAS's usual -999.25
};

/// LAS well logs (".las"). The header up to the "~A" line moves to the table's header lines, the curve names
/// and units become rows 0 and 1, "#" lines go, wrapped depth steps are joined, and every data line splits by
/// the default rule whatever the load mode. A file without a "~CURVE" or "~A" line loads as plain text, with a
/// message saying so.
class LasFormat final : public TableFormat {
public:
    std::string_view Name() const override { return "LAS well log"; }
    std::span<const std::string_view> Patterns() const override;
    int Recognise(const AFile& file, std::string_view head) const override;
    Status Prepare(TableContent& content, const AFile& file, const TableLoadOptions& options,
                   ProgressSink& progress) const override;
    void Parse(TableContent& content, const AFile& file, const TableLoadOptions& options,
               ProgressSink& progress) const override;
};

}  // namespace vorlix
