// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/TextBuffer.h"

#include <cstring>

namespace vorlix {

// The kReadAhead bytes past capacity are allocated here and zeroed below; bytes between size and
// capacity are left as allocated.
TextBuffer::TextBuffer(std::size_t capacity)
    : data_(std::make_unique_for_overwrite<char[]>(capacity + kReadAhead)), capacity_(capacity)
{
    std::memset(data_.get() + capacity, 0, kReadAhead);
}

std::shared_ptr<TextBuffer> TextBuffer::Copy(std::string_view text)
{
    // The buffer is sized exactly to the text, so after this Append it is full and any further
    // Append of non-empty text returns false.
    auto buffer = std::make_shared<TextBuffer>(text.size());
    buffer->Append(text);
    return buffer;
}

bool TextBuffer::Append(std::string_view text)
{
    // size_ never exceeds capacity_ (this check and SetSize's clamp keep it so), so the
    // subtraction cannot wrap.
    if (text.size() > capacity_ - size_) return false;
    if (!text.empty()) std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
    return true;
}

}  // namespace vorlix
