// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/LineList.h"

#include <algorithm>
#include <stdexcept>

namespace vorlix {
namespace {
// 1 MiB per edit buffer; a longer line gets a buffer of its own length.
constexpr std::size_t kEditBufferSize = std::size_t{1} << 20;
// At most 0xFFFF chunks keep every chunk index within the 16 bits that starts_ holds above the
// offset.
constexpr std::size_t kMaxChunks = 0xFFFF;
}  // namespace

std::string_view LineList::At(long long index) const
{
    // A negative or past-the-end index returns an empty view rather than indexing the vectors.
    if (index < 0 || static_cast<unsigned long long>(index) >= size()) return {};
    return (*this)[static_cast<std::size_t>(index)];
}

void LineList::clear()
{
    chunks_.clear();
    // Dropping edit_ makes the next Place start a fresh buffer.
    edit_.reset();
    starts_.clear();
    lengths_.clear();
}

void LineList::reserve(std::size_t count)
{
    starts_.reserve(count);
    lengths_.reserve(count);
}

std::uint16_t LineList::ChunkIndex(const TextChunk& chunk)
{
    // The search starts from the newest chunk, which new lines usually share; a chunk already
    // listed keeps its index, so no chunk is listed twice.
    for (std::size_t i = chunks_.size(); i-- > 0;) {
        if (chunks_[i] == chunk) return static_cast<std::uint16_t>(i);
    }
    if (chunks_.size() >= kMaxChunks) {
        // Many small edit buffers: gather every line into one buffer and start over.
        std::vector<std::string> all = ToVector();
        clear();
        for (const std::string& line : all) push_back(line);
        return ChunkIndex(chunk);
    }
    chunks_.push_back(chunk);
    return static_cast<std::uint16_t>(chunks_.size() - 1);
}

std::uint64_t LineList::Place(std::string_view text)
{
    // Lengths are stored as 32-bit values, so this bound keeps them exact.
    if (text.size() > 0xFFFFFFFFULL) throw std::length_error("a line of more than 4 GiB");
    // When there is no edit buffer or Append does not take the text, a new buffer of at least 1
    // MiB holds it at offset 0 and becomes the edit buffer.
    if (!edit_ || !edit_->Append(text)) {
        auto buffer = std::make_shared<TextBuffer>(std::max(kEditBufferSize, text.size()));
        buffer->Append(text);
        const std::uint16_t index = ChunkIndex(buffer);
        edit_ = std::move(buffer);
        editIndex_ = index;
        return (std::uint64_t{editIndex_} << 48) | 0;
    }
    // The text has just been appended, so it starts at the buffer's size minus its own length: a
    // 5-byte line ending a 105-byte buffer starts at 100.
    return (std::uint64_t{editIndex_} << 48) | (edit_->size() - text.size());
}

void LineList::push_back(std::string_view line)
{
    const std::uint64_t start = Place(line);
    starts_.push_back(start);
    lengths_.push_back(static_cast<std::uint32_t>(line.size()));
}

void LineList::PushShared(const TextChunk& chunk, std::size_t offset, std::size_t length)
{
    if (length > 0xFFFFFFFFULL) throw std::length_error("a line of more than 4 GiB");
    const std::uint16_t index = ChunkIndex(chunk);
    starts_.push_back((std::uint64_t{index} << 48) | offset);
    lengths_.push_back(static_cast<std::uint32_t>(length));
}

void LineList::insert(std::size_t pos, std::string_view line)
{
    // A position past the end appends the line.
    pos = std::min(pos, size());
    const std::uint64_t start = Place(line);
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(pos), start);
    lengths_.insert(lengths_.begin() + static_cast<std::ptrdiff_t>(pos), static_cast<std::uint32_t>(line.size()));
}

void LineList::erase(std::size_t pos)
{
    if (pos < size()) erase(pos, pos + 1);
}

void LineList::erase(std::size_t first, std::size_t last)
{
    last = std::min(last, size());
    if (first >= last) return;
    // Only the references go; the text stays in its chunk until the list is cleared.
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(first),
                  starts_.begin() + static_cast<std::ptrdiff_t>(last));
    lengths_.erase(lengths_.begin() + static_cast<std::ptrdiff_t>(first),
                   lengths_.begin() + static_cast<std::ptrdiff_t>(last));
}

void LineList::Set(std::size_t i, std::string_view line)
{
    if (i >= size()) return;
    // The new text goes to the edit buffer and the old text stays in its chunk.
    starts_[i] = Place(line);
    lengths_[i] = static_cast<std::uint32_t>(line.size());
}

void LineList::AppendTo(std::size_t i, std::string_view text)
{
    if (i >= size() || text.empty()) return;
    // The line is copied before Set, because Place can gather and clear every chunk, including the
    // one this view points into.
    std::string joined((*this)[i]);
    joined.append(text);
    Set(i, joined);
}

std::string LineList::Joined(std::string_view separator) const
{
    std::size_t total = 0;
    // One separator is counted per line, one more than is appended, so the text never reallocates.
    for (std::size_t i = 0; i < size(); ++i) total += lengths_[i] + separator.size();
    std::string text;
    text.reserve(total);
    for (std::size_t i = 0; i < size(); ++i) {
        if (i > 0) text.append(separator);
        text.append((*this)[i]);
    }
    return text;
}

std::vector<std::string> LineList::ToVector() const
{
    std::vector<std::string> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) out.emplace_back((*this)[i]);
    return out;
}

void LineList::Reorder(std::span<const int> order)
{
    // The new order is gathered into temporaries, because writing in place would overwrite entries
    // still to be read.
    std::vector<std::uint64_t> starts(order.size());
    std::vector<std::uint32_t> lengths(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        starts[i] = starts_[static_cast<std::size_t>(order[i])];
        lengths[i] = lengths_[static_cast<std::size_t>(order[i])];
    }
    std::copy(starts.begin(), starts.end(), starts_.begin());
    std::copy(lengths.begin(), lengths.end(), lengths_.begin());
}

void LineList::Move(std::size_t first, std::size_t count, std::size_t destination)
{
    if (count == 0 || first + count > size() || destination > size()) return;
    // A destination inside the block or just after it would leave every line where it stands.
    if (destination >= first && destination <= first + count) return;
    const auto rotate = [&](auto& list) {
        // With lines A B C D E F, first=1, count=2 and destination=5, the else branch rotates B C
        // D E into D E B C, giving A D E B C F.
        if (destination < first) {
            std::rotate(list.begin() + static_cast<std::ptrdiff_t>(destination),
                        list.begin() + static_cast<std::ptrdiff_t>(first),
                        list.begin() + static_cast<std::ptrdiff_t>(first + count));
        } else {
            std::rotate(list.begin() + static_cast<std::ptrdiff_t>(first),
                        list.begin() + static_cast<std::ptrdiff_t>(first + count),
                        list.begin() + static_cast<std::ptrdiff_t>(destination));
        }
    };
    // Both vectors are rotated alike, so each start stays paired with its length.
    rotate(starts_);
    rotate(lengths_);
}

}  // namespace vorlix
