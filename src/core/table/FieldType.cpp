// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/FieldType.h"

#include <cstddef>

namespace vorlix {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number in `text` from `at` on (digits only); advances `at`. -1 when there are no digits.
std::int32_t ReadDigits(std::string_view text, std::size_t& at)
{
    // -1 marks "no digits". The first digit turns it into 0 before it is multiplied.
    std::int64_t value = -1;
    while (at < text.size() && IsDigit(text[at])) {
        value = (value < 0 ? 0 : value) * 10 + (text[at] - '0');
        // The value saturates at 1000000000 so it always fits int32. For example, "99999999999"
        // gives 1000000000.
        if (value > 1000000000) value = 1000000000;
        ++at;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::string FieldType::CleanName(std::string_view name)
{
    static constexpr std::string_view kReplaced = "//:*?<> |.!@#$%^&*()-+";
    // The name is cut to 31 bytes first, then the listed characters are replaced. The length is
    // counted in bytes, not characters.
    std::string clean(name.substr(0, 31));
    for (char& c : clean) {
        if (kReplaced.find(c) != std::string_view::npos) c = '_';
    }
    return clean;
}

FieldType FieldType::FromFormat(std::string_view name, std::string_view format)
{
    FieldType field;
    field.name = CleanName(name);
    field.format = std::string(format);
    std::size_t at = 0;
    while (at < format.size() && !IsDigit(format[at])) ++at;
    field.width = ReadDigits(format, at);
    field.precision = 0;
    // Precision is read only after a width and only when a digit follows the '.'. So "F10." gives
    // width 10 and precision 0.
    if (field.width >= 0 && at + 1 < format.size() && format[at] == '.' && IsDigit(format[at + 1])) {
        ++at;
        field.precision = ReadDigits(format, at);
    }
    return field;
}

}  // namespace vorlix
