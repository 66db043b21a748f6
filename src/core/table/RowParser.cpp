// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/RowParser.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "core/table/Workers.h"

namespace vorlix {
namespace {

// A block closes at 16384 lines or 4 MiB of text, whichever comes first. Threads are used only
// when the range holds at least 2 MiB.
constexpr std::size_t kLinesPerBlock = 16384;
constexpr std::size_t kBytesPerBlock = std::size_t{4} << 20;
constexpr std::size_t kBytesForThreads = std::size_t{2} << 20;

// This passes the tokeniser's cells straight on to the builder, as spans into the line or as text
// of their own.
struct BlockSink {
    RowBlock::Builder& builder;
    void Span(std::size_t start, std::size_t length) { builder.AddSpan(start, length); }
    void Text(std::string_view text) { builder.AddText(text); }
};

struct BlockResult {
    std::shared_ptr<const RowBlock> block;
    int widest = 0;
    // This is the index in `lines` of the first line whose Split returned false, or -1 when there
    // is none.
    long long firstCutLine = -1;
};

BlockResult ParseBlock(const LineList& lines, std::size_t first, std::size_t last, const LineTokeniser& tokeniser)
{
    BlockResult result;
    RowBlock::Builder builder;
    BlockSink sink{builder};
    // Room for the cells, estimated from the first lines of the block, so that the cell array is neither
    // reallocated nor trimmed (each would copy it) in the common case of regular rows.
    std::size_t sampleCells = 0;
    std::size_t sampleBytes = 0;
    std::size_t bytes = 0;
    // The cell density is sampled from at most the first 64 lines of the block.
    const std::size_t sampleEnd = std::min(last, first + 64);
    for (std::size_t i = first; i < last; ++i) {
        bytes += lines[i].size();
        if (i < sampleEnd) {
            sampleCells += tokeniser.CountCells(lines[i]);
            sampleBytes += lines[i].size();
        }
    }
    const double perByte = sampleBytes ? static_cast<double>(sampleCells) / static_cast<double>(sampleBytes) : 0.0;
    // For example, 640 cells in 6400 sampled bytes give 0.1 per byte. A 1,000,000-byte block then
    // reserves 103000 + 64 + 16 cells.
    builder.Reserve(last - first,
                    static_cast<std::size_t>(perByte * static_cast<double>(bytes) * 1.03) + (sampleEnd - first) + 16);
    for (std::size_t i = first; i < last; ++i) {
        const std::string_view line = lines[i];
        builder.BeginRow(lines.ChunkOf(i), lines.OffsetOf(i), line.size());
        if (!tokeniser.Split(line, sink) && result.firstCutLine < 0) result.firstCutLine = static_cast<long long>(i);
        // The width is read before EndRow, while the row's cells are still counted by the builder.
        result.widest = std::max(result.widest, static_cast<int>(builder.CurrentCellCount()));
        builder.EndRow();
    }
    result.block = builder.Finish();
    return result;
}

}  // namespace

unsigned RowParser::WorkerCount()
{
    const unsigned hardware = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0, which the clamp turns into 1. At most 4 workers are used.
    return std::clamp(hardware, 1U, 4U);
}

RowParser::Outcome RowParser::Parse(const LineList& lines, std::size_t first, std::size_t last,
                                    const LineTokeniser& tokeniser, RowStore& rows, ProgressSink& progress)
{
    Outcome outcome;
    last = std::min(last, lines.size());
    if (first >= last) return outcome;

    // Cut the range into blocks of a bounded number of lines and bytes.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t totalBytes = 0;
    std::size_t start = first;
    std::size_t bytes = 0;
    for (std::size_t i = first; i < last; ++i) {
        bytes += lines[i].size();
        // The line that reaches the byte limit stays in the block it closes, so a block can
        // slightly exceed 4 MiB.
        if (i + 1 - start >= kLinesPerBlock || bytes >= kBytesPerBlock) {
            ranges.emplace_back(start, i + 1);
            totalBytes += bytes;
            start = i + 1;
            bytes = 0;
        }
    }
    if (start < last) ranges.emplace_back(start, last);
    totalBytes += bytes;

    std::vector<BlockResult> results(ranges.size());
    const unsigned workers =
        totalBytes < kBytesForThreads ? 1U : std::min<unsigned>(WorkerCount(), static_cast<unsigned>(ranges.size()));
    progress.Begin("Splitting lines", static_cast<std::int64_t>(last - first));
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> linesDone{0};
    std::atomic<bool> cancelled{false};
    // Worker 0 runs on the calling thread and is the one that reports progress. A worker that fails leaves no
    // block for the others to take, so that they stop soon.
    RunOnWorkers(workers, [&](unsigned worker) {
        try {
            // The atomic counter hands each block to exactly one worker. Results go to their
            // block's own slot, so the row order does not depend on which thread parsed which
            // block.
            for (std::size_t b = next++; b < ranges.size() && !cancelled; b = next++) {
                results[b] = ParseBlock(lines, ranges[b].first, ranges[b].second, tokeniser);
                linesDone += ranges[b].second - ranges[b].first;
                if (worker == 0) {
                    progress.Advance(static_cast<std::int64_t>(linesDone.load()));
                    if (progress.IsCancelled()) cancelled = true;
                }
            }
        } catch (...) {
            next = ranges.size();
            throw;
        }
    });
    // On cancel, nothing is appended to `rows`.
    if (cancelled) {
        outcome.cancelled = true;
        return outcome;
    }
    progress.Advance(static_cast<std::int64_t>(last - first));
    rows.Reserve(rows.size() + static_cast<int>(last - first));
    // Blocks are appended in range order. The first cut line taken is that of the earliest block
    // that has one, so it is the lowest index.
    for (BlockResult& result : results) {
        outcome.widest = std::max(outcome.widest, result.widest);
        if (outcome.firstCutLine < 0) outcome.firstCutLine = result.firstCutLine;
        rows.AppendBlock(std::move(result.block));
    }
    return outcome;
}

}  // namespace vorlix
