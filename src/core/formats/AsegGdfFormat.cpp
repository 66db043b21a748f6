// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/AsegGdfFormat.h"

#include <array>

#include "core/formats/DfnDefinition.h"
#include "core/table/TextFileReader.h"
#include "core/table/TextMatch.h"
#include "core/util/CommaText.h"

namespace vorlix {
namespace {

bool IsDefinitionFile(const AFile& file)
{
    return HasExtension(file.extension, ".dfn") || HasExtension(file.extension, ".nam");
}

bool IsDataFile(const AFile& file)
{
    return HasExtension(file.extension, ".dat");
}

}  // namespace

std::span<const std::string_view> AsegGdfFormat::Patterns() const
{
    static constexpr std::array<std::string_view, 3> kPatterns = {"*.dat", "*.dfn", "*.nam"};
    return kPatterns;
}

// .dfn and .nam files score 3 and .dat files score 2; any other file scores 3 only when its head
// looks like DEFN records, else 0.
int AsegGdfFormat::Recognise(const AFile& file, std::string_view head) const
{
    if (IsDefinitionFile(file)) return 3;
    if (IsDataFile(file)) return 2;
    // A definition file under another name: its first lines are "DEFN" records with "RT=".
    return head.starts_with("DEFN") && head.find("RT=") != std::string_view::npos ? 3 : 0;
}

// Both outputs are cleared first, so a file that cannot be read leaves them empty, which Prepare
// takes as having no definition.
void AsegGdfFormat::ReadDefinition(const std::string& path, std::vector<std::string>& names,
                                   std::vector<FieldType>& types)
{
    names.clear();
    types.clear();
    LineList lines;
    if (!TextFileReader::ReadLines(AFile::NativePath(path), lines).ok()) return;
    // A .nam file holds one field name per line and no types, so `types` stays empty.
    if (HasExtension(AFile(path).extension, ".nam")) {
        for (const std::string_view line : lines) names.emplace_back(line);
        return;
    }
    DfnDefinition definition = DfnDefinition::Read(lines);
    names = std::move(definition.fieldNames);
    types = std::move(definition.fieldTypes);
}

Status AsegGdfFormat::Prepare(TableContent& content, const AFile& file, const TableLoadOptions&, ProgressSink&) const
{
    // A file counts as a definition when it has a definition extension or its first line starts
    // with "DEFN", whatever its extension.
    content.isDfn = IsDefinitionFile(file) || (!content.lines.empty() && content.lines.front().starts_with("DEFN"));
    // Only .dat data files look for a companion definition.
    if (content.isDfn || !IsDataFile(file)) return Status::Ok();
    // A .dfn companion is tried before a .nam one; the first that yields at least one name is
    // used.
    for (const char* companionExtension : {".dfn", ".nam"}) {
        const auto path = AFile::ExistingFileIgnoringCase(file.directory + file.baseName + companionExtension);
        if (!path) continue;
        std::vector<std::string> names;
        std::vector<FieldType> types;
        ReadDefinition(*path, names, types);
        if (names.empty()) continue;
        content.companionNames = true;
        content.lines.insert(0, JoinCommaText(names));
        content.fieldNames = std::move(names);
        content.fieldTypes = std::move(types);
        break;
    }
    return Status::Ok();
}

void AsegGdfFormat::Parse(TableContent& content, const AFile& file, const TableLoadOptions& options,
                          ProgressSink& progress) const
{
    // A definition file is first parsed as plain text; its field names and types are then replaced
    // by those read from the definition, and the definition's problems are added to
    // content.messages.
    PlainTextParser::Instance().Parse(content, file, options, progress);
    if (!content.isDfn) return;
    content.fieldNames.clear();
    content.fieldTypes.clear();
    if (!HasExtension(file.extension, ".nam")) {
        DfnDefinition definition = DfnDefinition::Read(content.lines);
        content.fieldNames = std::move(definition.fieldNames);
        content.fieldTypes = std::move(definition.fieldTypes);
        for (std::string& problem : definition.problems) content.messages.push_back(std::move(problem));
    } else {
        // For a .nam file, each line is taken as one field name.
        for (const std::string_view line : content.lines) content.fieldNames.emplace_back(line);
    }
}

}  // namespace vorlix
