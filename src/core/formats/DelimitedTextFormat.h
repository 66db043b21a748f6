// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include "core/formats/TableFormat.h"

namespace vorlix {

/// Comma-, tab-, blank- or custom-delimited text: any file no other format claims.
class DelimitedTextFormat final : public TableFormat {
public:
    std::string_view Name() const override { return PlainTextParser::Instance().Name(); }
    std::span<const std::string_view> Patterns() const override;
    int Recognise(const AFile& file, std::string_view head) const override;
    void Parse(TableContent& content, const AFile& file, const TableLoadOptions& options,
               ProgressSink& progress) const override;
};

}  // namespace vorlix
