// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/Result.h"

namespace vorlix {

/// Where long work reports how far it is and asks whether the user has cancelled it. Windows install one that
/// drives a progress bar; tests and the command line use NullProgress. Implementations may be called from a
/// worker thread.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    /// A new stage of `total` steps begins (total 0: unknown).
    virtual void Begin(std::string_view task, std::int64_t total) = 0;
    /// `done` steps of the current stage are finished.
    virtual void Advance(std::int64_t done) = 0;
    /// True once the user asked to stop; the work then ends early and says so in its result.
    virtual bool IsCancelled() const = 0;
};

/// Reports nowhere and never cancels.
class NullProgress final : public ProgressSink {
public:
    void Begin(std::string_view, std::int64_t) override {}
    void Advance(std::int64_t) override {}
    bool IsCancelled() const override { return false; }

    static NullProgress& Instance()
    {
        static NullProgress instance;
        return instance;
    }
};

/// A progress sink whose cancellation another thread can request.
class CancelFlagProgress : public ProgressSink {
public:
    void Begin(std::string_view, std::int64_t total) override { total_.store(total, std::memory_order_relaxed); }
    void Advance(std::int64_t done) override { done_.store(done, std::memory_order_relaxed); }
    bool IsCancelled() const override { return cancelled_.load(std::memory_order_relaxed); }

    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    std::int64_t Done() const { return done_.load(std::memory_order_relaxed); }
    std::int64_t Total() const { return total_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> cancelled_{false};
    std::atomic<std::int64_t> done_{0};
    std::atomic<std::int64_t> total_{0};
};

/// Keeps hot loops cheap: forwards to the sink only every `stride` steps.
class ProgressTicker {
public:
    ProgressTicker(ProgressSink& sink, std::int64_t stride = 4096) : sink_(sink), stride_(stride > 0 ? stride : 1) {}

    /// Call once per step with the number of steps done; returns false when the work should stop.
    bool Tick(std::int64_t done)
    {
        if (done - lastReported_ < stride_) return true;
        lastReported_ = done;
        sink_.Advance(done);
        return !sink_.IsCancelled();
    }

private:
    ProgressSink& sink_;
    std::int64_t stride_;
    std::int64_t lastReported_ = 0;
};

/// The outcome of a step that failed while `progress` may have been cancelled: work stopped from outside (an
/// interrupted database statement) fails with a message of its own, which is the cancel, not an error.
inline Status FailureOrCancel(Status failure, const ProgressSink& progress, std::string_view cancelMessage)
{
    if (progress.IsCancelled()) return Status::Cancelled(std::string(cancelMessage));
    return failure;
}

}  // namespace vorlix
