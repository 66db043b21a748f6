// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "settings/SettingsStore.h"
#include "ui/ScriptedDialogs.h"
#include "ui/common/MemoEdit.h"
#include "ui/common/PanelStatusBar.h"
#include "ui/common/StringGridView.h"
#include "ui/dbbrowser/TDBForm.h"

namespace vorlix::test {

/// The page indexes of the right-hand page control.
enum DbFormPage { kDefaultSelectPage, kCustomQueryPage, kDbInfoPage, kFixDtmPage, kLookupPage };

/// A database window under test: its settings in a temporary folder (the user's own are never touched), scripted
/// dialogs, and a working folder with a fresh copy of the example database for each test.
class DbFormHarness {
public:
    DbFormHarness() { settings::SettingsLocation::UseFolder(folder_.filePath(QStringLiteral("settings"))); }
    ~DbFormHarness()
    {
        form_.reset();
        settings::SettingsLocation::UseUserStore();
    }
    DbFormHarness(const DbFormHarness&) = delete;
    DbFormHarness& operator=(const DbFormHarness&) = delete;

    /// The working folder of the test.
    QString Path(const QString& name) const { return folder_.filePath(name); }

    /// Copies the example database that the build writes into the working folder under `name`; "" when the build
    /// has not written it.
    QString ExampleDatabase(const QString& name = QStringLiteral("em-inversions.sqlite")) const
    {
        const QString source = QStringLiteral(VORLIX_BINARY_DIR "/examples/em-inversions.sqlite");
        const QString target = Path(name);
        if (!QFile::exists(source)) return {};
        QFile::remove(target);
        return QFile::copy(source, target) ? target : QString();
    }

    /// Creates and shows the window with `parameters` as its command line; false when it did not start, or the work
    /// its command line started did not end.
    bool Start(const QStringList& parameters = {})
    {
        form_ = std::make_unique<ui::TDBForm>(dialogs, parameters);
        form_->show();
        // The command line may start work (fix DTM): it has ended when this returns.
        return QTest::qWaitFor([this] { return form_->IsStarted(); }, 5000) && WaitForWork();
    }
    /// Closes the window as the user would (its settings are written) and starts a new one.
    bool Restart(const QStringList& parameters = {})
    {
        form_->close();
        form_.reset();
        return Start(parameters);
    }

    ui::TDBForm& Form() { return *form_; }

    /// Waits until the window's background work (if any) has ended and delivered its result; false when it did
    /// not end within `milliseconds`.
    bool WaitForWork(int milliseconds = 60000)
    {
        return QTest::qWaitFor([this] { return !form_->IsBusy(); }, milliseconds);
    }

    template <class T>
    T* Find(const char* name) const
    {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    ui::StringGridView* Grid(const char* name) const { return Find<ui::StringGridView>(name); }
    ui::MemoEdit* Memo(const char* name) const { return Find<ui::MemoEdit>(name); }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    QString PanelText(const char* statusBar, int panel) const
    {
        return Find<ui::PanelStatusBar>(statusBar)->PanelText(panel);
    }
    void ShowPage(DbFormPage page) { Find<QTabWidget>("PageControl1")->setCurrentIndex(page); }
    QString Cell(const char* grid, int col, int row) const
    {
        return QString::fromStdString(std::string(Grid(grid)->Grid().Cell(col, row)));
    }

    /// The cells of one grid row.
    QStringList Row(const char* grid, int row) const
    {
        QStringList cells;
        const StringGrid& g = Grid(grid)->Grid();
        for (int c = 0; c < g.ColCount(); ++c) cells << QString::fromStdString(std::string(g.Cell(c, row)));
        return cells;
    }

    /// Clicks the table `name` in the "Tables" list and waits for its rows; false when the list does not hold it.
    bool ClickTable(const QString& name)
    {
        auto* list = Find<QListWidget>("ListBoxTables");
        const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
        if (items.isEmpty()) return false;
        list->scrollToItem(items.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
        return WaitForWork();
    }

    /// Puts `sql` into the SQL editor of the "Custom Query" page, presses "&Execute" and waits for the result.
    void Execute(const QString& sql)
    {
        ShowPage(kCustomQueryPage);
        Memo("Memo2")->setPlainText(sql);
        Button("ButtonExecute")->click();
        QVERIFY(WaitForWork());
    }

    /// Clicks a button and waits for the work it starts (if any).
    void ClickAndWait(const char* button)
    {
        Button(button)->click();
        QVERIFY(WaitForWork());
    }

    /// Double-clicks a cell of a grid (grid coordinates: row 0 is the header) as the mouse would.
    static void DoubleClickCell(ui::StringGridView* view, int col, int gridRow)
    {
        const QModelIndex index = view->GridModel()->index(view->GridModel()->ModelRowOf(gridRow), col);
        view->scrollTo(index);
        const QPoint centre = view->visualRect(index).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    }

    /// Right-clicks a grid.
    static void RightClick(ui::StringGridView* view)
    {
        const QPoint point(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    /// Writes a text file into the working folder and gives its path.
    QString WriteFile(const QString& name, const QByteArray& contents) const
    {
        QFile file(Path(name));
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(contents);
        return file.fileName();
    }
    QByteArray ReadFile(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ScriptedDialogs dialogs;

private:
    QTemporaryDir folder_;
    std::unique_ptr<ui::TDBForm> form_;
};

}  // namespace vorlix::test

/// Fails the current Qt test with a clear message when the build has not written the example database.
#define VORLIX_EXAMPLE_DATABASE_OR_FAIL(var, harness) \
    const QString var = (harness).ExampleDatabase();  \
    if (var.isEmpty())                                \
    QFAIL("the example database " VORLIX_BINARY_DIR   \
          "/examples/em-inversions.sqlite is missing: build the example_database target")

/// Skips the current Qt test with a clear message when a shared public test file is absent.
#define VORLIX_SHARED_FILE_OR_QSKIP(var, relative)                                    \
    const QString var = QStringLiteral(VORLIX_SHARED_TESTDATA_DIR "/" relative);      \
    if (!QFile::exists(var))                                                          \
    QSKIP("shared test file " relative " not found under " VORLIX_SHARED_TESTDATA_DIR \
          " (the public test data folder is absent)")
