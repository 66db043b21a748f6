// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/grids/ErMapperHeader.h"

#include <algorithm>
#include <cmath>

#include "core/table/TextMatch.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

// Tests for exactly the six ASCII whitespace characters, independent of locale.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Walks the text once with the cursor pos_. Run keeps a stack of open block names and emits each
// key with its dotted block path.
class HeaderScanner {
public:
    explicit HeaderScanner(std::string_view text) : text_(text) {}

    Result<std::vector<std::pair<std::string, std::string>>> Run()
    {
        std::vector<std::string> blocks;
        std::vector<std::pair<std::string, std::string>> entries;
        // Each pass reads a name, then either "= value" (an entry) or a second word, which must be
        // Begin or End.
        while (SkipBlanksAndComments()) {
            const std::string name = Word();
            if (name.empty()) return Fail("unexpected character");
            SkipInlineBlanks();
            if (Peek() == '=') {
                ++pos_;
                Result<std::string> value = ValueText();
                if (!value) return value.status();
                std::string path;
                // Builds the dotted path from the stack. A key NrOfLines inside DatasetHeader and
                // RasterInfo blocks becomes "DatasetHeader.RasterInfo.NrOfLines".
                for (const std::string& block : blocks) path += block + ".";
                entries.emplace_back(path + name, std::move(value).value());
                continue;
            }
            const std::string keyword = Word();
            if (EqualsIgnoringCase(keyword, "begin")) {
                blocks.push_back(name);
            } else if (EqualsIgnoringCase(keyword, "end")) {
                // End must name the innermost open block (case ignored); a mismatch or a stray End
                // fails at that line.
                if (blocks.empty() || !EqualsIgnoringCase(blocks.back(), name))
                    return Fail("\"" + name + " End\" without its Begin");
                blocks.pop_back();
            } else {
                return Fail("\"" + name + "\" is neither a block nor a key");
            }
        }
        // Blocks still open at the end of the text fail, naming the innermost one.
        if (!blocks.empty()) return Fail("block \"" + blocks.back() + "\" is not ended");
        return entries;
    }

private:
    Status Fail(const std::string& why) const { return FailAt(Line(), why); }
    static Status FailAt(int line, const std::string& why)
    {
        return Status::ErrorAtLine(line, "line " + std::to_string(line) + ": " + why);
    }

    int Line() const
    {
        // Counts the line ends before the cursor. This costs a scan from the start of the text,
        // but it is only called for errors and at the start of quoted or braced values.
        return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(pos_), '\n'));
    }
    // Returns '\0' at the end of the text, so the checks for '=', '"' and '{' simply fail there.
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    // Skips blanks, line ends and comments; false at the end of the text.
    bool SkipBlanksAndComments()
    {
        while (pos_ < text_.size()) {
            if (IsSpace(text_[pos_])) {
                ++pos_;
            } else if (text_[pos_] == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else {
                return true;
            }
        }
        return false;
    }

    // Stops at a line end, so a key and its "=" must share a line.
    void SkipInlineBlanks()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    // Stops at whitespace, '=' or '#', so "Xdimension=5" yields "Xdimension". It returns an empty
    // word when the cursor sits on one of those characters.
    std::string Word()
    {
        SkipInlineBlanks();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsSpace(text_[pos_]) && text_[pos_] != '=' && text_[pos_] != '#') ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // A quoted string starting at the opening quote; escapes \" and \\ stand for the character.
    Result<std::string> Quoted()
    {
        // The line is taken at the opening quote, so an unclosed quote is reported where it began.
        const int line = Line();
        std::string out;
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '\\' && pos_ < text_.size()) {
                out += text_[pos_++];
            } else if (c == '"') {
                return out;
            } else {
                out += c;
            }
        }
        return FailAt(line, "a quoted text is not closed");
    }

    // Reads one of three value forms: a quoted string, a braced list that may span lines, or the
    // plain rest of the line up to a '#'.
    Result<std::string> ValueText()
    {
        SkipInlineBlanks();
        if (Peek() == '"') {
            Result<std::string> quoted = Quoted();
            // Anything after the closing quote on that line is discarded.
            SkipRestOfLine();
            return quoted;
        }
        if (Peek() == '{') {
            const int line = Line();
            ++pos_;
            std::string out;
            // Inside braces, comments are dropped, quoted parts are added without their quotes,
            // and each whitespace character becomes one space. "{ 1 2\n 3 }" gives "1 2  3".
            while (pos_ < text_.size() && text_[pos_] != '}') {
                const char c = text_[pos_];
                if (c == '#') {
                    while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
                } else if (c == '"') {
                    Result<std::string> quoted = Quoted();
                    if (!quoted) return quoted;
                    out += quoted.value();
                } else {
                    out += IsSpace(c) ? ' ' : c;
                    ++pos_;
                }
            }
            // An unmatched "{" is reported at the line where it opened.
            if (pos_ >= text_.size()) return FailAt(line, "a \"{\" is not closed");
            ++pos_;
            SkipRestOfLine();
            return std::string(TrimBlanks(out));
        }
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '#') ++pos_;
        // A plain value is trimmed, so "CellType = IEEE4ByteReal # type" gives "IEEE4ByteReal".
        std::string value(TrimBlanks(text_.substr(start, pos_ - start)));
        SkipRestOfLine();
        return value;
    }

    void SkipRestOfLine()
    {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

Result<ErMapperHeader> ErMapperHeader::Parse(std::string_view text)
{
    // Any scan failure passes through with its line number unchanged.
    auto entries = HeaderScanner(text).Run();
    if (!entries) return entries.status();
    ErMapperHeader header;
    header.entries_ = std::move(entries).value();
    return header;
}

std::optional<std::string> ErMapperHeader::Value(std::string_view path) const
{
    // The key itself, or its last parts after a dot, without regard to case.
    for (const auto& [key, value] : entries_) {
        // A suffix match needs a '.' right before it, so the path "Xdimension" finds
        // "CellInfo.Xdimension" but not "MyXdimension". Entries are scanned in file order and the
        // first match wins.
        if (EqualsIgnoringCase(key, path) ||
            (key.size() > path.size() && key[key.size() - path.size() - 1] == '.' &&
             EqualsIgnoringCase(std::string_view(key).substr(key.size() - path.size()), path)))
            return value;
    }
    return std::nullopt;
}

std::optional<double> ErMapperHeader::Number(std::string_view path) const
{
    const std::optional<std::string> text = Value(path);
    // A key that is missing and a value that is not a number both give nothing.
    return text ? ParseErMapperAngleOrNumber(*text) : std::nullopt;
}

std::optional<double> ParseErMapperAngleOrNumber(std::string_view text)
{
    text = TrimBlanks(text);
    // Text without a colon is read as a plain decimal number.
    if (text.find(':') == std::string_view::npos) return ParseDecimalNumber(text);
    // The sign is taken from the text, so "-0:30" still gives -0.5; each part then adds its
    // absolute value.
    const bool negative = !text.empty() && text.front() == '-';
    double total = 0.0;
    double unit = 1.0;
    std::size_t start = 0;
    // Each part is divided by a growing power of 60. "143:35:46.5" gives 143 + 35/60 + 46.5/3600 =
    // 143.59625.
    for (int part = 0; part < 3 && start <= text.size(); ++part) {
        const std::size_t colon = text.find(':', start);
        const std::string_view piece =
            text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
        const std::optional<double> value = ParseDecimalNumber(piece);
        // A part that is not a number, such as "10:x", makes the whole value nothing.
        if (!value) return std::nullopt;
        total += std::abs(*value) / unit;
        unit *= 60.0;
        if (colon == std::string_view::npos) break;
        start = colon + 1;
        if (part == 2) return std::nullopt;  // more than three parts
    }
    return negative ? -total : total;
}

}  // namespace vorlix
