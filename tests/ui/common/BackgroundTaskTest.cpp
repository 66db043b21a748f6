// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "ui/common/BackgroundTask.h"

using namespace vorlix;
using vorlix::ui::BackgroundTask;
using vorlix::ui::TaskProgress;

namespace {

/// A window with a status bar and its task, as the program's windows hold them.
struct TaskWindow {
    // The status bar is set before the task is made, because the task is given that bar.
    TaskWindow()
    {
        window.resize(400, 200);
        window.setStatusBar(new QStatusBar(&window));
        task = std::make_unique<BackgroundTask>(&window, window.statusBar());
    }
    QMainWindow window;
    std::unique_ptr<BackgroundTask> task;
};

/// Work that counts up to `steps`, one step a millisecond, until it is cancelled; returns the steps it did.
std::int64_t CountUntilCancelled(TaskProgress& progress, std::int64_t steps)
{
    // The cancel check comes before each step, so the count returned is the number of steps done,
    // i - 1; Begin sets the stage text and the bar maximum.
    progress.Begin("Counting", steps);
    for (std::int64_t i = 1; i <= steps; ++i) {
        if (progress.IsCancelled()) return i - 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        progress.Advance(i);
    }
    return steps;
}

}  // namespace

class BackgroundTaskTest : public QObject {
    Q_OBJECT

private slots:
    // The work runs on another thread, while posted calls and the result callback run on the
    // interface thread, with posted calls first.
    void deliversTheResultOnTheInterfaceThreadAfterWhatWasPosted()
    {
        TaskWindow w;
        QThread* workThread = nullptr;
        QStringList seen;
        std::optional<int> delivered;
        QVERIFY(w.task->Start(
            [&](TaskProgress& progress) {
                workThread = QThread::currentThread();
                // arg of a bool writes 1 for true, so "posted on 1" means that the call ran on the
                // interface thread.
                progress.Post([&] { seen << QString("posted on %1").arg(QThread::currentThread() == qApp->thread()); });
                return 42;
            },
            [&](int value) {
                seen << QString("delivered on %1").arg(QThread::currentThread() == qApp->thread());
                delivered = value;
            }));
        QVERIFY(w.task->IsRunning());
        // While a task runs, Start refuses another one and returns false.
        QVERIFY(!w.task->Start([](TaskProgress&) { return 0; }, [](int) {}));  // one at a time
        // QTRY_VERIFY runs the event loop until the condition holds or its timeout expires, and
        // delivery needs that loop.
        QTRY_VERIFY(delivered.has_value());
        QCOMPARE(*delivered, 42);
        QVERIFY(workThread != qApp->thread());
        QCOMPARE(seen, (QStringList{"posted on 1", "delivered on 1"}));
        QVERIFY(!w.task->IsRunning());
        // Once the result has been delivered, the bar and the cancel button are hidden again.
        QVERIFY(!w.task->Bar()->isVisibleTo(&w.window));
        QVERIFY(!w.task->CancelButton()->isVisibleTo(&w.window));
    }

    void theStatusBarShowsTheStageAndItsButtonCancels()
    {
        TaskWindow w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        std::atomic<int> cancelActions{0};
        w.task->SetCancelAction([&] { ++cancelActions; });
        std::optional<std::int64_t> counted;
        QVERIFY(w.task->Start([](TaskProgress& progress) { return CountUntilCancelled(progress, 100000); },
                              [&](std::int64_t done) { counted = done; }));
        // A value above zero means that at least one Advance has reached the bar.
        QTRY_VERIFY(w.task->Bar()->value() > 0);
        QCOMPARE(w.task->Bar()->maximum(), 100000);
        QCOMPARE(w.task->StageLabel()->text(), QString("Counting"));
        QVERIFY(w.task->CancelButton()->isVisible());

        // The window stays usable while the work runs.
        w.window.resize(500, 260);
        // The resize takes effect while the work runs, so the event loop is not blocked.
        QTRY_COMPARE(w.window.size(), QSize(500, 260));
        QVERIFY(w.task->IsRunning());

        QTest::mouseClick(w.task->CancelButton(), Qt::LeftButton);
        // The click calls the cancel action once, and calls it at once, before the work has
        // stopped.
        QCOMPARE(cancelActions.load(), 1);
        QTRY_VERIFY(counted.has_value());
        QVERIFY(*counted < 100000);
        QVERIFY(w.task->WasCancelled());
    }

    // The window must be active for the key presses to reach it.
    void escapeCancelsAndEscapeWithoutWorkDoesNothing()
    {
        TaskWindow w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        std::optional<std::int64_t> counted;
        QVERIFY(w.task->Start([](TaskProgress& progress) { return CountUntilCancelled(progress, 100000); },
                              [&](std::int64_t done) { counted = done; }));
        QTRY_VERIFY(w.task->Bar()->value() > 0);
        // Escape cancels the running work, and the result is still delivered with the steps done
        // so far.
        QTest::keyClick(&w.window, Qt::Key_Escape);
        QTRY_VERIFY(counted.has_value());
        QVERIFY(*counted < 100000);
        QTest::keyClick(&w.window, Qt::Key_Escape);  // nothing runs: nothing happens
        QVERIFY(!w.task->IsRunning());
    }

    void closingTheWindowCancelsTheWorkThenCloses()
    {
        TaskWindow w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        std::optional<std::int64_t> counted;
        QVERIFY(w.task->Start([](TaskProgress& progress) { return CountUntilCancelled(progress, 100000); },
                              [&](std::int64_t done) { counted = done; }));
        QTRY_VERIFY(w.task->Bar()->value() > 0);
        // close returns false while the work runs; the window hides by itself once the work has
        // stopped.
        QVERIFY(!w.window.close());  // held back until the work has stopped
        QTRY_VERIFY(!w.window.isVisible());
        QVERIFY(counted.has_value());  // the result came first
        QVERIFY(*counted < 100000);
    }

    void aThrowingWorkDeliversAFailedStatus()
    {
        TaskWindow w;
        std::optional<Status> status;
        // The work throws instead of returning, and the task delivers a Failed Status with a fixed
        // prefix before the exception's text.
        w.task->Start([](TaskProgress&) -> Status { throw std::runtime_error("disk on fire"); },
                      [&](Status s) { status = std::move(s); });
        QTRY_VERIFY(status.has_value());
        QCOMPARE(status->kind(), StatusKind::Failed);
        QCOMPARE(QString::fromStdString(status->message()), QString("The work stopped with an error: disk on fire"));

        std::optional<Result<int>> result;
        // std::bad_alloc gets a message of its own, and a Result type is failed in the same way as
        // a Status.
        w.task->Start([](TaskProgress&) -> Result<int> { throw std::bad_alloc(); },
                      [&](Result<int> r) { result = std::move(r); });
        QTRY_VERIFY(result.has_value());
        QVERIFY(!result->ok());
        QVERIFY(QString::fromStdString(result->message()).startsWith("Not enough memory"));
    }

    void destroyingTheTaskStopsItsWorkAndDropsTheResult()
    {
        auto w = std::make_unique<TaskWindow>();
        std::atomic<bool> ended{false};
        bool delivered = false;
        // The work returns nothing, so the result callback takes no arguments.
        w->task->Start(
            [&](TaskProgress& progress) {
                CountUntilCancelled(progress, 100000);
                ended = true;
            },
            [&] { delivered = true; });
        QTRY_VERIFY(w->task->Bar()->value() > 0);
        w->task.reset();  // waits for the worker
        // ended is already true when reset returns, so the worker finished before the task was
        // gone.
        QVERIFY(ended);
        QTest::qWait(50);
        // Even after 50 ms of event processing, the result callback of the destroyed task has not
        // run.
        QVERIFY(!delivered);
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test; the moc include is
// needed because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(BackgroundTaskTest)
#include "BackgroundTaskTest.moc"
