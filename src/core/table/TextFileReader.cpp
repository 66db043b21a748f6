// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/TextFileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>

#include "core/util/FileSystem.h"
#include "core/util/OwnedFile.h"
#include "core/util/TextEncoding.h"

namespace vorlix {
namespace {

enum class Bom { None, Utf8, Utf16Le, Utf16Be };

Bom DetectBom(std::string_view bytes)
{
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return Bom::Utf8;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return Bom::Utf16Le;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return Bom::Utf16Be;
    return Bom::None;
}

// UTF-16 after its byte-order mark to UTF-8; unpaired surrogates become U+FFFD, an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                cp = 0xFFFD;
            }
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

Status ReadFailure(const std::string& fileName, const std::string& reason)
{
    return Status::Error("Exception: " + reason + "\n" + fileName);
}

// Reads up to `limit` bytes of the file (all of it when limit is 0) into a buffer. A file that shrinks while it
// is read gives what was there; one that grows gives its size at the start.
Result<std::shared_ptr<TextBuffer>> ReadBytes(const std::string& fileName, std::size_t limit,
                                              ProgressSink& progress = NullProgress::Instance())
{
    std::error_code ec;
    const std::filesystem::path path(fileName);
    if (std::filesystem::is_directory(path, ec)) return ReadFailure(fileName, "The name is a folder, not a file");
    OwnedFile file(OpenFileForReading(path));
    if (!file) return ReadFailure(fileName, std::strerror(errno));
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size == 0) {
        // No size to go by (a pipe or a special file): read in pieces.
        std::string all;
        char piece[65536];
        for (;;) {
            const std::size_t want = limit == 0 ? sizeof piece : std::min(sizeof piece, limit - all.size());
            if (want == 0) break;
            const std::size_t got = std::fread(piece, 1, want, file.get());
            all.append(piece, got);
            if (got < want) break;
        }
        if (std::ferror(file.get())) return ReadFailure(fileName, std::strerror(errno));
        return TextBuffer::Copy(all);
    }
    std::size_t wanted = static_cast<std::size_t>(size);
    if (limit != 0 && wanted > limit) wanted = limit;
    std::shared_ptr<TextBuffer> buffer;
    try {
        buffer = std::make_shared<TextBuffer>(wanted);
    } catch (const std::bad_alloc&) {
        return ReadFailure(fileName, "Not enough memory to read a file of " + std::to_string(size) + " bytes");
    }
    // Read in pieces, so that a large file reports its progress and can be cancelled.
    constexpr std::size_t kPiece = std::size_t{16} << 20;
    progress.Begin("Reading", static_cast<std::int64_t>(wanted));
    std::size_t done = 0;
    while (done < wanted) {
        const std::size_t got =
            std::fread(buffer->WritableData() + done, 1, std::min(kPiece, wanted - done), file.get());
        if (got == 0) break;
        done += got;
        progress.Advance(static_cast<std::int64_t>(done));
        if (progress.IsCancelled()) return Status::Cancelled(TextFileReader::kCancelled);
    }
    if (std::ferror(file.get())) return ReadFailure(fileName, std::strerror(errno));
    buffer->SetSize(done);
    return buffer;
}

// The buffer with its byte-order mark handled: returns the text and where its first line starts.
std::pair<TextChunk, std::size_t> Decoded(std::shared_ptr<TextBuffer> raw)
{
    switch (DetectBom(raw->view())) {
        case Bom::Utf8:
            return {std::move(raw), 3};
        case Bom::None:
            return {std::move(raw), 0};
        case Bom::Utf16Le:
        case Bom::Utf16Be:
            break;
    }
    // UTF-16 is converted into a text of its own.
    return {TextBuffer::Copy(TextFileReader::DecodeBytes(raw->view())), 0};
}

}  // namespace

std::string TextFileReader::DecodeBytes(std::string_view bytes)
{
    switch (DetectBom(bytes)) {
        case Bom::Utf8:
            return std::string(bytes.substr(3));
        case Bom::Utf16Le:
            return Utf16ToUtf8(bytes.substr(2), false);
        case Bom::Utf16Be:
            return Utf16ToUtf8(bytes.substr(2), true);
        case Bom::None:
            break;
    }
    return std::string(bytes);
}

void TextFileReader::SplitLines(const TextChunk& text, std::size_t from, LineList& lines)
{
    const char* const data = text->data();
    const std::size_t n = text->size();
    const auto next = [&](char c, std::size_t at) {
        const void* hit = at < n ? std::memchr(data + at, c, n - at) : nullptr;
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data) : n;
    };
    lines.reserve(lines.size() + (n - std::min(from, n)) / 64 + 16);
    std::size_t nextLf = next('\n', from);
    std::size_t nextCr = next('\r', from);  // n when the text has no CR at all: then only LF is looked for
    std::size_t start = from;
    while (start < n) {
        if (nextLf < start) nextLf = next('\n', start);
        if (nextCr < start) nextCr = next('\r', start);
        const std::size_t end = std::min(nextLf, nextCr);
        lines.PushShared(text, start, end - start);
        if (end == n) break;
        start = end + 1;
        if (data[end] == '\r' && start < n && data[start] == '\n') ++start;  // CR LF ends one line
    }
}

Status TextFileReader::ReadLines(const std::string& fileName, LineList& lines, ProgressSink& progress)
{
    lines.clear();
    auto raw = ReadBytes(fileName, 0, progress);
    if (!raw) return raw.status();
    try {
        auto [text, from] = Decoded(std::move(raw).value());
        SplitLines(text, from, lines);
    } catch (const std::bad_alloc&) {
        lines.clear();
        return ReadFailure(fileName, "Not enough memory to read the file");
    } catch (const std::length_error& error) {
        lines.clear();
        return ReadFailure(fileName, std::string("The file cannot be read as text: ") + error.what());
    }
    return Status::Ok();
}

Status TextFileReader::ReadFirstLines(const std::string& fileName, int count, LineList& lines)
{
    lines.clear();
    if (count <= 0) return Status::Ok();
    // Enough bytes for `count` lines of 4095 characters with CR LF ends, twice over for UTF-16.
    const std::size_t limit = static_cast<std::size_t>(count) * 4096 * 2 * 2 + 4;
    auto raw = ReadBytes(fileName, limit);
    if (!raw) return raw.status();
    auto [text, from] = Decoded(std::move(raw).value());
    const std::string_view all = text->view();
    std::size_t i = from;
    std::string piece;
    while (static_cast<int>(lines.size()) < count && i < all.size()) {
        piece.clear();
        // Like a text-mode read into a 4096-byte buffer: CR LF reads as LF, at most 4095 characters, LF ends.
        while (i < all.size() && piece.size() < 4095) {
            char c = all[i++];
            if (c == '\r' && i < all.size() && all[i] == '\n') c = all[i++];
            if (c == '\n') break;
            piece += c;
        }
        lines.push_back(piece);
    }
    return Status::Ok();
}

std::string TextFileReader::ReadHead(const std::string& fileName, std::size_t maxBytes)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(fileName), ec)) return {};
    std::string head(maxBytes, '\0');
    std::ifstream in(std::filesystem::path(fileName), std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

}  // namespace vorlix
