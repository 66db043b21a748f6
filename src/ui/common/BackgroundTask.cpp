// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include "ui/common/BackgroundTask.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "ui/common/QtText.h"

namespace vorlix::ui {
namespace {

// How often the status bar reads the progress of running work.
constexpr int kPollMilliseconds = 100;
// How often work that shows intermediate results posts them.
constexpr std::chrono::milliseconds kPostInterval{200};

int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

std::string DescribeFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "Not enough memory to finish the work.";
    } catch (const std::exception& error) {
        return std::string("The work stopped with an error: ") + error.what();
    } catch (...) {
        return "The work stopped with an unknown error.";
    }
}

// ---- TaskProgress ----

void TaskProgress::Begin(std::string_view stage, std::int64_t total)
{
    {
        const std::lock_guard lock(stageMutex_);
        stage_ = std::string(stage);
    }
    total_.store(total, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
}

void TaskProgress::Advance(std::int64_t done)
{
    done_.store(done, std::memory_order_relaxed);
}

void TaskProgress::Post(std::function<void()> action)
{
    task_.RunOnInterfaceThread(std::move(action));
}

bool TaskProgress::PostIsDue()
{
    const auto now = std::chrono::steady_clock::now();
    if (lastPost_ != std::chrono::steady_clock::time_point{} && now - lastPost_ < kPostInterval) return false;
    lastPost_ = now;
    return true;
}

TaskProgress::Snapshot TaskProgress::Read() const
{
    Snapshot snapshot;
    {
        const std::lock_guard lock(stageMutex_);
        snapshot.stage = stage_;
    }
    snapshot.total = total_.load(std::memory_order_relaxed);
    snapshot.done = done_.load(std::memory_order_relaxed);
    return snapshot;
}

// ---- BackgroundTask ----

BackgroundTask::BackgroundTask(QWidget* window, QStatusBar* statusBar) : window_(window)
{
    stageLabel_ = new QLabel(statusBar);
    stageLabel_->setObjectName(QStringLiteral("LabelTaskStage"));
    bar_ = new QProgressBar(statusBar);
    bar_->setTextVisible(false);
    bar_->setMaximumHeight(statusBar->fontMetrics().height() + 2);
    cancelButton_ = new QPushButton(tr("Cancel"), statusBar);
    cancelButton_->setObjectName(QStringLiteral("ButtonCancelTask"));
    cancelButton_->setToolTip(tr("Stop the running work (Esc)"));
    cancelButton_->setMaximumHeight(statusBar->fontMetrics().height() + 6);
    statusBar->addPermanentWidget(stageLabel_);
    statusBar->addPermanentWidget(bar_, 1);
    statusBar->addPermanentWidget(cancelButton_);
    stageLabel_->hide();
    bar_->hide();
    cancelButton_->hide();
    connect(cancelButton_, &QPushButton::clicked, this, &BackgroundTask::Cancel);

    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), window, nullptr, nullptr, Qt::WindowShortcut);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &BackgroundTask::Cancel);

    poll_ = new QTimer(this);
    poll_->setInterval(kPollMilliseconds);
    connect(poll_, &QTimer::timeout, this, &BackgroundTask::ShowProgress);

    window->installEventFilter(this);
}

BackgroundTask::~BackgroundTask()
{
    // The window is going away with its work still running: stop it and wait, so that nothing the work uses is
    // destroyed under it. Its result and posted actions are dropped with this object.
    if (progress_) progress_->Cancel();
    if (running_ && cancelAction_) cancelAction_();
    if (worker_.joinable()) worker_.join();
}

void BackgroundTask::Launch(std::function<void(TaskProgress&)> body, std::function<void(std::exception_ptr)> finish)
{
    if (worker_.joinable()) worker_.join();  // a worker that ended but whose end was not handled yet
    progress_.reset(new TaskProgress(*this));
    finish_ = std::move(finish);
    failure_ = nullptr;
    running_ = true;
    cancelRequested_ = false;
    closePending_ = false;

    stageLabel_->clear();
    stageLabel_->show();
    bar_->setRange(0, 0);
    bar_->setValue(0);
    bar_->show();
    cancelButton_->setEnabled(true);
    cancelButton_->show();
    escape_->setEnabled(true);
    poll_->start();

    TaskProgress* progress = progress_.get();
    worker_ = std::thread([this, progress, body = std::move(body)]() mutable {
        std::exception_ptr failure;
        try {
            body(*progress);
        } catch (...) {
            failure = std::current_exception();
        }
        RunOnInterfaceThread([this, failure] {
            failure_ = failure;
            WorkEnded();
        });
    });
    emit Started();
}

void BackgroundTask::RunOnInterfaceThread(std::function<void()> action)
{
    // Queued to this object: runs on its (the interface) thread in posting order, and is dropped if the object is
    // destroyed first.
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

void BackgroundTask::Cancel()
{
    if (!running_ || cancelRequested_) return;
    cancelRequested_ = true;
    progress_->Cancel();
    cancelButton_->setEnabled(false);
    stageLabel_->setText(tr("Cancelling..."));
    if (cancelAction_) cancelAction_();
}

void BackgroundTask::ShowProgress()
{
    if (!progress_) return;
    const TaskProgress::Snapshot snapshot = progress_->Read();
    if (!cancelRequested_) stageLabel_->setText(ToQString(snapshot.stage));
    const int total = ClampToInt(snapshot.total);
    if (bar_->maximum() != total) bar_->setRange(0, total);
    if (total > 0) bar_->setValue(std::min(ClampToInt(snapshot.done), total));
}

void BackgroundTask::WorkEnded()
{
    if (worker_.joinable()) worker_.join();
    poll_->stop();
    ShowProgress();
    escape_->setEnabled(false);
    cancelButton_->hide();
    stageLabel_->hide();
    if (!keepProgressShown_) bar_->hide();
    running_ = false;

    // The result is delivered with the task already idle, so that the receiver may start the next work.
    const std::function<void(std::exception_ptr)> finish = std::move(finish_);
    finish_ = nullptr;
    const std::exception_ptr failure = failure_;
    failure_ = nullptr;
    const bool closeWindow = closePending_;
    closePending_ = false;
    finish(failure);
    emit Finished();
    if (closeWindow && window_) window_->close();
}

bool BackgroundTask::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close && running_) {
        // The window closes once the work has stopped and delivered what it has.
        closePending_ = true;
        Cancel();
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vorlix::ui
