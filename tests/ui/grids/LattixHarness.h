// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/grids/GridDataDB.h"
#include "settings/SettingsStore.h"
#include "ui/ScriptedDialogs.h"
#include "ui/common/BackgroundTask.h"
#include "ui/common/QtText.h"
#include "ui/grids/GridTileArea.h"
#include "ui/grids/LattixSidePanel.h"
#include "ui/grids/TLattixForm.h"

namespace vorlix::test {

/// A grid window under test: its settings in a temporary folder (the start-up options written off, so the window
/// starts as a user who saved them unchecked), scripted dialogs, and a folder of grids the test writes.
class LattixHarness {
public:
    LattixHarness()
    {
        settings::SettingsLocation::UseFolder(folder_.filePath(QStringLiteral("settings")));
        for (const char* name : {"StartUp.OneColumn", "StartUp.ShowAllGrids", "SaveReloadPosition", "AutoLoad.IP"})
            settings::WriteBoolSetting(QString::fromLatin1(name), false, settings::kLattixSection);
        QDir(folder_.path()).mkdir(QStringLiteral("grids"));
    }
    ~LattixHarness()
    {
        form_.reset();
        settings::SettingsLocation::UseUserStore();
    }
    LattixHarness(const LattixHarness&) = delete;
    LattixHarness& operator=(const LattixHarness&) = delete;

    QString Path(const QString& name) const { return QDir(folder_.filePath(QStringLiteral("grids"))).filePath(name); }

    /// Writes a Geosoft grid of `columns` x `rows` cells, `cell` apart from (x0, y0), each cell's value from `value`
    /// (column, row); its path.
    QString WriteGrid(const QString& name, int columns, int rows, const std::function<float(int, int)>& value,
                      double cell = 10.0, double x0 = 1000.0, double y0 = 5000.0) const
    {
        GridRaster raster;
        raster.header.NE = columns;
        raster.header.NV = rows;
        raster.header.DE = cell;
        raster.header.DV = cell;
        raster.header.X0 = x0;
        raster.header.Y0 = y0;
        raster.cells.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) raster.cells[static_cast<std::size_t>(c + r * columns)] = value(c, r);
        GridDataDB grid;
        grid.SetRaster(std::move(raster));
        grid.CalcMinMax();
        const QString path = Path(name);
        if (!grid.WriteGeosoftGrid(ui::ToPath(path), false)) return {};
        return path;
    }

    /// Creates and shows the window with `grids` and waits until every tile has drawn.
    bool Start(const QStringList& grids)
    {
        form_ = std::make_unique<ui::TLattixForm>(dialogs, grids);
        form_->resize(1000, 700);
        form_->show();
        return QTest::qWaitFor([this] { return form_->IsStarted(); }, 30000) && WaitIdle();
    }

    bool WaitIdle() const
    {
        return QTest::qWaitFor([this] { return !form_->IsBusy(); }, 30000);
    }

    ui::TLattixForm& Form() const { return *form_; }
    ui::LattixSidePanel& Side() const { return form_->Side(); }

    QStringList SelectedNames() const
    {
        QStringList names;
        for (const QString& path : Side().SelectedPaths()) names << QFileInfo(path).fileName();
        return names;
    }

    /// Triggers the menu command named `name` (its objectName).
    void Trigger(const QString& name) const
    {
        QAction* action = form_->findChild<QAction*>(name);
        QVERIFY2(action != nullptr, qPrintable(name));
        QVERIFY2(action->isEnabled(), qPrintable(name + QStringLiteral(" is disabled")));
        action->trigger();
    }

    ScriptedDialogs dialogs;

private:
    QTemporaryDir folder_;
    std::unique_ptr<ui::TLattixForm> form_;
};

}  // namespace vorlix::test
