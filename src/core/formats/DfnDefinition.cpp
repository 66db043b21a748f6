// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/DfnDefinition.h"

#include <cstdio>

#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// Suffix width follows the count: n=1 keeps the name, n up to 9 gives "_3", up to 99 "_03", larger
// counts "_003"; with n=12, i=1 gives "CHAN_01".
std::string NumberedName(const std::string& name, int i, int n)
{
    char suffix[32];
    if (n == 1) return name;
    if (n <= 9) {
        std::snprintf(suffix, sizeof suffix, "_%d", i);
    } else if (n <= 99) {
        std::snprintf(suffix, sizeof suffix, "_%02d", i);
    } else {
        std::snprintf(suffix, sizeof suffix, "_%03d", i);
    }
    return name + suffix;
}

}  // namespace

std::vector<FieldType> DfnDefinition::FieldsOfLine(std::string_view line, std::vector<std::string>* names,
                                                   std::string* problem)
{
    std::vector<FieldType> fields;
    // Data records are marked "RT=;"; many definition files mark them "RT=DATA;", read the same way.
    std::size_t tag = line.find("RT=;");
    // nameStart is used only when the "RT=;" tag was found; otherwise it is recomputed for
    // "RT=DATA;" or the line yields no field.
    std::size_t nameStart = tag + 4;
    if (tag == std::string_view::npos) {
        tag = line.find("RT=DATA;");
        if (tag == std::string_view::npos) return fields;
        nameStart = tag + 8;
    }
    const std::size_t colon = line.find(':', nameStart);
    // A tag without a later ":" defines no field.
    if (colon == std::string_view::npos) return fields;
    // Definition files are often written with blanks around the parts ("RT=; Easting : F10.1 : NAME=...").
    const std::string name(TrimBlanks(line.substr(nameStart, colon - nameStart)));
    std::string format;
    int count = 1;
    const std::size_t second = line.find(':', colon + 1);
    // A format without a ":" after it (no null, unit or name parts) runs to the end of the line.
    const std::string_view formatText =
        second != std::string_view::npos ? line.substr(colon + 1, second - colon - 1) : line.substr(colon + 1);
    if (!TrimBlanks(formatText).empty()) {
        format = std::string(TrimBlanks(formatText));
        std::size_t cut = 0;
        while (cut < format.size() && ((format[cut] >= '0' && format[cut] <= '9') || format[cut] == '.')) ++cut;
        if (cut > 0 && cut < format.size()) {
            const auto repeat = ParseDecimalInteger(std::string_view(format).substr(0, cut));
            // A count that does not parse as an integer counts as 1, and 0 is raised to 1.
            count = repeat.value_or(1);
            if (count < 1) count = 1;
            if (count > kMaxRepeat) {
                if (problem)
                    *problem = "The field " + name + " repeats " + format.substr(0, cut) + " times; it was read once.";
                count = 1;
            }
            // The count is removed from the format even when it was set back to 1.
            format.erase(0, cut);
        }
    }
    // Every repeated field gets the same format; names are pushed only when asked for, parallel to
    // the returned fields.
    for (int i = 1; i <= count; ++i) {
        std::string fieldName = NumberedName(name, i, count);
        fields.push_back(FieldType::FromFormat(fieldName, format));
        if (names) names->push_back(std::move(fieldName));
    }
    return fields;
}

DfnDefinition DfnDefinition::Read(const LineList& lines)
{
    DfnDefinition definition;
    for (const std::string_view line : lines) {
        std::string problem;
        // Each field adds one name and one type, so fieldNames and fieldTypes stay parallel; a
        // line's problem is kept once, and lines without fields add nothing.
        std::vector<FieldType> fields = FieldsOfLine(line, &definition.fieldNames, &problem);
        for (FieldType& field : fields) definition.fieldTypes.push_back(std::move(field));
        if (!problem.empty()) definition.problems.push_back(std::move(problem));
    }
    return definition;
}

}  // namespace vorlix
