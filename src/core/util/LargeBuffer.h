// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace vorlix {

/// Memory for buffers of hundreds of megabytes (grid cells, pictures): blocks of 4 MB and more are aligned for
/// the operating system's large pages and asked to use them, which cuts the cost of touching fresh memory many
/// times over. Returns null when the memory is not available.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block, std::size_t bytes);
inline constexpr std::size_t kLargeBlockThreshold = std::size_t{4} << 20;

/// A vector allocator for such buffers. Elements made without a value are left uninitialised (the buffers are
/// always filled right after they are sized), so sizing a buffer does not write it twice.
template <class T>
struct LargeBufferAllocator {
    using value_type = T;

    LargeBufferAllocator() = default;
    template <class U>
    LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept  // NOLINT(google-explicit-constructor)
    {
    }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        void* block = bytes >= kLargeBlockThreshold ? AllocateLargeBlock(bytes) : ::operator new(bytes, std::nothrow);
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= kLargeBlockThreshold) {
            FreeLargeBlock(p, bytes);
        } else {
            ::operator delete(p);
        }
    }

    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;  // default-initialised: no zeroing
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const LargeBufferAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <class T>
using LargeVector = std::vector<T, LargeBufferAllocator<T>>;

}  // namespace vorlix
