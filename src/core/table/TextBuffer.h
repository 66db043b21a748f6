// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace vorlix {

/// A fixed-capacity byte buffer that never moves: text appended to it stays where it is, so rows and lines may
/// point into it while more text is added behind them. A file's contents are read straight into one. Readers may
/// read up to kReadAhead bytes past any text in it (whole machine words at a time).
class TextBuffer {
public:
    static constexpr std::size_t kReadAhead = 32;

    explicit TextBuffer(std::size_t capacity);
    static std::shared_ptr<TextBuffer> Copy(std::string_view text);

    const char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    std::string_view view() const { return {data_.get(), size_}; }

    /// Room to fill directly (up to capacity); SetSize then says how much was filled.
    char* WritableData() { return data_.get(); }
    void SetSize(std::size_t size) { size_ = size < capacity_ ? size : capacity_; }
    /// Appends `text` when it fits in the remaining capacity; false (and nothing written) otherwise.
    bool Append(std::string_view text);

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

/// Shared text that rows and lines point into; never changed where anyone points.
using TextChunk = std::shared_ptr<const TextBuffer>;

}  // namespace vorlix
