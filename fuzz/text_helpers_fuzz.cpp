// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
//
// Number reading, comma text and text encoding on arbitrary bytes: no crash, and the round trips hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/util/CommaText.h"
#include "core/util/Numbers.h"
#include "core/util/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)vorlix::ParseDecimalNumber(text);
    (void)vorlix::ParseDecimalNumber(text, ',');
    (void)vorlix::ParseDecimalInteger(text);

    const std::string utf8 = vorlix::EightBitToUtf8(text);
    if (!vorlix::IsValidUtf8(utf8)) std::abort();

    const auto items = vorlix::SplitCommaText(text);
    if (vorlix::SplitCommaText(vorlix::JoinCommaText(items)) != items && !(items.size() == 1 && items[0].empty()))
        std::abort();
    return 0;
}
