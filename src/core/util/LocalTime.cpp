// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/util/LocalTime.h"

namespace vorlix {

std::optional<std::tm> LocalTime(std::time_t when)
{
    std::tm local{};
#if defined(_WIN32)
    // The platforms signal failure differently: localtime_s returns nonzero, and localtime_r
    // returns null. On success both fill the zero-initialised struct.
    if (localtime_s(&local, &when) != 0) return std::nullopt;
#else
    if (localtime_r(&when, &local) == nullptr) return std::nullopt;
#endif
    return local;
}

std::tm LocalTimeNow()
{
    return LocalTime(std::time(nullptr)).value_or(std::tm{});
}

}  // namespace vorlix
