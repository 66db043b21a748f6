// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "settings/SettingsStore.h"
#include "ui/ScriptedDialogs.h"
#include "ui/common/PanelStatusBar.h"
#include "ui/workspace/CsvDataPage.h"
#include "ui/workspace/DataGridView.h"
#include "ui/workspace/TCSVMainForm.h"

namespace vorlix::test {

/// A workspace window under test: its settings in a temporary folder (the user's own are never touched),
/// scripted dialogs, and a working folder for the files a test writes.
class WorkspaceHarness {
public:
    WorkspaceHarness() { settings::SettingsLocation::UseFolder(folder_.filePath(QStringLiteral("settings"))); }
    ~WorkspaceHarness()
    {
        form_.reset();
        settings::SettingsLocation::UseUserStore();
    }
    WorkspaceHarness(const WorkspaceHarness&) = delete;
    WorkspaceHarness& operator=(const WorkspaceHarness&) = delete;

    QString Path(const QString& name) const { return folder_.filePath(name); }

    /// Writes `text` into the working folder as `name`; its path.
    QString Write(const QString& name, const QByteArray& text) const
    {
        QFile file(Path(name));
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(text);
        return file.fileName();
    }

    /// Creates and shows the window with `commandLine` (split at blanks) and waits until it has started.
    bool Start(const QString& commandLine = QString())
    {
        form_ = std::make_unique<ui::TCSVMainForm>(dialogs, QString(),
                                                   commandLine.isEmpty() ? QStringList() : QStringList{commandLine});
        form_->show();
        return QTest::qWaitFor([this] { return form_->IsStarted(); }, 20000);
    }

    /// Opens a file and waits for the load to end.
    bool Open(const QString& path)
    {
        form_->OpenFile(path, false);
        return WaitIdle();
    }

    bool WaitIdle() const
    {
        return QTest::qWaitFor([this] { return !form_->IsBusy(); }, 20000);
    }

    ui::TCSVMainForm& Form() const { return *form_; }
    template <class T>
    T* Find(const QString& name) const
    {
        return form_->findChild<T*>(name);
    }
    ui::DataGridView* Grid() const { return Find<ui::DataGridView>(QStringLiteral("StringGrid1")); }

    ScriptedDialogs dialogs;

private:
    QTemporaryDir folder_;
    std::unique_ptr<ui::TCSVMainForm> form_;
};

}  // namespace vorlix::test
