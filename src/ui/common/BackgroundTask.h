// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include "core/util/Progress.h"
#include "core/util/Result.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;
class QStatusBar;
class QTimer;
class QWidget;

namespace vorlix::ui {

class BackgroundTask;

/// The progress sink a BackgroundTask hands to its work. The work calls it on the worker thread; the window reads
/// it from the interface thread a few times a second, so reporting costs an atomic store and never waits for
/// painting.
///
/// Besides reporting, the work may send intermediate results to the window with Post: the action runs on the
/// interface thread, in the order posted and before the work's result is delivered (a batch shows the rows of its
/// first statements this way while the rest still run).
class TaskProgress final : public ProgressSink {
public:
    /// A new stage: its name shows beside the bar, `total` steps (0: unknown, the bar then only shows activity).
    void Begin(std::string_view stage, std::int64_t total) override;
    void Advance(std::int64_t done) override;
    bool IsCancelled() const override { return cancelled_.load(std::memory_order_relaxed); }

    /// Runs `action` on the interface thread. Actions still waiting when the task's window goes away are dropped.
    /// Whatever the action captures is handed over to the interface thread: capture values the work no longer
    /// touches (copies, or moved-out results), never references into the work's own data.
    void Post(std::function<void()> action);

    /// True at most a few times a second (the first call included): how work that posts intermediate results
    /// keeps the window from spending its time redrawing them. Call it from the worker only.
    bool PostIsDue();

    /// What the status bar shows: the current stage, its total and how far it is.
    struct Snapshot {
        std::string stage;
        std::int64_t total = 0;
        std::int64_t done = 0;
    };
    Snapshot Read() const;

private:
    friend class BackgroundTask;
    explicit TaskProgress(BackgroundTask& task) : task_(task) {}
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }

    BackgroundTask& task_;
    mutable std::mutex stageMutex_;
    std::string stage_;
    std::atomic<std::int64_t> total_{0};
    std::atomic<std::int64_t> done_{0};
    std::atomic<bool> cancelled_{false};
    std::chrono::steady_clock::time_point lastPost_{};
};

/// Long work of a window, run off the interface thread.
///
/// One BackgroundTask belongs to a window and runs one piece of work at a time:
///
///     task->Start(
///         [table, options, &session](TaskProgress& progress) {     // worker thread
///             return session.RunDefaultSelect(table, options, progress);
///         },
///         [this](Result<DefaultSelectOutcome> outcome) { ... });   // interface thread
///
/// - The work is any callable taking a TaskProgress& and returning a value: a Result, a Status, an outcome
///   struct, or nothing. It runs on a worker thread and must not touch widgets; it reports stages and steps and
///   asks IsCancelled() through the progress it is given (core takes it as a ProgressSink&).
/// - The result is moved to the second callable on the interface thread, once the work has returned and after
///   every action it posted. A work that throws delivers a failed Status instead when its result type can be
///   built from one (Status, Result<T>); otherwise the exception is raised again on the interface thread.
/// - While the work runs, the window's status bar shows the stage's name, a progress bar and a "Cancel" button;
///   the button and the Escape key ask the work to stop (IsCancelled() turns true, and the action given to
///   SetCancelAction runs, for example to interrupt a database statement). The work decides how to end: core
///   operations return a Status of kind Cancelled and keep what they had finished.
/// - Closing the window while work runs cancels it; the window closes once the work has ended (its result is still
///   delivered first). Destroying the task cancels the work and waits for the worker thread, dropping the result:
///   the window owns its task in a member declared after the data the work uses (so that it is destroyed first),
///   never as a Qt child, which would only be destroyed after the window's own members.
/// - The window stays responsive: it can be moved, resized and scrolled. It should refuse to start work that
///   touches the same data (IsRunning() tells; Start refuses a second task), and must not change data the work
///   reads until the result is delivered.
class BackgroundTask : public QObject {
    Q_OBJECT

public:
    /// The progress widgets go into `statusBar`; Escape and closing are watched on `window`.
    BackgroundTask(QWidget* window, QStatusBar* statusBar);
    ~BackgroundTask() override;
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    /// Runs `work` on a worker thread and hands its result to `deliver` on the interface thread. Returns false,
    /// and runs nothing, when a task is already running.
    template <class Work, class Deliver>
    bool Start(Work work, Deliver deliver);

    bool IsRunning() const { return running_; }
    /// True once Cancel was asked for the current (or, while its result is delivered, the last) task.
    bool WasCancelled() const { return cancelRequested_; }
    /// Asks the running work to stop; nothing when none runs.
    void Cancel();
    /// Runs on the interface thread whenever a running task is cancelled, after its progress says so.
    void SetCancelAction(std::function<void()> action) { cancelAction_ = std::move(action); }
    /// Leaves the progress bar showing where the work ended, until the next task (a batch does this).
    void SetKeepProgressShown(bool keep) { keepProgressShown_ = keep; }

    QProgressBar* Bar() const { return bar_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QLabel* StageLabel() const { return stageLabel_; }

signals:
    /// The work has begun on its thread.
    void Started();
    /// The result has been delivered.
    void Finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TaskProgress;

    template <class R>
    static constexpr bool kCarriesStatus = std::is_constructible_v<R, Status>;

    void Launch(std::function<void(TaskProgress&)> body, std::function<void(std::exception_ptr)> finish);
    void RunOnInterfaceThread(std::function<void()> action);
    /// On the interface thread, once the worker has returned.
    void WorkEnded();
    void ShowProgress();

    QPointer<QWidget> window_;
    QProgressBar* bar_ = nullptr;
    QLabel* stageLabel_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QShortcut* escape_ = nullptr;
    QTimer* poll_ = nullptr;

    std::unique_ptr<TaskProgress> progress_;
    std::function<void(std::exception_ptr)> finish_;
    std::function<void()> cancelAction_;
    std::exception_ptr failure_;
    std::thread worker_;
    bool running_ = false;
    bool cancelRequested_ = false;
    bool closePending_ = false;
    bool keepProgressShown_ = false;
};

/// The message of an exception that ended background work ("Not enough memory ..." for std::bad_alloc).
std::string DescribeFailure(std::exception_ptr failure);

template <class Work, class Deliver>
bool BackgroundTask::Start(Work work, Deliver deliver)
{
    using R = std::invoke_result_t<Work&, TaskProgress&>;
    if (running_) return false;
    // Held by shared pointers so that callables that can only be moved are accepted too.
    auto doWork = std::make_shared<Work>(std::move(work));
    auto doDeliver = std::make_shared<Deliver>(std::move(deliver));
    if constexpr (std::is_void_v<R>) {
        Launch([doWork](TaskProgress& progress) { (*doWork)(progress); },
               [doDeliver](std::exception_ptr failure) {
                   if (failure) std::rethrow_exception(failure);
                   (*doDeliver)();
               });
    } else {
        auto result = std::make_shared<std::optional<R>>();
        Launch([doWork, result](TaskProgress& progress) { result->emplace((*doWork)(progress)); },
               [doDeliver, result](std::exception_ptr failure) {
                   if (failure) {
                       if constexpr (kCarriesStatus<R>) {
                           (*doDeliver)(R(Status::Error(DescribeFailure(failure))));
                           return;
                       } else {
                           std::rethrow_exception(failure);
                       }
                   }
                   (*doDeliver)(std::move(**result));
               });
    }
    return true;
}

}  // namespace vorlix::ui
