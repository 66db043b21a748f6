// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/table/AFile.h"
#include "ui/ScriptedDialogs.h"
#include "ui/common/ShellHelpers.h"

using vorlix::AFile;
using vorlix::test::ScriptedDialogs;

class ShellHelpersTest : public QObject {
    Q_OBJECT

private slots:
    void ExplorerShowsTheNearestExistingPlace_data()
    {
        QTest::addColumn<QString>("name");    // relative to a scratch folder holding "data/line1.csv"
        QTest::addColumn<QString>("target");  // relative to the same folder; "" for nothing to show
        QTest::newRow("existing file") << "data/line1.csv"
                                       << "data/line1.csv";
        QTest::newRow("missing file in an existing folder") << "data/gone.csv"
                                                            << "data";
        QTest::newRow("file in a folder that was removed") << "data/old/deeper/x.csv"
                                                           << "data";
    }

    void ExplorerShowsTheNearestExistingPlace()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("data")));
        QFile file(folder.filePath(QStringLiteral("data/line1.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString shown = vorlix::ui::ExplorerTarget(AFile(folder.filePath(name).toStdString()));
        QCOMPARE(QDir::cleanPath(shown), QDir::cleanPath(folder.filePath(target)));
    }

    void NoFileMeansNothingToShow() { QVERIFY(vorlix::ui::ExplorerTarget(AFile()).isEmpty()); }

    void CommandsThatCannotStartSaySo()
    {
        ScriptedDialogs dialogs;
        // An empty command line is no command: nothing starts and nothing is said.
        QVERIFY(!vorlix::ui::RunCommand(dialogs, QStringLiteral("   ")));
        QVERIFY(dialogs.messages.isEmpty());
        // A program that does not exist is reported with the command line as typed.
        const QString missing = QStringLiteral("\"/nonexistent/vorlix-no-such-program\" \"a b.csv\"");
        QVERIFY(!vorlix::ui::RunCommand(dialogs, missing));
        QCOMPARE(dialogs.messages, QStringList{QStringLiteral("Unable to run '%1'").arg(missing)});
        // A program that exists starts and is not waited for.
        dialogs.messages.clear();
        QVERIFY(vorlix::ui::RunDetached(dialogs, QStringLiteral("true")));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void FileCommandsIgnoreAFileThatIsGone()
    {
        ScriptedDialogs dialogs;
        const AFile gone("/nonexistent/vorlix/gone.csv");
        vorlix::ui::OpenWithAssociatedProgram(dialogs, gone);
        vorlix::ui::OpenInTextEditor(dialogs, gone);
        vorlix::ui::OpenCommandPrompt(dialogs, gone);
        QVERIFY(dialogs.messages.isEmpty());
    }
};

QTEST_MAIN(ShellHelpersTest)
#include "ShellHelpersTest.moc"
