// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/table/AFile.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/OwnedFile.h"
#include "core/util/Progress.h"

namespace vorlix {

class StringGrid;

/// A buffered line reader and writer. Reading works like a C text stream read into a 4096-byte buffer: CR LF
/// reads as LF, and one read takes at most 4095 characters, so a longer line arrives as several consecutive
/// "lines". The byte offset at which each line starts is remembered so that callers can go back to it.
/// Writing replaces the file atomically (on Close) unless it appends.
class MyFile {
public:
    static constexpr std::size_t kBufferSize = 4096;

    explicit MyFile(std::string fileName);
    ~MyFile();
    MyFile(const MyFile&) = delete;
    MyFile& operator=(const MyFile&) = delete;

    std::string fileName;
    AFile parts;
    std::vector<std::string> fields;          ///< the current line split into fields (default rule)
    std::vector<std::string> previousFields;  ///< the fields of the line before
    std::int32_t linesRead = 0;               ///< successful reads
    std::int32_t lineNumber = 0;              ///< 1-based number of the line last attempted
    /// Byte offset at which each line read starts: entry n - 1 is the start of line n.
    std::vector<std::int64_t> lineOffsets;
    /// The offset of line `number` (1-based), or -1 when it was not read.
    std::int64_t LineOffset(std::int32_t number) const;

    bool OpenRead();
    /// Opens for writing: appends to the file when `append`, else writes a new file that replaces the old one
    /// when Close succeeds.
    bool OpenWrite(bool append);
    /// Reads the next line; false at the end of the file. With `split`, the fields move to `previousFields` and
    /// the line is split into `fields`.
    bool ReadLine(bool split);
    /// Field `i`; i = -1 gives all fields joined by line breaks; "" outside the list.
    std::string Field(int i) const;
    float FieldAsFloat(int i, float fallback) const;
    float PreviousFieldAsFloat(int i, float fallback) const;
    /// The current fields except field `i` joined by ","; the current line when `i` is not a field index; either
    /// cut at the first line feed.
    std::string LineWithout(int i) const;
    /// The text read by the last ReadLine, with a line feed at its end.
    std::string CurrentLine() const;
    std::string_view Buffer() const { return {buffer_.data(), bufferLength_}; }
    bool Write(std::string_view text);
    /// Writes the text and a line break (CR LF, as the program's files have).
    bool WriteLine(std::string_view text);
    /// Closes the file; for a new file written, this is when it replaces the old one. False when that failed.
    bool Close();

    /// Reads every line with splitting into the grid, one row each; the grid's column count follows the widest
    /// line so far and its row count the line number. Returns the number of rows written.
    int LoadIntoGrid(StringGrid& grid, ProgressSink& progress = NullProgress::Instance());
    /// Distance between the coordinates in columns colX, colY of the current and the previous line; 0 when fewer
    /// than two lines were read or any of the four values is 0.
    double DistanceFromPrevious(int colX, int colY) const;

private:
    bool Refill();

    OwnedFile in_;
    std::unique_ptr<AtomicFileWriter> writer_;
    OwnedFile appendFile_;
    std::vector<char> input_;  // raw bytes read ahead from the file
    std::size_t inputPos_ = 0;
    std::int64_t inputOffset_ = 0;  // file offset of input_[0]
    bool inputEnded_ = false;
    std::array<char, kBufferSize> buffer_{};
    std::size_t bufferLength_ = 0;
};

}  // namespace vorlix
