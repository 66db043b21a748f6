// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vorlix {

/// Reverses the bytes of a value of 1, 2, 4 or 8 bytes.
template <class T>
T ByteSwapped(T value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) {
        const unsigned char b = bytes[i];
        bytes[i] = bytes[sizeof(T) - 1 - i];
        bytes[sizeof(T) - 1 - i] = b;
    }
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

/// Reads a value stored little-endian at `p` (no alignment needed).
template <class T>
T LoadLittleEndian(const void* p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) value = ByteSwapped(value);
    return value;
}

/// Reads a value stored big-endian at `p`.
template <class T>
T LoadBigEndian(const void* p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    if constexpr (std::endian::native == std::endian::little) value = ByteSwapped(value);
    return value;
}

/// Writes `value` little-endian at `p`.
template <class T>
void StoreLittleEndian(void* p, T value)
{
    if constexpr (std::endian::native == std::endian::big) value = ByteSwapped(value);
    std::memcpy(p, &value, sizeof(T));
}

}  // namespace vorlix
