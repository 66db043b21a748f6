// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "core/table/ColumnStatistics.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/table/RowParser.h"
#include "core/table/Workers.h"

namespace vorlix {

namespace {

// Completes the calculators of one group of columns; `done` rows of earlier groups were reported before.
bool ComputeGroup(const RowStore& rows, int first, int last, std::span<const int> columns,
                  std::span<StatsCalculator* const> calculators, ProgressSink& progress, std::int64_t done)
{
    const double cells = static_cast<double>(columns.size()) * (last - first);
    const unsigned workers = cells < 200000 ? 1U : RowParser::WorkerCount();
    // Each worker takes a contiguous range of rows and all columns. The first adds to the given calculators; the
    // others to calculators of their own, which are then appended in row order.
    std::vector<std::vector<StatsCalculator>> later(workers - 1);
    for (std::vector<StatsCalculator>& part : later) {
        part.reserve(columns.size());
        for (const StatsCalculator* target : calculators)
            part.emplace_back(-1.0F, target->stringWidth).nullValue = target->nullValue;
    }
    const auto calculator = [&](unsigned worker, std::size_t k) -> StatsCalculator& {
        return worker == 0 ? *calculators[k] : later[worker - 1][k];
    };
    const auto rowRange = [&](unsigned worker) {
        const auto at = [&](unsigned w) {
            return first + static_cast<int>((std::int64_t{last - first} * w) / workers);
        };
        return std::pair<int, int>(at(worker), at(worker + 1));
    };
    std::atomic<bool> stopped{false};
    RunOnWorkers(workers, [&](unsigned worker) {
        const auto [from, to] = rowRange(worker);
        // The first range's calculators get room for every row at once, so appending the later parts moves nothing.
        const int room = worker == 0 ? last - first : to - from;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            std::vector<float>& values = calculator(worker, k).values;
            values.reserve(values.size() + static_cast<std::size_t>(room));
        }
        // Rows are taken in short runs and read a column at a time: each column's cells are read by the same code
        // one after another, and a run's text stays in the cache while its columns are read.
        constexpr int kRunRows = 128;
        std::array<RowStore::RowView, kRunRows> views;
        std::array<std::string_view, kRunRows> texts;
        int sinceCheck = 0;
        for (int r = from; r < to;) {
            const bool packed = rows.View(r).IsPacked();
            int n = 0;
            for (; n < kRunRows && r + n < to; ++n) {
                views[static_cast<std::size_t>(n)] = rows.View(r + n);
                if (views[static_cast<std::size_t>(n)].IsPacked() != packed) break;
            }
            for (std::size_t k = 0; k < columns.size(); ++k) {
                for (int i = 0; i < n; ++i)
                    texts[static_cast<std::size_t>(i)] = views[static_cast<std::size_t>(i)][columns[k]];
                calculator(worker, k).AddTexts(std::span(texts.data(), static_cast<std::size_t>(n)), packed);
            }
            r += n;
            if ((sinceCheck += n) >= 16384) {
                sinceCheck = 0;
                if (worker == 0) progress.Advance(done + (r - from) * static_cast<std::int64_t>(workers));
                if (stopped.load(std::memory_order_relaxed) || progress.IsCancelled()) {
                    stopped.store(true, std::memory_order_relaxed);
                    return;
                }
            }
        }
    });
    if (stopped.load()) return false;
    // The columns are shared out to complete them: append the later rows' part, then compute.
    const unsigned finishers = std::min<unsigned>(workers, static_cast<unsigned>(columns.size()));
    RunOnWorkers(finishers, [&](unsigned worker) {
        for (std::size_t k = worker; k < columns.size(); k += finishers) {
            StatsCalculator& stats = *calculators[k];
            for (const std::vector<StatsCalculator>& part : later) stats.Append(part[k]);
            stats.Mean();
        }
    });
    return true;
}

}  // namespace

bool ComputeColumnStatistics(const RowStore& rows, int first, int last, std::span<const int> columns,
                             std::span<StatsCalculator* const> calculators, ProgressSink& progress, bool keepValues)
{
    if (columns.empty()) return true;
    first = std::max(first, 0);
    last = std::max(last, first);
    // A calculator holds a float for every number of its column until it is complete. Columns are taken a few at
    // a time, and a group's numbers are let go once it is complete (unless the caller keeps them), so a wide table
    // never holds every column's numbers at once.
    constexpr std::size_t kGroupColumns = 6;
    const std::size_t groups = (columns.size() + kGroupColumns - 1) / kGroupColumns;
    progress.Begin("Calculating statistics",
                   static_cast<std::int64_t>(last - first) * static_cast<std::int64_t>(groups));
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t from = g * kGroupColumns;
        const std::size_t count = std::min(kGroupColumns, columns.size() - from);
        const std::int64_t done = static_cast<std::int64_t>(last - first) * static_cast<std::int64_t>(g);
        if (!ComputeGroup(rows, first, last, columns.subspan(from, count), calculators.subspan(from, count), progress,
                          done))
            return false;
        if (!keepValues) {
            for (StatsCalculator* stats : calculators.subspan(from, count)) stats->ReleaseValues();
        }
    }
    progress.Advance(static_cast<std::int64_t>(last - first) * static_cast<std::int64_t>(groups));
    return true;
}

}  // namespace vorlix
