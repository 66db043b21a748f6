// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlix {

/// How one column is exported: the MapInfo field type code, width, precision, a cleaned name and, for fields of
/// a definition file, the ASEG-GDF format text.
struct FieldType {
    static constexpr std::int32_t kCharacter = 1;
    static constexpr std::int32_t kInteger = 2;
    static constexpr std::int32_t kDecimal = 4;

    std::int32_t type = 0;  ///< 1 character, 2 integer, 4 decimal, 0 otherwise
    std::int32_t width = 0;
    std::int32_t precision = 0;
    std::string name;    ///< see CleanName
    std::string format;  ///< a DFN format text ("F10.3"); empty when built from statistics

    /// The name with every character of "//:*?<> |.!@#$%^&*()-+" replaced by "_", cut to 31 characters.
    static std::string CleanName(std::string_view name);
    /// A field of a definition file: width and precision from the format's digits ("F10.3" gives 10 and 3,
    /// "I5" 5 and 0; a format without digits gives -1 and 0).
    static FieldType FromFormat(std::string_view name, std::string_view format);
};

}  // namespace vorlix
