// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include "core/formats/TableFormat.h"

namespace vorlix {

/// ASEG-GDF survey files: the definition file (".dfn") whose "RT=;" lines name the fields, a plain list of names
/// (".nam"), and the data file (".dat"), which gets the field names of a ".dfn" or ".nam" beside it as its first
/// line so that they label its columns.
class AsegGdfFormat final : public TableFormat {
public:
    std::string_view Name() const override { return "ASEG-GDF"; }
    std::span<const std::string_view> Patterns() const override;
    int Recognise(const AFile& file, std::string_view head) const override;
    Status Prepare(TableContent& content, const AFile& file, const TableLoadOptions& options,
                   ProgressSink& progress) const override;
    void Parse(TableContent& content, const AFile& file, const TableLoadOptions& options,
               ProgressSink& progress) const override;

    /// The field names (and, from a ".dfn", formats) a definition or name file gives; empty when it has none.
    static void ReadDefinition(const std::string& path, std::vector<std::string>& names, std::vector<FieldType>& types);
};

}  // namespace vorlix
