// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <string>
#include <string_view>

namespace vorlix {

/// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

/// Text as the files hold it (8-bit bytes) made into UTF-8 for display: valid UTF-8 is returned unchanged,
/// anything else is read as Windows-1252, the code page most of our users' files were written in.
std::string EightBitToUtf8(std::string_view bytes);

/// Windows-1252 bytes as UTF-8 (every byte is converted; the five bytes the code page leaves undefined map to
/// the C1 control characters of the same number, as Windows does).
std::string Cp1252ToUtf8(std::string_view bytes);

/// UTF-8 text made into Windows-1252 where every character has a byte there; characters outside the code page
/// become "?". Used for files that other Windows programs read in their ANSI code page.
std::string Utf8ToCp1252(std::string_view utf8);

/// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

/// Removes a UTF-8 byte-order mark at the start of `text`, if there is one.
std::string_view StripUtf8Bom(std::string_view text);

}  // namespace vorlix
