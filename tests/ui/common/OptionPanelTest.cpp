// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "settings/SettingsStore.h"
#include "ui/common/OptionPanel.h"
#include "ui/common/RecentFilesMenu.h"

using namespace vorlix;

class OptionPanelTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test. Each test gets a new temporary folder, and settings are read from
    // and written to that folder, so no test touches the user's own store or sees values left by
    // another test. Assigning the new folder destroys the previous QTemporaryDir, and with it the
    // folder.
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        settings::SettingsLocation::UseFolder(folder_->path());
    }
    // Points settings back at the user store after every test so that later code does not keep
    // writing into a folder about to be removed.
    void cleanup() { settings::SettingsLocation::UseUserStore(); }

    // SaveOptionPanel writes a checkbox as the text "False" or "True" and an edit as its text
    // under the key given to BindOption. An emptied edit is saved as an empty string. Reading a
    // key that was never written also gives an empty string, so the unbound and nested checks only
    // show that nothing non-empty was stored for them.
    void savesAndLoadsBoundControlsByTagAndHint()
    {
        QWidget page;
        auto* autoplot = new QCheckBox("Auto lable fields and XY plot on startup", &page);
        ui::BindOption(autoplot, ui::OptionTag::CheckBox, "Startup.Autoplot");
        auto* width = new QLineEdit("11", &page);
        ui::BindOption(width, ui::OptionTag::LabelledEdit, "FixedWidth.Width");
        auto* unbound = new QLineEdit("not stored", &page);
        unbound->setProperty("hint", "Unbound.Value");  // no tag: not bound
        auto* group = new QGroupBox(&page);
        auto* nested = new QLineEdit("nested", group);
        ui::BindOption(nested, ui::OptionTag::Edit, "Nested.Value");  // inside a group box: not bound

        autoplot->setChecked(false);
        width->clear();
        ui::SaveOptionPanel(&page, settings::kTesselSection);
        QCOMPARE(settings::ReadSetting("Startup.Autoplot", settings::kTesselSection), QString("False"));
        QCOMPARE(settings::ReadSetting("FixedWidth.Width", settings::kTesselSection), QString(""));
        QCOMPARE(settings::ReadSetting("Unbound.Value", settings::kTesselSection), QString(""));
        QCOMPARE(settings::ReadSetting("Nested.Value", settings::kTesselSection), QString(""));

        // Both controls are changed after saving, so LoadOptionPanel must overwrite them from the
        // store. With ShowEmpty, an empty stored value is put back as an empty text.
        autoplot->setChecked(true);
        width->setText("changed");
        ui::LoadOptionPanel(&page, settings::kTesselSection, ui::EmptyEditRule::ShowEmpty);
        QVERIFY(!autoplot->isChecked());
        QCOMPARE(width->text(), QString(""));  // an empty stored width stays empty; its reader defaults to 11
    }

    // The fresh folder holds nothing for kLattixSection, so the checkbox is checked even though it
    // was unchecked before loading. ShowPlaceholder turns the empty edit's placeholder "20" into
    // its text.
    void neverSavedCheckBoxLoadsCheckedAndEmptyEditsMayShowTheirPlaceholder()
    {
        QWidget page;
        auto* box = new QCheckBox(&page);
        box->setChecked(false);
        ui::BindOption(box, ui::OptionTag::CheckBox, "StartUp.OneColumn");
        auto* margin = new QLineEdit(&page);
        margin->setPlaceholderText("20");
        ui::BindOption(margin, ui::OptionTag::Edit, "Trim.Margin");

        ui::LoadOptionPanel(&page, settings::kLattixSection, ui::EmptyEditRule::ShowPlaceholder);
        QVERIFY(box->isChecked());
        QCOMPARE(margin->text(), QString("20"));
    }

    // The menu starts with an "Open..." action that every rebuild must leave in place. Opening
    // each file write-only creates it empty in the temporary folder, and the QFile closes it at
    // the end of the iteration.
    void recentMenuNumbersExistingFilesAndReplacesItsOwnEntries()
    {
        QMenu menu;
        menu.addAction("Open...");
        QStringList paths;
        for (const char* name : {"a.csv", "b.csv", "c.csv"}) {
            paths << folder_->filePath(name);
            QFile file(paths.back());
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QString opened;
        const auto open = [&](const QString& path) { opened = path; };
        // Each rebuild given a path puts that path first, so after a, b and c the order is c, b,
        // a. Then b is deleted and the menu is rebuilt with no path: nothing is added, and b drops
        // out of both the menu and the stored list. That leaves c as "&1" and a as "&2", the
        // latter with the shortcut Alt+2.
        for (const QString& path : paths) ui::RebuildRecentMenu(&menu, settings::kTesselSection, path, open);
        QFile::remove(paths[1]);
        ui::RebuildRecentMenu(&menu, settings::kTesselSection, QString(), open);

        const QList<QAction*> actions = menu.actions();
        QCOMPARE(actions.size(), 3);  // "Open..." and the two files still there
        QCOMPARE(actions[1]->text(), "&1 " + paths[2]);
        QCOMPARE(actions[2]->text(), "&2 " + paths[0]);
        QCOMPARE(actions[2]->shortcut(), QKeySequence("Alt+2"));
        // Triggering an entry hands its full path to the callback given to RebuildRecentMenu.
        actions[2]->trigger();
        QCOMPARE(opened, paths[0]);
        QCOMPARE(settings::ReadListSetting("RecentFiles", settings::kTesselSection), (QStringList{paths[2], paths[0]}));
    }

private:
    // Owns the scratch folder that init points the settings at; it lives until the next init
    // replaces it.
    std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_MAIN(OptionPanelTest)
#include "OptionPanelTest.moc"
