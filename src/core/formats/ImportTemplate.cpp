// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/formats/ImportTemplate.h"

#include <string_view>
#include <vector>

namespace vorlix {
namespace {

// n colons give n+1 parts, empty ones kept: "a::b" gives "a", "", "b"; text without a colon is one
// part.
std::vector<std::string_view> SplitAtColons(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) return parts;
        start = colon + 1;
    }
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string ImportTemplateText(std::span<const std::string> definitionLines)
{
    std::string out =
        "[IMPORT ARCHIVE]\r\nFILEHEADER\t1\r\nRECORDFORM\tDELIM,\"\t\",\"\",\"\",\"\\\"\"\"\r\n"
        "SKIPSTRING \"/\"\"\r\n";
    // The first definition line is skipped, so the DATA index i-1 counts from 0.
    for (std::size_t i = 1; i < definitionLines.size(); ++i) {
        const std::string_view line = definitionLines[i];
        if (line.size() < 20) continue;
        // Fields start at index 19; a line too short to reach it is skipped.
        const std::vector<std::string_view> parts = SplitAtColons(line.substr(19));
        if (parts.size() < 3) continue;
        const std::string_view format = parts[1];
        const char letter = format.empty() ? '\0' : format[0];
        const std::string_view body = format.empty() ? format : format.substr(1);
        std::string_view width;
        if (letter == 'I' || letter == 'i') {
            width = body;
        } else if (letter == 'F' || letter == 'f') {
            const std::size_t point = body.find('.');
            if (point != std::string_view::npos && body.find('.', point + 1) == std::string_view::npos)
                width = body.substr(0, point);
        }
        // "NULL=-99999" gives "-99999"; any other third part gives ",".
        const std::string nullText = StartsWith(parts[2], "NULL=") ? std::string(parts[2].substr(5)) : ",";
        std::string_view label = parts[0];
        // The label is the NAME= part in the fourth or else fifth place, falling back to the field
        // name.
        if (parts.size() > 3 && StartsWith(parts[3], "NAME="))
            label = parts[3].substr(5);
        else if (parts.size() > 4 && StartsWith(parts[4], "NAME="))
            label = parts[4].substr(5);
        const char* type = (letter == 'I' || letter == 'i') ? ",LONG" : ",DOUBLE";
        out += "DATA\t" + std::to_string(i - 1) + "," + std::string(width) + ",NORMAL,,," + nullText + ",\n";
        out += "CHAN\t" + std::string(parts[0]) + type + ",NORMAL," + std::string(width) + ",0,LABEL=\"" +
               std::string(label) + "\"\r\n";
    }
    return out;
}

}  // namespace vorlix
