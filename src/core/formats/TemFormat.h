// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include "core/formats/TableFormat.h"

namespace vorlix {

/// TEM survey tables (".tem"): comment lines ("/...") and lines under five characters go, the header is read
/// from the first ten lines (with the channel file it names or one beside it), the lines above the column names
/// go, and every line splits by the default rule. The header travels with the table as its TEMHeader details;
/// a header that cannot be read leaves IsTem false and says why in the load messages.
class TemFormat final : public TableFormat {
public:
    std::string_view Name() const override { return "TEM survey"; }
    std::span<const std::string_view> Patterns() const override;
    int Recognise(const AFile& file, std::string_view head) const override;
    Status Prepare(TableContent& content, const AFile& file, const TableLoadOptions& options,
                   ProgressSink& progress) const override;
    void Parse(TableContent& content, const AFile& file, const TableLoadOptions& options,
               ProgressSink& progress) const override;
};

}  // namespace vorlix
