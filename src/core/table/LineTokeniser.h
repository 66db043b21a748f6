// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorlix {

/// The four ways a line is split into cells.
enum class LoadMode {
    Default,      ///< "," separates, and so does any run of characters with codes 1 to 32
    Tab,          ///< tab separates; blanks stay inside cells
    StrictComma,  ///< "," separates; blanks stay inside cells
    Custom,       ///< a chosen character separates; blanks stay inside cells
};

/// Splits one line of delimited text into cells, by the rule every loader of the program uses:
/// - in default mode, leading characters with codes 1 to 32 are skipped;
/// - a cell that starts with a double quote runs to the next double quote that is not doubled (a doubled one
///   stands for one quote), and the quotes are removed; text after the closing quote that is not a separator
///   becomes a cell of its own; a quote that is never closed takes the rest of the line;
/// - any other cell runs to the next separator (default mode: the delimiter or a code 1 to 32; other modes: the
///   delimiter);
/// - in default mode, blanks after a cell are skipped; a delimiter that is the last character of the line adds an
///   empty cell; the delimiter is passed (in default mode with the blanks after it).
/// So in default mode "a,,b" gives three cells and "a  b" two, while in tab mode two tabs give an empty cell.
///
/// A line gives at most kMaxCells cells; the rest of a longer line is not split (Split reports it).
class LineTokeniser {
public:
    static constexpr std::size_t kMaxCells = std::size_t{1} << 20;

    explicit LineTokeniser(LoadMode mode = LoadMode::Default, char customDelimiter = ',');
    /// The mode the table's delimiter flags select, tested in the order tab, strict comma, custom (custom only
    /// with a non-empty delimiter text, whose first character is used).
    static LineTokeniser FromFlags(bool tabDelimited, bool strictComma, bool customDelimited,
                                   std::string_view customDelimiter);

    LoadMode mode() const { return mode_; }
    char delimiter() const { return delimiter_; }

    /// Splits `line`, reporting each cell to `sink`: `sink.Span(start, length)` for a cell that is a piece of the
    /// line as it stands, `sink.Text(text)` for a quoted cell whose doubled quotes were undone. Returns false when
    /// the line had more than kMaxCells cells (the first kMaxCells were reported).
    template <class Sink>
    bool Split(std::string_view line, Sink& sink) const;

    /// The cells of `line` as strings.
    std::vector<std::string> Split(std::string_view line) const;
    /// The same into `cells`, replacing what it held but keeping its room (for splitting line after line).
    void SplitInto(std::string_view line, std::vector<std::string>& cells) const;
    /// The number of cells Split reports for `line` (at most kMaxCells).
    std::size_t CountCells(std::string_view line) const;

private:
    bool IsSeparator(unsigned char c) const { return separator_[c]; }
    /// Position of the first separator in data[i, n), or n.
    std::size_t NextSeparator(const unsigned char* data, std::size_t i, std::size_t n) const;
    bool IsBlank(unsigned char c) const { return mode_ == LoadMode::Default && c >= 1 && c <= 32; }

    LoadMode mode_;
    char delimiter_;
    std::array<bool, 256> separator_{};
};

inline std::size_t LineTokeniser::NextSeparator(const unsigned char* data, std::size_t i, std::size_t n) const
{
#if defined(__SSE2__)
    // Sixteen bytes at a time: the delimiter, and in default mode any byte 1..32 (as signed bytes, 1..32 are
    // those greater than 0 and less than 33).
    const __m128i delimiter = _mm_set1_epi8(static_cast<char>(delimiter_));
    const __m128i zero = _mm_setzero_si128();
    const __m128i space = _mm_set1_epi8(33);
    const bool blanks = mode_ == LoadMode::Default;
    while (i + 16 <= n) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        __m128i hit = _mm_cmpeq_epi8(bytes, delimiter);
        if (blanks) hit = _mm_or_si128(hit, _mm_and_si128(_mm_cmpgt_epi8(bytes, zero), _mm_cmplt_epi8(bytes, space)));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
        i += 16;
    }
#endif
    while (i < n && !IsSeparator(data[i])) ++i;
    return i;
}

template <class Sink>
bool LineTokeniser::Split(std::string_view line, Sink& sink) const
{
    const auto* const data = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    const auto delimiter = static_cast<unsigned char>(delimiter_);
    const bool skipBlanks = mode_ == LoadMode::Default;
    std::size_t cells = 0;
    std::size_t i = 0;
    if (skipBlanks) {
        while (i < n && IsBlank(data[i])) ++i;
    }
    std::string unquoted;
    while (i < n) {
        if (cells == kMaxCells) return false;
        if (data[i] == '"') {
            // A quoted cell: up to the next quote that is not doubled.
            const std::size_t start = i + 1;
            std::size_t j = start;
            bool doubled = false;
            while (j < n) {
                if (data[j] == '"') {
                    if (j + 1 < n && data[j + 1] == '"') {
                        doubled = true;
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (doubled) {
                unquoted.clear();
                for (std::size_t k = start; k < j; ++k) {
                    unquoted += static_cast<char>(data[k]);
                    if (data[k] == '"') ++k;  // the second quote of a pair
                }
                sink.Text(unquoted);
            } else {
                sink.Span(start, j - start);
            }
            i = j < n ? j + 1 : n;
        } else {
            const std::size_t start = i;
            i = NextSeparator(data, i, n);
            sink.Span(start, i - start);
        }
        ++cells;
        if (skipBlanks) {
            while (i < n && IsBlank(data[i])) ++i;
        }
        if (i < n && data[i] == delimiter) {
            if (i == n - 1) {
                if (cells == kMaxCells) return false;
                sink.Span(n, 0);
                ++cells;
            }
            ++i;
            if (skipBlanks) {
                while (i < n && IsBlank(data[i])) ++i;
            }
        }
    }
    return true;
}

}  // namespace vorlix
