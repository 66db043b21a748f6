// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/TextBuffer.h"

namespace vorlix {

/// An ordered list of text lines (line terminators removed) that point into shared text: the lines of a loaded
/// file cost 12 bytes each besides the file's own bytes. Lines that are added or changed get their text from an
/// edit buffer of the list. The views handed out stay valid until the line list is cleared or reassigned.
class LineList {
public:
    std::size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    /// Line `i` (must exist).
    std::string_view operator[](std::size_t i) const
    {
        const std::uint64_t start = starts_[i];
        return {chunks_[start >> 48]->data() + (start & kOffsetMask), lengths_[i]};
    }
    /// Line `index`, or "" outside the list.
    std::string_view At(long long index) const;
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }

    void clear();
    void reserve(std::size_t count);
    void push_back(std::string_view line);
    /// Adds a line that is already in `chunk` (at byte `offset`, `length` bytes) without copying it.
    void PushShared(const TextChunk& chunk, std::size_t offset, std::size_t length);
    void insert(std::size_t pos, std::string_view line);
    void erase(std::size_t pos);
    void erase(std::size_t first, std::size_t last);
    /// Keeps only the lines for which `keep(index, line)` is true, in one pass.
    template <class Predicate>
    void KeepIf(Predicate keep);
    void Set(std::size_t i, std::string_view line);
    /// Puts the first order.size() lines in a new order: line i becomes the line that was at `order[i]` (a
    /// permutation of 0 .. order.size() - 1; the caller checks it). Later lines stay where they are.
    void Reorder(std::span<const int> order);
    /// Moves lines [first, first + count) to stand before line `destination` (numbered before the move).
    void Move(std::size_t first, std::size_t count, std::size_t destination);
    /// Appends `text` at the end of line `i`.
    void AppendTo(std::size_t i, std::string_view text);

    /// Where line `i` lies: its chunk and its byte offset there (for building rows that point into it).
    const TextChunk& ChunkOf(std::size_t i) const { return chunks_[starts_[i] >> 48]; }
    std::size_t OffsetOf(std::size_t i) const { return static_cast<std::size_t>(starts_[i] & kOffsetMask); }

    /// Every line joined with `separator` between them.
    std::string Joined(std::string_view separator) const;
    std::vector<std::string> ToVector() const;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;
        const_iterator(const LineList* list, std::size_t i) : list_(list), i_(i) {}
        std::string_view operator*() const { return (*list_)[i_]; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return i_ == other.i_; }

    private:
        const LineList* list_;
        std::size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    static constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << 48) - 1;
    std::uint64_t Place(std::string_view text);
    std::uint16_t ChunkIndex(const TextChunk& chunk);

    std::vector<TextChunk> chunks_;
    std::shared_ptr<TextBuffer> edit_;  // the buffer new text goes to (also in chunks_)
    std::uint16_t editIndex_ = 0;
    std::vector<std::uint64_t> starts_;  // chunk index in the top 16 bits, byte offset below
    std::vector<std::uint32_t> lengths_;
};

template <class Predicate>
void LineList::KeepIf(Predicate keep)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        if (keep(i, (*this)[i])) {
            starts_[kept] = starts_[i];
            lengths_[kept] = lengths_[i];
            ++kept;
        }
    }
    starts_.resize(kept);
    lengths_.resize(kept);
}

}  // namespace vorlix
