// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/util/LargeBuffer.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vorlix {
namespace {
// 2 MiB, the large page size the blocks are aligned to.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes)
{
    // aligned_alloc needs a size that is a multiple of the alignment. For example, 5 MiB (5242880
    // bytes) rounds up to 6291456, which is three pages.
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}
}  // namespace

void* AllocateLargeBlock(std::size_t bytes)
{
#if defined(_WIN32)
    return ::operator new(bytes, std::nothrow);
#else
    void* block = std::aligned_alloc(kLargePage, RoundUp(bytes));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // The advice only asks for huge pages. Its result is ignored, and the block is usable either
    // way.
    if (block != nullptr) madvise(block, RoundUp(bytes), MADV_HUGEPAGE);
#endif
    return block;
#endif
}

void FreeLargeBlock(void* block, std::size_t)
{
#if defined(_WIN32)
    ::operator delete(block);
#else
    // free matches aligned_alloc, so the size argument is not needed.
    std::free(block);
#endif
}

}  // namespace vorlix
