// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/LineTokeniser.h"

namespace vorlix {

// Fills separator_ from the mode so that the scalar scan in NextSeparator can test a byte with one
// lookup; the SSE path tests delimiter_ and mode_ directly, so the two must keep agreeing.
LineTokeniser::LineTokeniser(LoadMode mode, char customDelimiter) : mode_(mode)
{
    switch (mode) {
        case LoadMode::Tab:
            delimiter_ = '\t';
            break;
        case LoadMode::Custom:
            delimiter_ = customDelimiter;
            break;
        case LoadMode::Default:
        case LoadMode::StrictComma:
            delimiter_ = ',';
            break;
    }
    separator_[static_cast<unsigned char>(delimiter_)] = true;
    if (mode == LoadMode::Default) {
        // Codes 1 to 32 separate only in default mode, so there "a b" gives two cells, while in
        // tab mode the blank stays inside the cell.
        for (int c = 1; c <= 32; ++c) separator_[static_cast<std::size_t>(c)] = true;
    }
}

// When several flags are set, tab wins; custom with an empty delimiter text falls back to default
// mode rather than failing.
LineTokeniser LineTokeniser::FromFlags(bool tabDelimited, bool strictComma, bool customDelimited,
                                       std::string_view customDelimiter)
{
    if (tabDelimited) return LineTokeniser(LoadMode::Tab);
    if (strictComma) return LineTokeniser(LoadMode::StrictComma);
    if (customDelimited && !customDelimiter.empty()) return LineTokeniser(LoadMode::Custom, customDelimiter.front());
    return LineTokeniser(LoadMode::Default);
}

namespace {

// Counts cells without building any strings; a quoted cell with doubled quotes (Text) counts once,
// just like a plain piece (Span).
struct CountingSink {
    std::size_t cells = 0;
    void Span(std::size_t, std::size_t) { ++cells; }
    void Text(std::string_view) { ++cells; }
};

// Holds the line so Span offsets can be turned into copies, and writes into the caller's vector by
// reference.
struct StringSink {
    std::string_view line;
    std::vector<std::string>& cells;
    void Span(std::size_t start, std::size_t length) { cells.emplace_back(line.substr(start, length)); }
    void Text(std::string_view text) { cells.emplace_back(text); }
};

}  // namespace

std::vector<std::string> LineTokeniser::Split(std::string_view line) const
{
    std::vector<std::string> cells;
    SplitInto(line, cells);
    return cells;
}

void LineTokeniser::SplitInto(std::string_view line, std::vector<std::string>& cells) const
{
    // clear keeps the vector's capacity, which is what lets a caller reuse it line after line.
    cells.clear();
    StringSink sink{line, cells};
    Split(line, sink);
}

std::size_t LineTokeniser::CountCells(std::string_view line) const
{
    CountingSink sink;
    Split(line, sink);
    return sink.cells;
}

}  // namespace vorlix
