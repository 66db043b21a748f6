// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/LasFormat.h"

#include <array>
#include <memory>

#include "core/formats/LasHeader.h"
#include "core/table/TextMatch.h"

namespace vorlix {

std::span<const std::string_view> LasFormat::Patterns() const
{
    // Static, so the span handed back keeps pointing at live storage after the call returns.
    static constexpr std::array<std::string_view, 1> kPatterns = {"*.las"};
    return kPatterns;
}

int LasFormat::Recognise(const AFile& file, std::string_view head) const
{
    // A LAS file opens with its version section: "~V" (or "~Version") on the first line that is not blank.
    const std::size_t start = head.find_first_not_of(" \t\r\n");
    // An empty or all-blank head gives npos and falls through to the name test. "~VERSION" also
    // matches, since only the first two letters are compared, without case.
    if (start != std::string_view::npos && StartsWithIgnoringCase(head.substr(start), "~V")) return 3;
    return HasExtension(file.extension, ".las") ? 2 : 0;
}

Status LasFormat::Prepare(TableContent& content, const AFile& file, const TableLoadOptions& options,
                          ProgressSink&) const
{
    if (options.headerOnly) return Status::Ok();  // ten lines are read as plain text
    LineList& lines = content.lines;
    const LasHeader header = LasHeader::Read(lines);
    // Both sections are required. When one is missing the lines stay as read and isLas stays
    // false, so Parse below takes the plain-text path. The message names "~A" when the curves were
    // found and "~CURVE" otherwise.
    if (!header.HasCurves() || !header.HasData()) {
        content.messages.push_back(file.fullName + " has no line beginning with \"" +
                                   std::string(header.HasCurves() ? "~A" : "~CURVE") +
                                   "\", so it is not read as a LAS file; it was loaded as a plain text table.");
        return Status::Ok();
    }
    auto details = std::make_shared<LasDetails>();
    details->nullValue = header.nullValue.value_or(-999.25F);
    const std::size_t dataLine = *header.dataLine;
    content.headerLines.clear();
    for (std::size_t i = 0; i <= dataLine; ++i) content.headerLines.emplace_back(lines[i]);
    lines.erase(0, dataLine + 1);
    // Only lines whose first character is "#" are dropped; empty lines stay.
    lines.KeepIf([](std::size_t, std::string_view line) { return line.empty() || line.front() != '#'; });
    // Joining needs the curve count, so it is skipped when no curve names were read.
    if (header.wrapped && !header.names.empty()) {
        const std::vector<std::string> steps = LasHeader::JoinWrappedSteps(lines, header.names.size());
        lines.clear();
        for (const std::string& step : steps) lines.push_back(step);
    }
    // Units go in first and names in front of them, leaving names at row 0 and units at row 1 as
    // Parse expects.
    lines.insert(0, LasHeader::JoinedLine(header.units));
    lines.insert(0, LasHeader::JoinedLine(header.names));
    content.details = std::move(details);
    content.isLas = true;
    return Status::Ok();
}

void LasFormat::Parse(TableContent& content, const AFile& file, const TableLoadOptions& options,
                      ProgressSink& progress) const
{
    // Content that was not prepared as LAS (a header-only load, or a missing section) has no
    // LasDetails, and it is parsed as plain text.
    const auto* las = dynamic_cast<const LasDetails*>(content.details.get());
    if (!content.isLas || !las) {
        PlainTextParser::Instance().Parse(content, file, options, progress);
        return;
    }
    content.BeginParse();
    // Every line splits with the default tokeniser, whatever delimiter the load options name.
    content.SplitLines(0, content.lines.size(), LineTokeniser(), progress, file.fullName);
    content.labelsRow = 0;
    content.firstDataRow = 2;  // row 1 holds the units
    content.nullValue = las->nullValue;
}

}  // namespace vorlix
