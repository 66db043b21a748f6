// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/table/LineList.h"
#include "core/util/Progress.h"
#include "core/util/Result.h"

namespace vorlix {

/// Reads text files into lines. The bytes stay as the file holds them (no change of code page), with two
/// exceptions: a UTF-8 byte-order mark is dropped, and a file that starts with a UTF-16 byte-order mark is
/// converted to UTF-8. Lines end at CR LF, LF or CR; a line break at the very end does not start another line.
class TextFileReader {
public:
    /// Caption of the box that shows a read failure.
    static constexpr const char* kProblemCaption = "Problem Reading File";

    /// What a load that was cancelled through its progress sink returns.
    static constexpr const char* kCancelled = "Loading cancelled";

    /// Reads the whole file into `lines` (replacing them); the lines point into one buffer holding the file.
    /// Fails with "Exception: <reason>\n<file name>" (or kCancelled); `lines` is then empty. Reports the bytes
    /// read to `progress`.
    static Status ReadLines(const std::string& fileName, LineList& lines,
                            ProgressSink& progress = NullProgress::Instance());

    /// Splits `text` into lines (CR LF, LF or CR) that point into it.
    static void SplitLines(const TextChunk& text, std::size_t from, LineList& lines);

    /// Turns raw file bytes into the text the table keeps: byte-order marks handled as described above.
    static std::string DecodeBytes(std::string_view bytes);

    /// The first `count` lines as the 4096-byte line reader returns them: at most 4095 characters each (a longer
    /// line arrives as several), ending at LF or CR LF. Used for the ten-line header load.
    static Status ReadFirstLines(const std::string& fileName, int count, LineList& lines);

    /// Up to the first `maxBytes` bytes of a regular file, as they are; empty for anything else (a folder, a
    /// pipe: nothing that could block) or when the file cannot be read. Used to tell file formats apart.
    static std::string ReadHead(const std::string& fileName, std::size_t maxBytes = 4096);
};

}  // namespace vorlix
