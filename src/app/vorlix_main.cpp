// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QApplication>
#include <QImageWriter>
#include <QPixmap>
#include <QSaveFile>
#include <QTimer>
#include <clocale>
#include <cstdio>

#include "core/util/Version.h"
#include "ui/common/QtDialogs.h"
#include "ui/common/QtText.h"
#include "ui/dbbrowser/TDBForm.h"

// vorlix [--screenshot FILE.png] [DATABASE | FILE.sql] [/fixdtm] [/close]
//
// With --screenshot the window is saved as a PNG once it has shown and handled the rest of its command line, and
// the program ends (exit status 1 when the picture cannot be written).
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Qt adopts the user's locale for the C library; every file this program reads or writes uses "." in numbers,
    // so printf and friends must keep the C locale's number format.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("Zelmar"));
    QApplication::setApplicationName(QStringLiteral("Vorlix"));
    // The application title; window captions carry their own text, so it is not a display name (Qt would append
    // a display name to every caption).
    application.setProperty("applicationTitle", vorlix::ui::ToQString(vorlix::ApplicationTitle()));
    QApplication::setApplicationVersion(vorlix::ui::ToQString(vorlix::VersionText("", 4)));

    QStringList parameters = QApplication::arguments().mid(1);
    QString screenshot;
    const qsizetype option = parameters.indexOf(QStringLiteral("--screenshot"));
    if (option >= 0) {
        if (option + 1 >= parameters.size()) {
            std::fprintf(stderr, "Usage: vorlix --screenshot FILE.png [DATABASE | FILE.sql] [/fixdtm] [/close]\n");
            return 2;
        }
        screenshot = parameters.at(option + 1);
        parameters.remove(option, 2);
    }

    vorlix::ui::QtDialogs dialogs;
    vorlix::ui::TDBForm window(dialogs, parameters);
    dialogs.SetParent(&window);
    if (!screenshot.isEmpty()) {
        QObject::connect(&window, &vorlix::ui::TDBForm::Started, &window, [&window, screenshot] {
            // One more turn of the event loop so that the layouts and the grids have settled.
            QTimer::singleShot(0, &window, [&window, screenshot] {
                QSaveFile file(screenshot);
                QImageWriter writer(&file, "png");
                const bool saved =
                    file.open(QIODevice::WriteOnly) && writer.write(window.grab().toImage()) && file.commit();
                if (!saved) {
                    std::fprintf(stderr, "vorlix: cannot write the screenshot %s: %s\n", qPrintable(screenshot),
                                 qPrintable(file.errorString().isEmpty() ? writer.errorString() : file.errorString()));
                }
                QCoreApplication::exit(saved ? 0 : 1);
            });
        });
    }
    window.show();
    return QApplication::exec();
}
