// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/DelimitedTextFormat.h"

#include <array>

namespace vorlix {

std::span<const std::string_view> DelimitedTextFormat::Patterns() const
{
    static constexpr std::array<std::string_view, 5> kPatterns = {"*.csv", "*.txt", "*.xyz", "*.asc", "*.stn"};
    return kPatterns;
}

int DelimitedTextFormat::Recognise(const AFile&, std::string_view) const
{
    return 1;  // every file can be read as lines of text
}

void DelimitedTextFormat::Parse(TableContent& content, const AFile& file, const TableLoadOptions& options,
                                ProgressSink& progress) const
{
    PlainTextParser::Instance().Parse(content, file, options, progress);
}

}  // namespace vorlix
