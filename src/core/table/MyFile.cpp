// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/MyFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/table/CellNumber.h"
#include "core/table/LineTokeniser.h"
#include "core/table/StringGrid.h"
#include "core/util/FileSystem.h"

namespace vorlix {
namespace {
// The number of bytes each Refill asks fread for.
constexpr std::size_t kReadAhead = 1 << 16;

// An index outside the list, or a cell that is not a number, gives `fallback`.
float FieldNumber(const std::vector<std::string>& list, int i, float fallback)
{
    if (i < 0 || i >= static_cast<int>(list.size())) return fallback;
    const auto value = ParseCellNumber(list[static_cast<std::size_t>(i)]);
    return value ? static_cast<float>(*value) : fallback;
}

// Drops everything from the first LF on, so LineWithout never returns the line end.
std::string CutAtLineFeed(std::string text)
{
    const std::size_t lf = text.find('\n');
    if (lf != std::string::npos) text.resize(lf);
    return text;
}
}  // namespace

// parts is built from fileName after the move, which works only while fileName is declared before
// parts.
MyFile::MyFile(std::string name) : fileName(std::move(name)), parts(fileName) {}

MyFile::~MyFile() = default;

bool MyFile::OpenRead()
{
    Close();
    fields.clear();
    previousFields.clear();
    lineNumber = 0;
    linesRead = 0;
    lineOffsets.clear();
    in_.reset(OpenFileForReading(std::filesystem::path(AFile::NativePath(fileName))));
    input_.clear();
    inputPos_ = 0;
    inputOffset_ = 0;
    inputEnded_ = false;
    return in_ != nullptr;
}

// With append, bytes go straight to the existing file; otherwise they go through an
// AtomicFileWriter that Close commits.
bool MyFile::OpenWrite(bool append)
{
    Close();
    fields.clear();
    previousFields.clear();
    lineNumber = 0;
    lineOffsets.clear();
    const std::string native = AFile::NativePath(fileName);
    if (append) {
        appendFile_.reset(std::fopen(native.c_str(), "ab"));
        return appendFile_ != nullptr;
    }
    writer_ = std::make_unique<AtomicFileWriter>(std::filesystem::path(native));
    if (!writer_->Open()) {
        writer_.reset();
        return false;
    }
    return true;
}

// Drops the bytes already consumed and adds their count to inputOffset_, so that inputOffset_ +
// inputPos_ stays the file position of the next byte. A read of 0 bytes, at the end or on an
// error, sets inputEnded_ and stops every later read.
bool MyFile::Refill()
{
    if (inputEnded_ || !in_) return false;
    inputOffset_ += static_cast<std::int64_t>(inputPos_);
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(inputPos_));
    inputPos_ = 0;
    const std::size_t old = input_.size();
    input_.resize(old + kReadAhead);
    const std::size_t got = std::fread(input_.data() + old, 1, kReadAhead, in_.get());
    input_.resize(old + got);
    if (got == 0) inputEnded_ = true;
    return got > 0;
}

// lineNumber and lineOffsets advance even on the failing call at the end of the file. For a file
// of two lines, the third call returns false with lineNumber 3 and linesRead 2. A line longer than
// kBufferSize - 1 bytes is cut there, and its rest is read as the next line.
bool MyFile::ReadLine(bool split)
{
    if (!in_) return false;
    ++lineNumber;
    lineOffsets.push_back(inputOffset_ + static_cast<std::int64_t>(inputPos_));
    bufferLength_ = 0;
    while (bufferLength_ < kBufferSize - 1) {
        if (inputPos_ >= input_.size() && !Refill()) break;
        char c = input_[inputPos_++];
        if (c == '\r') {
            // CR LF reads as LF (look one byte ahead, across a refill if need be).
            if (inputPos_ >= input_.size()) Refill();
            if (inputPos_ < input_.size() && input_[inputPos_] == '\n') c = input_[inputPos_++];
        }
        buffer_[bufferLength_++] = c;
        if (c == '\n') break;
    }
    if (bufferLength_ == 0) return false;
    ++linesRead;
    // Without split, fields still holds the last line that was split.
    if (split) {
        // The two lists trade places, so that splitting line after line reuses their room.
        static const LineTokeniser kTokeniser;
        // After the swap, previousFields holds the last line that was split, which is what
        // DistanceFromPrevious compares against.
        fields.swap(previousFields);
        kTokeniser.SplitInto(Buffer(), fields);
    }
    return true;
}

// number is 1-based, so LineOffset(1) is 0 for a freshly opened file; any number outside the
// recorded lines gives -1.
std::int64_t MyFile::LineOffset(std::int32_t number) const
{
    if (number < 1 || number > static_cast<std::int32_t>(lineOffsets.size())) return -1;
    return lineOffsets[static_cast<std::size_t>(number) - 1];
}

// -1 joins every field with LF; any other index outside the list gives an empty string.
std::string MyFile::Field(int i) const
{
    if (i == -1) {
        std::string all;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k > 0) all += '\n';
            all += fields[k];
        }
        return all;
    }
    if (i < 0 || i >= static_cast<int>(fields.size())) return {};
    return fields[static_cast<std::size_t>(i)];
}

float MyFile::FieldAsFloat(int i, float fallback) const
{
    return FieldNumber(fields, i, fallback);
}

float MyFile::PreviousFieldAsFloat(int i, float fallback) const
{
    return FieldNumber(previousFields, i, fallback);
}

// For the fields a, b and c with i = 1 it gives "a,c". An index outside the list gives the line as
// read, cut before its LF.
std::string MyFile::LineWithout(int i) const
{
    if (i < 0 || i >= static_cast<int>(fields.size())) return CutAtLineFeed(std::string(Buffer()));
    std::string line;
    bool first = true;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (static_cast<int>(k) == i) continue;
        if (!first) line += ',';
        line += fields[k];
        first = false;
    }
    return CutAtLineFeed(std::move(line));
}

// Adds an LF when the line lacks one, for example the last line of a file with no line end.
std::string MyFile::CurrentLine() const
{
    std::string line(Buffer());
    if (line.empty() || line.back() != '\n') line += '\n';
    return line;
}

bool MyFile::Write(std::string_view text)
{
    if (writer_) return writer_->Write(text);
    if (appendFile_) return std::fwrite(text.data(), 1, text.size(), appendFile_.get()) == text.size();
    return false;
}

// Output lines always end in CR LF, whatever ending the input used.
bool MyFile::WriteLine(std::string_view text)
{
    return Write(text) && Write("\r\n");
}

// Returns false when fclose or the commit fails; reading has nothing to fail, so the input is
// simply released.
bool MyFile::Close()
{
    bool ok = true;
    in_.reset();
    if (appendFile_) ok = std::fclose(appendFile_.release()) == 0;
    if (writer_) {
        ok = writer_->Commit().ok();
        writer_.reset();
    }
    return ok;
}

int MyFile::LoadIntoGrid(StringGrid& grid, ProgressSink& progress)
{
    if (!OpenRead()) return 0;
    const std::int64_t total = static_cast<std::int64_t>(parts.Size());
    progress.Begin("Loading", total);
    ProgressTicker ticker(progress, 1 << 20);
    int widest = grid.ColCount();
    int rows = 0;
    std::vector<std::string_view> views;
    while (ReadLine(true)) {
        const int width = static_cast<int>(fields.size());
        if (width > widest) widest = width;
        if (widest != grid.ColCount() || lineNumber > grid.RowCount()) {
            const int rowsWanted = std::max(lineNumber, grid.RowCount() + grid.RowCount() / 2);
            grid.SetSize(widest, std::max(grid.RowCount(), rowsWanted));
        }
        views.assign(fields.begin(), fields.end());
        grid.SetRowCells(lineNumber - 1, views);
        rows = lineNumber;
        // Progress is measured in bytes read. A cancel stops the loop, and the rows loaded so far
        // are kept.
        if (!ticker.Tick(inputOffset_ + static_cast<std::int64_t>(inputPos_))) break;
    }
    grid.SetRowCount(rows);
    Close();
    return rows;
}

// Gives 0 before two lines have been read, and also when any coordinate is 0 or unreadable, since
// those fall back to 0; such points never count as apart.
double MyFile::DistanceFromPrevious(int colX, int colY) const
{
    if (linesRead < 2) return 0;
    const double x = FieldAsFloat(colX, 0);
    const double y = FieldAsFloat(colY, 0);
    const double px = PreviousFieldAsFloat(colX, 0);
    const double py = PreviousFieldAsFloat(colY, 0);
    if (x == 0 || y == 0 || px == 0 || py == 0) return 0;
    return std::hypot(x - px, y - py);
}

}  // namespace vorlix
