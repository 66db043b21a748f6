// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/table/FieldType.h"
#include "core/table/LineList.h"

namespace vorlix {

/// The fields of an ASEG-GDF definition file (".dfn"): every line that holds "RT=;" (or "RT=DATA;") followed by a
/// ":" defines one field, or n fields when its format starts with a repeat count ("CHAN:12F10.3" gives
/// CHAN_01..CHAN_12). The format runs to the next ":", or to the end of the line when none follows.
class DfnDefinition {
public:
    /// Repeat counts above this are taken as no count (one field), and the definition reports it.
    static constexpr int kMaxRepeat = 100000;

    static DfnDefinition Read(const LineList& lines);
    /// The fields one definition line gives (none when it defines no field).
    static std::vector<FieldType> FieldsOfLine(std::string_view line, std::vector<std::string>* names,
                                               std::string* problem);

    std::vector<std::string> fieldNames;
    std::vector<FieldType> fieldTypes;
    std::vector<std::string> problems;  ///< lines whose repeat count could not be used
};

}  // namespace vorlix
