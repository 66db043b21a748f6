// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/LineSplitter.h"

#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "core/table/AFile.h"
#include "core/table/CellNumber.h"
#include "core/table/LineTokeniser.h"
#include "core/table/TextMatch.h"
#include "core/util/AtomicFileWriter.h"
#include "core/util/FileChecks.h"
#include "core/util/Numbers.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUnreadable = "Unable to read input file!";
constexpr std::size_t kChunk = std::size_t{1} << 20;

// The source's text cut into lines (terminators removed), pointing into `text`.
std::vector<std::string_view> SplitLines(const std::string& text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text.data() + start, stop - start);
        start = next;
    }
    return lines;
}

struct Source {
    std::string text;
    std::vector<std::string_view> lines;  ///< into `text`
    AFile file;
    fs::path folder;

    /// The file name without its extension (the whole name when it has none).
    std::string Stem() const { return file.baseName.empty() ? file.fileName : file.baseName; }
};

// The source read whole; kept on the heap, so that the lines' views into its text stay valid as it is handed on.
Result<std::unique_ptr<Source>> ReadSource(const std::string& name, const std::string& outputDirectory)
{
    auto text = ReadWholeFile(name);
    if (!text) return Status::Error(kUnreadable);
    auto read = std::make_unique<Source>();
    Source& source = *read;
    source.text = std::move(*text);
    source.lines = SplitLines(source.text);
    source.file = AFile(name);
    source.folder = outputDirectory.empty() ? fs::path(name).parent_path() : fs::path(outputDirectory);
    return read;
}

// The header block: the first `count` lines without the empty ones (a line of blanks counts as empty), as one
// trimmed block ended by CR LF; `rewrite` turns each kept line into the text written.
template <class Rewrite>
std::string HeaderBlock(const std::vector<std::string_view>& lines, int count, Rewrite rewrite)
{
    std::string block;
    for (int i = 0; i < count && i < static_cast<int>(lines.size()); ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i)];
        if (TrimBlanks(line).empty()) continue;
        if (!block.empty()) block += "\r\n";
        block += rewrite(line);
    }
    const std::string_view trimmed = TrimBlanks(block);
    return trimmed.empty() ? std::string() : std::string(trimmed) + "\r\n";
}

// An output being gathered: its pieces of text point into the source or into `owned`.
struct Output {
    fs::path path;
    std::string existing;  ///< an earlier file's bytes kept in front (append)
    std::vector<std::string_view> pieces;
    std::deque<std::string> owned;  ///< a deque, so that views into it stay valid as it grows
};

// Writes every output atomically, in order; the first failure ends the work.
Status WriteOutputs(std::deque<Output>& outputs, SplitOutcome& outcome)
{
    for (Output& output : outputs) {
        AtomicFileWriter writer(output.path);
        if (Status status = writer.Open(); !status) return status;
        writer.Write(output.existing);
        // The pieces go out in chunks of about a megabyte: one write call per piece would cost more than the bytes.
        std::string chunk;
        chunk.reserve(kChunk + 4096);
        for (const std::string_view piece : output.pieces) {
            chunk += piece;
            if (chunk.size() >= kChunk) {
                writer.Write(chunk);
                chunk.clear();
            }
        }
        writer.Write(chunk);
        if (Status status = writer.Commit(); !status) return status;
        outcome.files.push_back(output.path.string());
    }
    return Status::Ok();
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

// Keeps one cell of a line as the tokeniser reports it, without building the others.
struct FieldSink {
    std::string_view line;
    int wanted;
    std::string& quoted;  ///< holds the cell when it was quoted (its doubled quotes undone)
    int index = 0;
    std::string_view field;
    void Span(std::size_t start, std::size_t length)
    {
        if (index++ == wanted) field = line.substr(start, length);
    }
    void Text(std::string_view text)
    {
        if (index++ != wanted) return;
        quoted.assign(text);
        field = quoted;
    }
};

// The field `column` of `line` (default tokeniser); "" past the line's fields. Valid until the next call.
std::string_view Field(const LineTokeniser& tokeniser, std::string_view line, int column, std::string& quoted)
{
    FieldSink sink{line, column, quoted, 0, {}};
    tokeniser.Split(line, sink);
    return sink.field;
}

std::string JoinWithout(const std::vector<std::string>& cells, int column)
{
    std::string out;
    bool first = true;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (static_cast<int>(i) == column) continue;
        if (!first) out += ',';
        out += cells[i];
        first = false;
    }
    return out;
}

}  // namespace

std::string FileNamePart(std::string_view value)
{
    std::string out(value);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
            c == '|')
            c = '_';
    }
    if (out == "." || out == "..") out = "_";
    return out;
}

Result<SplitOutcome> SplitFileByLine(const std::string& sourceName, const SplitByLineOptions& options)
{
    if (options.lineColumn < 0) return Status::Error("Choose a correct line field!");
    auto read = ReadSource(sourceName, options.outputDirectory);
    if (!read) return read.status();
    const Source& source = **read;
    const LineTokeniser tokeniser;
    std::vector<std::string> cells;
    std::string quoted;
    const std::string header = HeaderBlock(source.lines, options.headerLines, [&](std::string_view line) {
        if (!options.dropLineField) return std::string(line);
        tokeniser.SplitInto(line, cells);
        return JoinWithout(cells, options.lineColumn);
    });

    std::deque<Output> outputs;              // a deque: outputs never move, so the views into their own text stay valid
    std::map<fs::path, std::size_t> byPath;  // outputs of this split
    int clash = 1;
    Output* current = nullptr;
    std::string previous;
    bool first = true;
    std::int64_t inRun = 0;
    SplitOutcome outcome;
    const fs::path sourcePath(sourceName);
    for (std::size_t i = static_cast<std::size_t>(std::max(options.headerLines, 0)); i < source.lines.size(); ++i) {
        const std::string_view line = source.lines[i];
        const std::string_view value = Field(tokeniser, line, options.lineColumn, quoted);
        if (first || !EqualsIgnoringCase(value, previous)) {
            first = false;
            previous.assign(value);
            inRun = 0;
            const std::string stem = FileNamePart(value);
            fs::path path = source.folder / (stem + "_" + source.file.fileName);
            const auto known = byPath.find(path);
            if (options.append && known != byPath.end()) {
                current = &outputs[known->second];
            } else {
                Output output;
                const bool taken = Exists(path) || known != byPath.end() || SameFile(path, sourcePath);
                if (options.append && taken && !SameFile(path, sourcePath)) {
                    auto bytes = ReadWholeFile(path);
                    if (!bytes) return bytes.status();
                    output.existing = std::move(*bytes);
                } else {
                    while (Exists(path) || byPath.count(path) != 0 || SameFile(path, sourcePath))
                        path = source.folder / (stem + "_" + std::to_string(clash++) + "_" + source.file.fileName);
                    output.pieces.emplace_back(header);
                }
                output.path = path;
                byPath[path] = outputs.size();
                outputs.push_back(std::move(output));
                current = &outputs.back();
            }
        }
        if (options.maxRecordsPerRun > 0 && inRun >= options.maxRecordsPerRun) continue;
        ++inRun;
        ++outcome.records;
        if (options.dropLineField) {
            tokeniser.SplitInto(line, cells);
            current->owned.push_back(JoinWithout(cells, options.lineColumn) + "\r\n");
            current->pieces.emplace_back(current->owned.back());
        } else {
            current->pieces.push_back(line);
            current->pieces.emplace_back("\r\n");
        }
    }
    if (Status status = WriteOutputs(outputs, outcome); !status) return status;
    return outcome;
}

Result<SplitOutcome> SaveRecordsPerLine(const std::string& sourceName, int lineColumn, int headerLines, int maxRecords,
                                        const std::string& outputDirectory)
{
    if (lineColumn < 0) return Status::Error("Choose a correct line field!");
    auto read = ReadSource(sourceName, outputDirectory);
    if (!read) return read.status();
    const Source& source = **read;
    const LineTokeniser tokeniser;
    std::string quoted;
    Output output;
    output.path = source.folder / (source.Stem() + "_100recPerLine" + source.file.extension);
    if (SameFile(output.path, sourceName)) return Status::Error("Error opening file for writing!");
    const std::string header =
        HeaderBlock(source.lines, headerLines, [](std::string_view line) { return std::string(line); });
    output.pieces.emplace_back(header);
    SplitOutcome outcome;
    std::string previous;
    bool first = true;
    int inRun = 0;
    for (std::size_t i = static_cast<std::size_t>(std::max(headerLines, 0)); i < source.lines.size(); ++i) {
        const std::string_view value = Field(tokeniser, source.lines[i], lineColumn, quoted);
        if (first || !EqualsIgnoringCase(value, previous)) {
            first = false;
            previous.assign(value);
            inRun = 0;
        }
        if (inRun++ >= maxRecords) continue;
        output.pieces.push_back(source.lines[i]);
        output.pieces.emplace_back("\r\n");
        ++outcome.records;
    }
    std::deque<Output> outputs;  // a deque: outputs never move, so the views into their own text stay valid
    outputs.push_back(std::move(output));
    if (Status status = WriteOutputs(outputs, outcome); !status) return status;
    return outcome;
}

Result<SplitOutcome> SplitByPointSeparation(const std::string& sourceName, int xColumn, int yColumn, int headerLines,
                                            double threshold, const std::string& outputDirectory, bool replaceExisting,
                                            std::string_view howToReplace)
{
    if (xColumn < 0 || yColumn < 0) return Status::Error("Choose correct X and Y Fields");
    auto read = ReadSource(sourceName, outputDirectory);
    if (!read) return read.status();
    const Source& source = **read;
    const LineTokeniser tokeniser;
    std::vector<std::string> cells;
    const std::string header =
        HeaderBlock(source.lines, headerLines, [](std::string_view line) { return "Line " + std::string(line); });
    std::deque<Output> outputs;  // a deque: outputs never move, so the views into their own text stay valid
    SplitOutcome outcome;
    int line = 10000;
    double previousX = 0;
    double previousY = 0;
    bool havePrevious = false;
    auto number = [](const std::vector<std::string>& row, int col) {
        return col < static_cast<int>(row.size()) ? ParseCellNumber(row[static_cast<std::size_t>(col)]).value_or(0)
                                                  : 0.0;
    };
    for (std::size_t i = static_cast<std::size_t>(std::max(headerLines, 0)); i < source.lines.size(); ++i) {
        tokeniser.SplitInto(source.lines[i], cells);
        const double x = static_cast<float>(number(cells, xColumn));
        const double y = static_cast<float>(number(cells, yColumn));
        double distance = 0;
        if (havePrevious && x != 0 && y != 0 && previousX != 0 && previousY != 0)
            distance = std::hypot(x - previousX, y - previousY);
        havePrevious = true;
        previousX = x;
        previousY = y;
        if (outputs.empty() || distance > threshold) {
            if (!outputs.empty()) line += 10;
            Output output;
            output.path = source.folder / (source.Stem() + "_Line_" + std::to_string(line) + source.file.extension);
            if (SameFile(output.path, sourceName)) return Status::Error("Error opening file for writing!");
            output.pieces.emplace_back(header);
            outputs.push_back(std::move(output));
        }
        Output& output = outputs.back();
        output.owned.push_back(std::to_string(line) + " ");
        output.pieces.emplace_back(output.owned.back());
        output.pieces.push_back(source.lines[i]);
        output.pieces.emplace_back("\r\n");
        ++outcome.records;
    }
    // Every target is checked before the first is written, so a refusal leaves no part of the split behind.
    for (const Output& output : outputs) {
        if (Status target = CheckOutputTarget(output.path, replaceExisting, howToReplace); !target) return target;
    }
    if (Status status = WriteOutputs(outputs, outcome); !status) return status;
    return outcome;
}

}  // namespace vorlix
