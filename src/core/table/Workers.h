// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace vorlix {

/// Runs work(0) .. work(workers - 1) side by side, work(0) on the calling thread (so that it may report progress),
/// waits for all of them and then rethrows the error of the lowest-numbered worker that failed, if any.
template <class Work>
void RunOnWorkers(unsigned workers, const Work& work)
{
    std::vector<std::exception_ptr> errors(std::max(workers, 1U));
    const auto guarded = [&](unsigned worker) {
        try {
            work(worker);
        } catch (...) {
            errors[worker] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < workers; ++w) threads.emplace_back(guarded, w);
    guarded(0);
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

}  // namespace vorlix
